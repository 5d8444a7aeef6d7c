// A text page of display memory seen as rows of 80 cells. Page 0's rows run
// on past row 24 into the memory of the pages behind it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/Types.h"
#include "ui/platform/Platform.h"

namespace korven::ui {

struct TextPage {
  std::span<ScreenCell> cells;  // from the page's first cell to the end of text memory

  ScreenCell& at(int row, int column) const { return cells[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)]; }
  std::span<ScreenCell> row(int r) const {
    return cells.subspan(static_cast<std::size_t>(r * SCREEN_COLUMNS), SCREEN_COLUMNS);
  }
};

TextPage textPage(platform::Platform& platform, int page);

// Writes the characters of `text` from (row, column), leaving the attributes.
void putCharacters(const TextPage& page, int row, int column, std::string_view text);
// Writes the characters of `text` from (row, column) with one attribute.
void putText(const TextPage& page, int row, int column, std::string_view text, std::uint8_t attribute);

}  // namespace korven::ui
