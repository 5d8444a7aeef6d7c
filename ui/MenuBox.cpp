/*
 * Draws the frame and items from top to bottom, passing one `Box` along; `items` must not be
 * empty, because `front()` is read unconditionally.
 */
#include "ui/MenuBox.h"

namespace korven::ui {

void drawMenuBox(DialogState& dialog, const TextPage& page, std::span<const std::string_view> items, int width,
                 HotLetters hot) {
  Box box = drawBoxTop(dialog.line, page, width, BoxPlace::topLeft);
  if (hot == HotLetters::yes) useHotLetters(dialog.line);
  drawBoxRow(box, items.front(), width);
  for (const std::string_view item : items.subspan(1)) drawBoxRow(box, item);
  drawBoxBottom(box);
}

}  // namespace korven::ui
