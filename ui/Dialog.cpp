/*
 * Assembles each row of a dialog box in a DialogLine and copies it to the text page, and marks
 * items by changing only the attributes of cells already there. drawBoxTop comes first and returns
 * the Box that the row and bottom functions take and move down. Text rows keep attributes left in
 * the line, so the order of calls affects their colours. The save area holds a single rectangle,
 * so a second save replaces the first.
 */
#include "ui/Dialog.h"

#include <algorithm>

namespace korven::ui {
namespace {

// The DialogLine cell of a menu item's first letter.
constexpr std::size_t HOT_LETTER_CELL = 2;

constexpr int TOP_BOX_ROW = 1;
constexpr int FIRST_ITEM_ROW_OFFSET = 2;  // item i of a menu at (1, 1) is on row i + 2
constexpr int LIST_FIRST_COLUMN = 1;
constexpr int LIST_LAST_COLUMN = 78;
constexpr int DECIMAL = 10;
constexpr int TEXT_FIRST_CELL = 2;  // after the border and a blank

void setCharacter(ScreenCell& cell, std::uint8_t character) { cell = makeCell(character, cellAttribute(cell)); }

void setAttribute(ScreenCell& cell, std::uint8_t attribute) { cell = makeCell(cellCharacter(cell), attribute); }

// Sets attributes as well as characters, so a border row clears colours that earlier rows left in
// its cells. The width must be 1 to SCREEN_COLUMNS.
void buildBorder(DialogLine& line, int width, std::uint8_t left, std::uint8_t right) {
  line.cells[0] = makeCell(left, ATTR_DIALOG);
  for (int i = 1; i < width - 1; ++i) line.cells[static_cast<std::size_t>(i)] = makeCell(FRAME_HORIZONTAL, ATTR_DIALOG);
  line.cells[static_cast<std::size_t>(width - 1)] = makeCell(right, ATTR_DIALOG);
}

std::uint8_t digit(int value) { return static_cast<std::uint8_t>('0' + value); }

}  // namespace

void saveScreenRect(DialogState& dialog, const TextPage& page, int row, int column, int width, int height) {
  ScreenSaveArea& area = dialog.saveArea;
  area.row = row;
  area.column = column;
  area.width = width;
  // Cuts the height to what the area holds: at 80 columns that is 1920 / 80 = 24 rows, so 25
  // become 24. The max keeps a zero width from dividing by zero.
  area.height = std::min(height, SAVE_AREA_CELLS / std::max(width, 1));
  for (int r = 0; r < area.height; ++r) {
    auto source = page.row(row + r).subspan(static_cast<std::size_t>(column), static_cast<std::size_t>(width));
    std::copy(source.begin(), source.end(), area.cells.begin() + r * width);
  }
}

// Uses the height after the cut, so rows that were not saved stay untouched; before the first save
// it is 0 and nothing is copied.
void restoreScreenRect(const DialogState& dialog, const TextPage& page) {
  const ScreenSaveArea& area = dialog.saveArea;
  for (int r = 0; r < area.height; ++r) {
    auto start = area.cells.begin() + r * area.width;
    std::copy(start, start + area.width, page.row(area.row + r).begin() + area.column);
  }
}

Box drawBoxTop(DialogLine& line, const TextPage& page, int width, BoxPlace place) {
  return drawBoxTop(line, page, width, TOP_BOX_ROW, place == BoxPlace::topLeft ? 1 : 0);
}

Box drawBoxTop(DialogLine& line, const TextPage& page, int width, int row, int column) {
  buildBorder(line, width, FRAME_TOP_LEFT, FRAME_TOP_RIGHT);
  showDialogLine(line, page, row, column, width);
  return Box{line, page, row, column, width, width};
}

// The new width holds for later rows as well, while drawBoxBottom still uses frameWidth and so
// matches the top.
void drawBoxRow(Box& box, std::string_view text, int width) {
  box.rowWidth = width;
  drawBoxRow(box, text);
}

void drawBoxRow(Box& box, std::string_view text) {
  const int width = box.rowWidth;
  auto& cells = box.line.cells;
  setCharacter(cells[0], FRAME_VERTICAL);
  setCharacter(cells[1], BLANK);
  const int textEnd = putLineText(box.line, text, TEXT_FIRST_CELL);
  // Pads with whole cells, attribute included. A six-letter message in a box 10 wide fills cells 2
  // to 7, leaves cell 8 blank and has its border in cell 9.
  for (int i = textEnd; i < width - 1; ++i) cells[static_cast<std::size_t>(i)] = DIALOG_BLANK;
  setCharacter(cells[static_cast<std::size_t>(width - 1)], FRAME_VERTICAL);
  showDialogLine(box, width);
}

void drawBoxBottom(Box& box) {
  buildBorder(box.line, box.frameWidth, FRAME_BOTTOM_LEFT, FRAME_BOTTOM_RIGHT);
  showDialogLine(box, box.frameWidth);
}

void showDialogLine(Box& box, int cellCount) {
  ++box.row;
  showDialogLine(box.line, box.page, box.row, box.column, cellCount);
}

void showDialogLine(const DialogLine& line, const TextPage& page, int row, int column, int cellCount) {
  const int count = std::min(cellCount, SCREEN_COLUMNS - column);
  std::copy(line.cells.begin(), line.cells.begin() + count, page.row(row).begin() + column);
}

void markMenuItem(const TextPage& page, int index, int cellCount, bool selected) {
  const std::uint8_t attribute = selected ? ATTR_SELECTED : ATTR_DIALOG;
  for (int i = 0; i < cellCount; ++i)
    setAttribute(page.at(index + FIRST_ITEM_ROW_OFFSET, MENU_ITEM_COLUMN + i), attribute);
}

// Call this after drawBoxTop, whose border resets the cell, and before the item rows. In a box at
// column 1, cell 2 lands on MENU_ITEM_COLUMN.
void useHotLetters(DialogLine& line) {
  ScreenCell& hotLetter = line.cells[HOT_LETTER_CELL];
  hotLetter = makeCell(cellCharacter(hotLetter), ATTR_HOT_LETTER);
}

// barLength counts the cells after the letter: 9 covers columns 4 to 12, with the letter in 3.
void markHotItem(const TextPage& page, int topRow, int index, int barLength, bool selected) {
  const int row = topRow + index + 1;
  setAttribute(page.at(row, MENU_ITEM_COLUMN), selected ? ATTR_HOT_LETTER_SELECTED : ATTR_HOT_LETTER);
  const std::uint8_t bar = selected ? ATTR_SELECTED : ATTR_DIALOG;
  for (int i = 1; i <= barLength; ++i) setAttribute(page.at(row, MENU_ITEM_COLUMN + i), bar);
}

void markListRow(const TextPage& page, int index, bool selected) {
  const std::uint8_t attribute = selected ? ATTR_SELECTED : ATTR_VALUE;
  for (int column = LIST_FIRST_COLUMN; column <= LIST_LAST_COLUMN; ++column)
    setAttribute(page.at(index + FIRST_ITEM_ROW_OFFSET, column), attribute);
}

Box drawListBox(DialogLine& line, const TextPage& page, const ListLabels& labels, ListWindow window, int rows) {
  auto& cells = line.cells;
  setCharacter(cells[0], FRAME_VERTICAL);
  setCharacter(cells[LIST_LAST_COLUMN + 1], FRAME_VERTICAL);
  // Starts one row above the list, since showDialogLine moves down before it draws.
  Box box{line, page, window.firstRow - 1, 0, SCREEN_COLUMNS, SCREEN_COLUMNS};
  constexpr std::size_t LABEL_CELLS = LIST_LAST_COLUMN - LIST_FIRST_COLUMN + 1;
  for (int r = 0; r < std::min(rows, LIST_ROWS); ++r) {
    const int number = window.top + r;
    std::span<const std::uint8_t> label;
    if (number <= labels.labelCount()) label = labels.label(number);
    label = label.first(std::min(label.size(), LABEL_CELLS));
    for (std::size_t i = 0; i < label.size(); ++i) cells[LIST_FIRST_COLUMN + i] = makeCell(label[i], ATTR_VALUE);
    for (std::size_t i = LIST_FIRST_COLUMN + label.size(); i <= LIST_LAST_COLUMN; ++i)
      cells[i] = makeCell(BLANK, ATTR_VALUE);
    showDialogLine(box, SCREEN_COLUMNS);
    // Marked only once the row is on the page, as the copy would overwrite the mark; the line
    // keeps ATTR_VALUE, so the next row starts unmarked. With firstRow 3 the first row has index
    // 1.
    if (box.row - FIRST_ITEM_ROW_OFFSET == window.markedRow) markListRow(page, window.markedRow, true);
  }
  return box;
}

int putSmallNumber(DialogLine& line, int value, int cell) {
  const int quotient = value / DECIMAL;
  const int remainder = value % DECIMAL;
  auto put = [&](std::uint8_t character) { setCharacter(line.cells[static_cast<std::size_t>(cell++)], character); };
  // 107 has quotient 10 and remainder 7, which gives the digits 1, 0 and 7; 42 gives 4 and 2, and
  // 7 a single digit.
  if (quotient == DECIMAL) {
    put(digit(1));
    put(digit(0));
  } else if (quotient != 0) {
    put(digit(quotient));
  }
  put(digit(remainder));
  return cell;
}

// The value must be 0 to 99; 7 shows as 07.
void putTwoDigits(const TextPage& page, int value, int row, int column, std::uint8_t attribute) {
  page.at(row, column) = makeCell(digit(value / DECIMAL), attribute);
  page.at(row, column + 1) = makeCell(digit(value % DECIMAL), attribute);
}

// Stops after the line's last cell; drawBoxRow starts its padding at the returned cell.
int putLineText(DialogLine& line, std::string_view text, int cell) {
  for (char c : text) {
    if (cell >= SCREEN_COLUMNS) break;
    setCharacter(line.cells[static_cast<std::size_t>(cell++)], static_cast<std::uint8_t>(c));
  }
  return cell;
}

}  // namespace korven::ui
