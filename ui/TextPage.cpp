/*
 * Finds a page's cells in text memory and writes strings into them, one cell per character.
 */
#include "ui/TextPage.h"

namespace korven::ui {

TextPage textPage(platform::Platform& platform, int page) {
  return TextPage{platform.textMemory().subspan(static_cast<std::size_t>(platform.pageOffset(page)))};
}

void putCharacters(const TextPage& page, int row, int column, std::string_view text) {
  for (char c : text) {
    // Text past column 79 runs on into the next row: (2, 80) is cell 240, the same as (3, 0).
    ScreenCell& cell = page.at(row, column++);
    cell = makeCell(static_cast<std::uint8_t>(c), cellAttribute(cell));
  }
}

void putText(const TextPage& page, int row, int column, std::string_view text, std::uint8_t attribute) {
  for (char c : text) page.at(row, column++) = makeCell(static_cast<std::uint8_t>(c), attribute);
}

}  // namespace korven::ui
