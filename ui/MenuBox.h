// A menu's box at (1, 1), one text row per item, and the two kinds of bar
// that mark its selected item.
#pragma once

#include <span>
#include <string_view>

#include "ui/Dialog.h"
#include "ui/SavedScreen.h"
#include "ui/TextPage.h"
#include "ui/VerticalChoice.h"

namespace korven::ui {

constexpr int MENU_ROW = 1;
constexpr int MENU_COLUMN = 1;
constexpr int MENU_FRAME_ROWS = 2;

// The rectangle a menu of `itemCount` items and `width` cells covers.
constexpr ScreenRect menuRect(int itemCount, int width) {
  return ScreenRect{MENU_ROW, MENU_COLUMN, width, itemCount + MENU_FRAME_ROWS};
}

// Items with hot letters show their first letter in the hot letter colour.
enum class HotLetters { no, yes };
void drawMenuBox(DialogState& dialog, const TextPage& page, std::span<const std::string_view> items, int width,
                 HotLetters hot);

// A bar of `cells` cells from the item's first letter.
class MenuBar : public ChoiceMarks {
 public:
  MenuBar(const TextPage& page, int cells) : page_(page), cells_(cells) {}
  void markItem(int item, bool selected) override { markMenuItem(page_, item, cells_, selected); }

 private:
  TextPage page_;
  int cells_;
};

// The hot letter in its selected colour and a bar of `barLength` cells after
// it, in a box whose top border is on `topRow`.
class HotItemBar : public ChoiceMarks {
 public:
  HotItemBar(const TextPage& page, int topRow, int barLength) : page_(page), topRow_(topRow), barLength_(barLength) {}
  void markItem(int item, bool selected) override { markHotItem(page_, topRow_, item, barLength_, selected); }

 private:
  TextPage page_;
  int topRow_;
  int barLength_;
};

}  // namespace korven::ui
