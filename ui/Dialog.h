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

// What every dialog shares: the line its rows are assembled in, kept from
// box to box, and the one save area.
struct DialogState {
  DialogLine line;
  ScreenSaveArea saveArea;
};

// A box being drawn: the row last shown, its column, the width of its text
// rows and of its border. drawBoxTop makes it; each row after the top moves
// it one row down.
struct Box {
  DialogLine& line;
  TextPage page;
  int row;
  int column;
  int rowWidth;
  int frameWidth;
};

// A message: its box is always the text length plus 4 wide.
struct MessageRecord {
  int width;
  std::string_view text;
};
constexpr MessageRecord makeMessage(std::string_view text) {
  return MessageRecord{static_cast<int>(text.size()) + 4, text};
}

// Where drawBoxTop puts the box: (1, 1) or (1, 0).
enum class BoxPlace { topLeft, topEdge };

void saveScreenRect(DialogState& dialog, const TextPage& page, int row, int column, int width, int height);
void restoreScreenRect(const DialogState& dialog, const TextPage& page);

Box drawBoxTop(DialogLine& line, const TextPage& page, int width, BoxPlace place);
Box drawBoxTop(DialogLine& line, const TextPage& page, int width, int row, int column);
void drawBoxRow(Box& box, std::string_view text);
void drawBoxRow(Box& box, std::string_view text, int width);
void drawBoxBottom(Box& box);
// The first `cellCount` cells of the line, on the box's next row.
void showDialogLine(Box& box, int cellCount);
// The first `cellCount` cells of the line at (row, column), cut at the
// screen's edge.
void showDialogLine(const DialogLine& line, const TextPage& page, int row, int column, int cellCount);

void markMenuItem(const TextPage& page, int index, int cellCount, bool selected);
void markHotItem(const TextPage& page, int topRow, int index, int barLength, bool selected);
// The rows drawn from now on show their first letter (the DialogLine's
// cell 2) in the hot letter colour: the menus whose items have hot letters.
void useHotLetters(DialogLine& line);
void markListRow(const TextPage& page, int index, bool selected);

// The labels a list box shows, numbered from 1 in list order.
class ListLabels {
 public:
  virtual ~ListLabels() = default;
  virtual int labelCount() const = 0;
  // Label `number`, 1 to labelCount(); empty where the list has none.
  virtual std::span<const std::uint8_t> label(int number) const = 0;
};

// Where the list box's rows are: the first on screen row `firstRow` holds
// the label of entry `top` (counted from 1); the row whose index is
// `markedRow` is marked.
struct ListWindow {
  int top = 1;
  int markedRow = 1;
  int firstRow = 0;
};

// The bookmark list: `rows` rows (at most LIST_ROWS) of the window at
// column 0, rows past the last bookmark blank. The box comes back on the
// last row drawn, for its bottom border.
Box drawListBox(DialogLine& line, const TextPage& page, const ListLabels& labels, ListWindow window, int rows);

// Writes the decimal digits of `value` (0 to 109) into the characters of
// consecutive DialogLine cells; returns the cell after the last digit.
int putSmallNumber(DialogLine& line, int value, int cell);
// Two cells in `attribute`: tens and units, a leading zero shown.
void putTwoDigits(const TextPage& page, int value, int row, int column, std::uint8_t attribute);

// Writes characters into DialogLine cells from `cell`, leaving attributes.
int putLineText(DialogLine& line, std::string_view text, int cell);

}  // namespace korven::ui
