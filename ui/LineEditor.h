// The one-line text input of the reader: the word to find and the label of a
// bookmark. Both share one text buffer, so the find text and the last label
// overwrite each other; findTextStale makes the next find box start empty
// after a label was typed or edited.
//
// The caller draws the box and paints the field maxLength + 1 cells wide;
// the editor writes only the characters of the field's cells. A character
// typed into a full text (in insert mode, or after the last character in
// overwrite mode) is refused with the beep: the text never holds more than
// maxLength characters and nothing shows outside the field.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/KeyCodes.h"
#include "common/Types.h"
#include "ui/Input.h"
#include "ui/TextPage.h"
#include "ui/platform/Platform.h"

namespace korven::ui {

constexpr int EDIT_TEXT_CAPACITY = 78;
constexpr int FIND_MAX_LENGTH = 67;
constexpr int LABEL_MAX_LENGTH = 77;
constexpr int FIND_FIELD_ROW = 2;
constexpr int FIND_FIELD_COLUMN = 9;

// Characters from here on are line and block graphics, refused like control
// keys.
constexpr std::uint8_t FIRST_GRAPHICS_CHARACTER = 0xB0;
// What the editor lets into its text, and so all a label can hold.
constexpr bool isEditableCharacter(std::uint8_t character) {
  return character >= CHAR_SPACE && character < FIRST_GRAPHICS_CHARACTER;
}

// Scan lines of the 16-line character cell.
struct CursorShape {
  std::uint8_t startLine;
  std::uint8_t endLine;
};
constexpr CursorShape CURSOR_BLOCK = {0, 13};
constexpr CursorShape CURSOR_UNDERLINE = {11, 13};

// What the caller paints the field's cells with.
constexpr ScreenCell FIELD_BLANK = makeCell(' ', ATTR_SELECTED);

// runEnded: the program ended while the editor waited; the field stays.
enum class EditResult { accepted, cancelled, runEnded };

struct LineEditor {
  std::array<std::uint8_t, EDIT_TEXT_CAPACITY> editText = filledWithBlanks();
  int maxLength = FIND_MAX_LENGTH;
  int textLength = 0;
  int cursorIndex = 0;
  int fieldRow = FIND_FIELD_ROW;
  int fieldColumn = FIND_FIELD_COLUMN;
  bool insertMode = true;
  // Keys read since the editor was opened: the first typed character
  // replaces the old text only while this is at most 1.
  std::uint16_t keysSinceOpen = 0;
  bool findTextStale = false;
  // Occurrences before this position are passed over by the search; 0 is
  // the beginning of the book. Only a find text accepted sets it.
  TextPosition searchStart = 0;

  // The find box's field. A text accepted with ENTER is searched for from
  // the beginning of the book; with DOWN ARROW from `currentPosition`, the
  // position at which the page stopped.
  EditResult editFindText(const TextPage& page, Input& input, platform::Platform& platform,
                          TextPosition currentPosition);
  // A bookmark label: the caller has set the field and maxLength and has
  // either cleared the text or put the old label in it. The old text is never
  // replaced wholesale by the first character; DOWN ARROW accepts it as
  // ENTER does.
  EditResult editLine(const TextPage& page, Input& input, platform::Platform& platform);
  // Blanks the first maxLength characters; the screen is not touched.
  void clearEditText();

  std::span<const std::uint8_t> text() const { return std::span(editText).first(static_cast<std::size_t>(textLength)); }
  // Puts `text` (cut at maxLength) in as the text to edit.
  void setText(std::span<const std::uint8_t> text);

 private:
  static constexpr std::array<std::uint8_t, EDIT_TEXT_CAPACITY> filledWithBlanks() {
    std::array<std::uint8_t, EDIT_TEXT_CAPACITY> text{};
    text.fill(' ');
    return text;
  }
};

}  // namespace korven::ui
