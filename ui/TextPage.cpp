#include "ui/TextPage.h"

#include <algorithm>

namespace korven::ui {

TextPage textPage(platform::Platform& platform, int page) {
  return TextPage{platform.textMemory().subspan(static_cast<std::size_t>(platform.pageOffset(page)))};
}

void fillRows(const TextPage& page, int firstRow, int rows, ScreenCell cell) {
  auto cells = page.cells.subspan(static_cast<std::size_t>(firstRow * SCREEN_COLUMNS),
                                  static_cast<std::size_t>(rows * SCREEN_COLUMNS));
  std::fill(cells.begin(), cells.end(), cell);
}

}  // namespace korven::ui
