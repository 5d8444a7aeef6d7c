/*
 * Edits and shows a fixed-length file name in which the dot keeps its place. editFileName sorts
 * each key into cursor movement, deletion or typing, and its helpers change the name and cursor
 * together. They keep the cursor off the dot and each field's text free of gaps, provided the name
 * and cursor passed in already are. The drawing functions hold no state, so callers repaint after
 * an edit.
 */
#include "copy/NameField.h"

#include <algorithm>

#include "common/KeyCodes.h"

namespace korven::copy {
namespace {

constexpr std::uint8_t FILL = ' ';
constexpr std::uint8_t EXTENSION_KEY = '.';
constexpr std::uint8_t DRIVE_COLON = ':';
constexpr std::uint8_t PATH_BACKSLASH = '\\';
constexpr std::uint8_t CURSOR_HIDDEN_END = 0;
constexpr int LAST_POSITION = EXTENSION_END;

// The base takes positions 0 to 17, the dot 18 and the extension 19 to 21.
bool inBase(int position) { return position <= BASE_FIELD_END; }
int fieldEnd(int position) { return inBase(position) ? BASE_FIELD_END : EXTENSION_END; }

// The keys of the cursor block and the editing keys come without a
// character, or with the grey keys' mark.
bool isCursorKey(Key key) { return key.characterCode == CHAR_NONE || key.characterCode == CHAR_GREY_KEY; }

bool isNameCharacter(std::uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == DRIVE_COLON ||
         c == PATH_BACKSLASH;
}

std::uint8_t upperCase(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c; }

// From 19 with a base of AB, the step skips the dot to 17, then runs back over the blanks to 2,
// just after the B. In the extension the dot itself stops the run at 19.
void moveLeft(const CopyFileName& name, int& cursor) {
  if (cursor == 0) return;
  --cursor;
  if (cursor == NAME_DOT_POSITION) --cursor;
  // Onto the end of the text before, never into the fill.
  while (cursor > 0 && name[static_cast<std::size_t>(cursor - 1)] == FILL) --cursor;
}

// On a blank there is no text to step over, so the cursor jumps from the base to the extension, or
// stays put in the extension. This prevents typing after a gap.
void moveRight(const CopyFileName& name, int& cursor) {
  if (cursor == LAST_POSITION) return;
  if (name[static_cast<std::size_t>(cursor)] == FILL) {
    if (inBase(cursor)) cursor = EXTENSION_START;
    return;
  }
  ++cursor;
  if (cursor == NAME_DOT_POSITION) ++cursor;
}

void moveToEnd(const CopyFileName& name, int& cursor) {
  cursor = LAST_POSITION;
  while (cursor > EXTENSION_START && name[static_cast<std::size_t>(cursor - 1)] == FILL) --cursor;
}

// Only the cursor's own field shifts, so the dot and the other field stay in place. Deleting at 1
// in ABC rotates the B to the field's end, where a blank replaces it, leaving AC.
void deleteAt(CopyFileName& name, int cursor) {
  const auto first = name.begin() + cursor;
  const auto end = name.begin() + fieldEnd(cursor) + 1;
  std::rotate(first, first + 1, end);
  *(end - 1) = FILL;
}

void blankToFieldEnd(CopyFileName& name, int& cursor) {
  std::fill(name.begin() + cursor, name.begin() + fieldEnd(cursor) + 1, FILL);
  if (inBase(cursor)) cursor = EXTENSION_START;
}

}  // namespace

// The cursor must come in as 0 to 21 and not on the dot, since it indexes the name unchecked.
bool editFileName(CopyFileName& name, int& nameCursor, Key key) {
  if (isCursorKey(key)) {
    switch (key.scanCode) {
      case SCAN_LEFT:
        moveLeft(name, nameCursor);
        return true;
      case SCAN_RIGHT:
        moveRight(name, nameCursor);
        return true;
      case SCAN_HOME:
        nameCursor = 0;
        return true;
      case SCAN_END:
        moveToEnd(name, nameCursor);
        return true;
      case SCAN_DELETE:
        deleteAt(name, nameCursor);
        return true;
      default:
        return false;
    }
  }
  if (key.scanCode == SCAN_BACKSPACE) {
    // With AB and the cursor at 2, it moves to 1 and removes the B; at 0 the key is accepted but
    // changes nothing.
    if (nameCursor > 0) {
      moveLeft(name, nameCursor);
      deleteAt(name, nameCursor);
    }
    return true;
  }
  // The dot is not stored; it only moves the cursor, and the text of both fields stays.
  if (key.characterCode == EXTENSION_KEY) {
    nameCursor = EXTENSION_START;
    return true;
  }
  if (key.characterCode == CHAR_SPACE) {
    blankToFieldEnd(name, nameCursor);
    return true;
  }
  if (isNameCharacter(key.characterCode)) {
    name[static_cast<std::size_t>(nameCursor)] = upperCase(key.characterCode);
    // The cell just filled is not blank, so this moves on by one, from 17 over the dot to 19. At
    // 21 the cursor stays, and the next character replaces the last.
    moveRight(name, nameCursor);
    return true;
  }
  return false;
}

void showFileName(const ui::TextPage& page, int row, int column, const CopyFileName& name, std::uint8_t attribute) {
  for (int i = 0; i < FILE_NAME_CHARACTERS; ++i)
    page.at(row, column + i) = makeCell(name[static_cast<std::size_t>(i)], attribute);
}

void showNameCursor(platform::Platform& platform, int page, int row, int column, int nameCursor) {
  platform.setCursorShape(CURSOR_UNDERLINE_START, CURSOR_UNDERLINE_END);
  // The dot has a cell of its own, so a name position is also its column offset: column 25 and
  // position 19 give 44.
  platform.setCursorPosition(page, row, column + nameCursor);
  platform.setTextEntry(true);
}

void hideNameCursor(platform::Platform& platform) {
  platform.setCursorShape(platform::CURSOR_OFF_BIT, CURSOR_HIDDEN_END);
  platform.setTextEntry(false);
}

}  // namespace korven::copy
