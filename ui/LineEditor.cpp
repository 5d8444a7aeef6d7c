// The editor's keys, read by the dialogs' one key loop. Keys are matched on
// their scan code first (the grey and the keypad forms of a key alike);
// every other key goes to the character handler, which goes by the
// character code.
#include "ui/LineEditor.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "common/KeyCodes.h"
#include "ui/AccentTable.h"
#include "ui/Dialog.h"
#include "ui/VerticalChoice.h"
#include "ui/platform/Hardware.h"

namespace korven::ui {
namespace {

constexpr std::uint8_t CHAR_CTRL_V = 0x16;
constexpr std::uint8_t CHAR_CTRL_D = 0x04;
// Opening the editor for a label counts as two keys already read, so the old
// text is never replaced by the first character typed.
constexpr std::uint16_t KEYS_KEEPING_TEXT = 2;

class EditorSession {
 public:
  EditorSession(LineEditor& editor, const TextPage& page, Input& input, platform::Platform& platform)
      : e_(editor), page_(page), input_(input), platform_(platform) {}

  EditResult run() {
    hideCursor();
    showCells(0, e_.textLength);
    e_.cursorIndex = e_.textLength;
    placeCursor();
    e_.insertMode = true;
    showShape(CURSOR_BLOCK);
    platform_.setTextEntry(true);
    const std::optional<ChoiceEnd> end = runChoice(input_, KeyRead::plain, *this, refuseKey);
    if (!end) return EditResult::runEnded;
    return end == ChoiceEnd::accepted ? EditResult::accepted : EditResult::cancelled;
  }

  // One key of the field; the refusals beep where they are found.
  ChoiceStep step(Key key) {
    if (e_.keysSinceOpen < std::numeric_limits<std::uint16_t>::max()) ++e_.keysSinceOpen;
    switch (key.scanCode) {
      case SCAN_ESCAPE:
        finish();
        return ChoiceStep::cancelled;
      case SCAN_ENTER:
      case SCAN_DOWN:
        acceptedForward_ = key.scanCode == SCAN_DOWN;
        finish();
        return ChoiceStep::accepted;
      case SCAN_LEFT:
        if (e_.cursorIndex > 0) --e_.cursorIndex;
        break;
      case SCAN_RIGHT:
        if (e_.cursorIndex < e_.textLength) ++e_.cursorIndex;
        break;
      case SCAN_BACKSPACE:
        if (e_.cursorIndex > 0) {
          --e_.cursorIndex;
          deleteUnderCursor();
        }
        break;
      case SCAN_INSERT:
        e_.insertMode = !e_.insertMode;
        showShape(e_.insertMode ? CURSOR_BLOCK : CURSOR_UNDERLINE);
        break;
      case SCAN_END:
        e_.cursorIndex = e_.textLength;
        break;
      case SCAN_HOME:
        e_.cursorIndex = 0;
        break;
      case SCAN_DELETE:
        deleteUnderCursor();
        break;
      default:
        handleCharacter(key);
        break;
    }
    placeCursor();
    return ChoiceStep::taken;
  }

  // Accepted with DOWN ARROW rather than ENTER.
  bool acceptedForward() const { return acceptedForward_; }

 private:
  void handleCharacter(Key key) {
    const std::uint8_t character = key.characterCode;
    if (character == CHAR_GREY_KEY) {
      if (key.scanCode == SCAN_CTRL_RIGHT) {
        wordRight();
      } else if (key.scanCode == SCAN_CTRL_LEFT) {
        wordLeft();
      } else {
        input_.beep();
      }
      return;
    }
    if (character == CHAR_CTRL_V || character == CHAR_CTRL_D) {
      composeAccent();
      return;
    }
    if (!isEditableCharacter(character)) {
      input_.beep();
      return;
    }
    enterCharacter(character);
  }

  // The two keys read here do not count as keys since the opening.
  void composeAccent() {
    // This key and the next bypass the switch in run and count only by their character code, so
    // ESC here does not cancel the edit.
    const std::optional<Key> accent = input_.readKey();
    if (!accent) return;  // the next read ends the edit
    const std::optional<std::size_t> group = findAccentGroup(accent->characterCode);
    if (!group) {
      input_.beep();
      return;
    }
    const std::optional<Key> letter = input_.readKey();
    if (!letter) return;
    const std::optional<std::uint8_t> result = findAccentResult(*group, letter->characterCode);
    if (!result) {
      input_.beep();
      return;
    }
    enterCharacter(*result);
  }

  void enterCharacter(std::uint8_t character) {
    // A count of 1 means this key is the first since the opening. A composed character still
    // qualifies, because only its CTRL key was counted.
    if (e_.keysSinceOpen <= 1) {
      blankCells(0, e_.maxLength);
      e_.clearEditText();
    }
    const bool full = e_.textLength >= e_.maxLength;
    // Overwriting inside a full text adds no length and is allowed. With maxLength 3 and the
    // cursor at 0 of cat, b gives bat when overwriting and a beep when inserting.
    if (full && (e_.insertMode || e_.cursorIndex >= e_.textLength)) {
      input_.beep();
      return;
    }
    auto& text = e_.editText;
    // Taken after the clearing above, which moves the cursor to 0.
    const auto at = static_cast<std::size_t>(e_.cursorIndex);
    if (e_.insertMode) {
      // Copied from the end because the ranges overlap; going forward would repeat one character.
      // For h at index 1 of cat, the tail moves to give caat, then h makes it chat.
      std::copy_backward(text.begin() + at, text.begin() + e_.textLength, text.begin() + e_.textLength + 1);
      ++e_.textLength;
    } else if (e_.cursorIndex == e_.textLength) {
      ++e_.textLength;
    }
    text[at] = character;
    showCells(e_.cursorIndex, e_.textLength);
    // The cursor can come to rest at maxLength, one cell past the last character, so the field
    // needs that extra cell on screen.
    if (e_.cursorIndex < e_.maxLength) ++e_.cursorIndex;
  }

  // At the end of the text there is nothing under the cursor, and the key is ignored without a
  // beep.
  void deleteUnderCursor() {
    if (e_.cursorIndex >= e_.textLength) return;
    auto& text = e_.editText;
    std::copy(text.begin() + e_.cursorIndex + 1, text.begin() + e_.textLength, text.begin() + e_.cursorIndex);
    --e_.textLength;
    text[static_cast<std::size_t>(e_.textLength)] = BLANK;
    // Runs one cell past the new length, so that the blank just stored erases the old last
    // character on the page.
    showCells(e_.cursorIndex, e_.textLength + 1);
  }

  // Left at least one position, then on until the start or a blank before.
  void wordLeft() {
    if (e_.cursorIndex == 0) return;
    // Moving before testing lets a cursor already at a word's start leave it: in "one two", 7 goes
    // to 4 and 4 goes to 0. In a run of blanks it can stop after each one.
    do {
      --e_.cursorIndex;
    } while (e_.cursorIndex > 0 && e_.editText[static_cast<std::size_t>(e_.cursorIndex - 1)] != BLANK);
  }

  // Right at least one position, then on until the end or a blank before.
  void wordRight() {
    if (e_.cursorIndex >= e_.textLength) return;
    // Stops just after a blank: in "one two", 0 goes to 4, and 4 goes to the end at 7.
    do {
      ++e_.cursorIndex;
    } while (e_.cursorIndex < e_.textLength && e_.editText[static_cast<std::size_t>(e_.cursorIndex - 1)] != BLANK);
  }

  // `end` is exclusive. Each cell keeps its colour, so the field looks as the dialog drew it.
  void showCells(int first, int end) {
    for (int i = first; i < end; ++i) {
      ScreenCell& cell = page_.at(e_.fieldRow, e_.fieldColumn + i);
      cell = makeCell(e_.editText[static_cast<std::size_t>(i)], cellAttribute(cell));
    }
  }

  void blankCells(int first, int end) {
    for (int i = first; i < end; ++i) {
      ScreenCell& cell = page_.at(e_.fieldRow, e_.fieldColumn + i);
      cell = makeCell(BLANK, cellAttribute(cell));
    }
  }

  void placeCursor() { platform_.setCursorPosition(0, e_.fieldRow, e_.fieldColumn + e_.cursorIndex); }
  void showShape(CursorShape shape) { platform_.setCursorShape(shape.startLine, shape.endLine); }
  void hideCursor() { platform_.setCursorShape(platform::CURSOR_OFF_BIT, platform::HIDDEN_CURSOR_END_LINE); }

  void finish() {
    hideCursor();
    platform_.setTextEntry(false);
    e_.keysSinceOpen = 0;
  }

  LineEditor& e_;
  const TextPage& page_;
  Input& input_;
  platform::Platform& platform_;
  bool acceptedForward_ = false;
};

}  // namespace

EditResult LineEditor::editFindText(const TextPage& page, Input& input, platform::Platform& platform,
                                    TextPosition currentPosition) {
  fieldRow = FIND_FIELD_ROW;
  fieldColumn = FIND_FIELD_COLUMN;
  maxLength = FIND_MAX_LENGTH;
  if (findTextStale) {
    clearEditText();
    findTextStale = false;
  }
  // keysSinceOpen is 0 after every earlier use: a typed character replaces
  // the previous find text.
  EditorSession session(*this, page, input, platform);
  const EditResult result = session.run();
  // An empty find text starts no search, so it leaves the start of the last
  // one for the next occurrence.
  if (result == EditResult::accepted && textLength > 0) searchStart = session.acceptedForward() ? currentPosition : 0;
  return result;
}

EditResult LineEditor::editLine(const TextPage& page, Input& input, platform::Platform& platform) {
  keysSinceOpen = KEYS_KEEPING_TEXT;
  return EditorSession(*this, page, input, platform).run();
}

void LineEditor::clearEditText() {
  std::fill_n(editText.begin(), maxLength, BLANK);
  textLength = 0;
  cursorIndex = 0;
  // When the first typed character clears the old text, this keeps the second from clearing again.
  keysSinceOpen = KEYS_KEEPING_TEXT;
}

// Leaves cursorIndex alone, because run puts the cursor at the end of the text on opening.
void LineEditor::setText(std::span<const std::uint8_t> text) {
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(maxLength));
  std::fill(editText.begin(), editText.end(), BLANK);
  std::copy_n(text.begin(), length, editText.begin());
  textLength = static_cast<int>(length);
}

}  // namespace korven::ui
