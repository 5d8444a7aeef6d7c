/*
 * Turns cells of the text memory into the characters on view, a row at a time, as UTF-8.
 */
#include "hosts/ScreenText.h"

#include "common/Utf8.h"

namespace korven::hosts {

ScreenCell cellOnView(const machine::VideoState& video, int row, int column) {
  // The sum may run past the end of the text memory, so the modulo below wraps it; row 2, column 5
  // lies 165 cells on.
  const int address = video.startAddress + row * SCREEN_COLUMNS + column;
  return video.text[static_cast<std::size_t>(address % machine::TEXT_MEMORY_CELLS)];
}

char32_t shownCharacter(ScreenCell cell, const CodeCharacters& characters) {
  const std::uint8_t code = cellCharacter(cell);
  return code == 0 ? U' ' : characters[code];
}

std::string rowText(const machine::VideoState& video, int row, const CodeCharacters& characters) {
  std::string text;
  for (int column = 0; column < SCREEN_COLUMNS; ++column) {
    appendUtf8(text, shownCharacter(cellOnView(video, row, column), characters));
  }
  return text;
}

}  // namespace korven::hosts
