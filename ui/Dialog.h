// The boxes every dialog is made of. Each row of a box is assembled in the
// DialogLine and then copied to the drawing page. The DialogLine is never
// cleared: a text row sets only the characters of its border, space and text
// cells, so an attribute stored in one of those cells (a hot letter, say)
// stays in force for every later text row until a border row resets it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/Types.h"
#include "ui/TextPage.h"

namespace korven::ui {

// Frame characters (code page 437).
constexpr std::uint8_t FRAME_TOP_LEFT = 0xC9;
constexpr std::uint8_t FRAME_HORIZONTAL = 0xCD;
constexpr std::uint8_t FRAME_TOP_RIGHT = 0xBB;
constexpr std::uint8_t FRAME_VERTICAL = 0xBA;
constexpr std::uint8_t FRAME_BOTTOM_LEFT = 0xC8;
constexpr std::uint8_t FRAME_BOTTOM_RIGHT = 0xBC;
constexpr std::uint8_t FRAME_TOP_DIVIDER = 0xD1;
constexpr std::uint8_t FRAME_DIVIDER = 0xB3;
constexpr std::uint8_t FRAME_BOTTOM_DIVIDER = 0xCF;

constexpr std::uint8_t BLANK = 0x20;
constexpr ScreenCell DIALOG_BLANK = makeCell(BLANK, ATTR_DIALOG);

// 24 full rows: the largest rectangle saved is the bookmark list, 80 x 23.
constexpr int SAVE_AREA_CELLS = 24 * SCREEN_COLUMNS;

// Items of menus and list rows start at this column.
constexpr int MENU_ITEM_COLUMN = 3;
constexpr int LIST_ROWS = 20;

struct ScreenSaveArea {
  std::array<ScreenCell, SAVE_AREA_CELLS> cells{};
  int row = 0;
  int column = 0;
  int width = 0;
  int height = 0;
};

struct DialogLine {
  std::array<ScreenCell, SCREEN_COLUMNS> cells{};
};

// Shared by the primitives; every dialog sets what it uses before use.
struct DialogState {
  DialogLine line;
  int boxRow = 0;
  int boxColumn = 0;
  int boxWidth = 0;
  int frameWidth = 0;
  int selectedIndex = 0;
  int listTop = 1;
  int listRow = 1;
  int listFirstRow = 0;
  std::uint8_t numberAttribute = ATTR_VALUE;
  ScreenSaveArea saveArea;
};

// A message: its box is always the text length plus 4 wide.
struct MessageRecord {
  int width;
  std::string_view text;
};
constexpr MessageRecord makeMessage(std::string_view text) {
  return MessageRecord{static_cast<int>(text.size()) + 4, text};
}

// Where drawBoxTop puts the box.
enum class BoxPlace { topLeft, topEdge, current };  // (1, 1), (1, 0), boxRow/boxColumn

void saveScreenRect(DialogState& dialog, const TextPage& page, int row, int column, int width, int height);
void restoreScreenRect(const DialogState& dialog, const TextPage& page);

void drawBoxTop(DialogState& dialog, const TextPage& page, int width, BoxPlace place);
void drawBoxRow(DialogState& dialog, const TextPage& page, std::string_view text);
void drawBoxRow(DialogState& dialog, const TextPage& page, std::string_view text, int width);
void drawBoxBottom(DialogState& dialog, const TextPage& page);
void showDialogLine(DialogState& dialog, const TextPage& page, int cellCount, bool advanceRow);

void markMenuItem(const TextPage& page, int index, int cellCount, bool selected);
void markHotItem(const TextPage& page, int topRow, int index, int barLength, bool selected);
// The rows drawn from now on show their first letter (the DialogLine's
// cell 2) in the hot letter colour: the menus whose items have hot letters.
void useHotLetters(DialogState& dialog);
void markListRow(const TextPage& page, int index, bool selected);

// The labels a list box shows, numbered from 1 in list order.
class ListLabels {
 public:
  virtual ~ListLabels() = default;
  virtual int labelCount() const = 0;
  // Label `number`, 1 to labelCount(); empty where the list has none.
  virtual std::span<const std::uint8_t> label(int number) const = 0;
};

// The bookmark list: `rows` rows (at most LIST_ROWS) from screen row
// `listFirstRow` at column 0, the first holding the label of entry `listTop`
// (counted from 1), rows past the last bookmark blank; the row whose index
// is `listRow` is marked. `boxRow` is left on the last row drawn.
void drawListBox(DialogState& dialog, const TextPage& page, const ListLabels& labels, int rows);

// Writes the decimal digits of `value` (0 to 109) into the characters of
// consecutive DialogLine cells; returns the cell after the last digit.
int putSmallNumber(DialogLine& line, int value, int cell);
// Two cells with `numberAttribute`: tens and units, a leading zero shown.
void putTwoDigits(const DialogState& dialog, const TextPage& page, int value, int row, int column);

// Writes characters into DialogLine cells from `cell`, leaving attributes.
int putLineText(DialogLine& line, std::string_view text, int cell);

}  // namespace korven::ui
