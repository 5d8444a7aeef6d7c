#include "ui/MenuBox.h"

namespace korven::ui {

void drawMenuBox(DialogState& dialog, const TextPage& page, std::span<const std::string_view> items, int width,
                 HotLetters hot) {
  drawBoxTop(dialog, page, width, BoxPlace::topLeft);
  if (hot == HotLetters::yes) useHotLetters(dialog);
  drawBoxRow(dialog, page, items.front(), width);
  for (const std::string_view item : items.subspan(1)) drawBoxRow(dialog, page, item);
  drawBoxBottom(dialog, page);
}

}  // namespace korven::ui
