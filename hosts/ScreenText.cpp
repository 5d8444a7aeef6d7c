#include "hosts/ScreenText.h"

#include "common/Utf8.h"

namespace korven::hosts {

ScreenCell cellOnView(const machine::VideoState& video, int row, int column) {
  const int address = video.startAddress + row * SCREEN_COLUMNS + column;
  return video.text[static_cast<std::size_t>(address % machine::TEXT_MEMORY_CELLS)];
}

std::string rowText(const machine::VideoState& video, int row, const CodeCharacters& characters) {
  std::string text;
  for (int column = 0; column < SCREEN_COLUMNS; ++column) {
    const std::uint8_t code = cellCharacter(cellOnView(video, row, column));
    appendUtf8(text, code == 0 ? U' ' : characters[code]);
  }
  return text;
}

}  // namespace korven::hosts
