// DOS string output (function 09h): characters at the cursor of the visible
// page, as the BIOS teletype writes them: the cell keeps its attribute, a
// line feed past the last row scrolls the page up.
#include <algorithm>

#include "ui/platform/Platform.h"

namespace korven::platform {
namespace {

constexpr char LINE_FEED = '\n';
constexpr char CARRIAGE_RETURN = '\r';
constexpr std::uint8_t SCROLLED_IN_ATTRIBUTE = 0x07;

}  // namespace

void Platform::scrollVisiblePageUp() {
  auto page = textMemory().subspan(static_cast<std::size_t>(pageOffset(machine_.video.visiblePage)),
                                   static_cast<std::size_t>(SCREEN_COLUMNS * SCREEN_ROWS));
  std::copy(page.begin() + SCREEN_COLUMNS, page.end(), page.begin());
  std::fill(page.end() - SCREEN_COLUMNS, page.end(), makeCell(' ', SCROLLED_IN_ATTRIBUTE));
}

void Platform::displayString(std::string_view text) {
  const int page = machine_.video.visiblePage;
  const auto index = static_cast<std::size_t>(page);
  // A cursor set off the page writes at its last row or column.
  int row = std::min<int>(machine_.video.cursor.row[index], SCREEN_ROWS - 1);
  int column = std::min<int>(machine_.video.cursor.column[index], SCREEN_COLUMNS - 1);
  auto lineFeed = [&] {
    if (row + 1 < SCREEN_ROWS) {
      ++row;
    } else {
      scrollVisiblePageUp();
    }
  };
  for (char character : text) {
    if (character == LINE_FEED) {
      lineFeed();
    } else if (character == CARRIAGE_RETURN) {
      column = 0;
    } else {
      ScreenCell& cell = textMemory()[static_cast<std::size_t>(pageOffset(page) + row * SCREEN_COLUMNS + column)];
      cell = makeCell(static_cast<std::uint8_t>(character), cellAttribute(cell));
      if (++column == SCREEN_COLUMNS) {
        column = 0;
        lineFeed();
      }
    }
  }
  setCursorPosition(page, row, column);
}

}  // namespace korven::platform
