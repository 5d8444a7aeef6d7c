/*
 * Paints the title picture into text memory from back to front: background, frame, panel, then the
 * texts, each step overwriting what lies under it. drawTitleScreen must come first and leaves the
 * waiting line in the last row. showClosingLines changes just the last two rows and relies on the
 * rest still standing.
 */
#include "app/TitleScreen.h"

#include <algorithm>
#include <string_view>

#include "commands/HelpLayout.h"
#include "common/KeyCodes.h"
#include "settings/StartUpColours.h"
#include "ui/TextPage.h"

namespace korven::app {
namespace {

// The high four bits give the background colour, the low four the text colour: 0x26 is colour 6 on
// 2. Blank cells show only their background, so the frame's 0x50 appears as plain colour 5.
constexpr std::uint8_t ATTR_TITLE_BACKGROUND = 0x02;
constexpr std::uint8_t ATTR_TITLE_FRAME = 0x50;
constexpr std::uint8_t ATTR_TITLE_PANEL = 0x26;
constexpr std::uint8_t ATTR_TITLE_YEAR = 0x06;
constexpr std::uint8_t ATTR_TITLE_NOTICE = 0x05;

constexpr int FRAME_TOP = 4;
constexpr int FRAME_BOTTOM = 12;
constexpr int FRAME_LEFT = 19;
constexpr int FRAME_RIGHT = 60;
constexpr int FRAME_SIDE = 2;  // columns of the frame at each side
constexpr int TITLE_ROW = 6;
constexpr int BY_ROW = 8;
constexpr int AUTHOR_ROW = 10;
constexpr int YEAR_ROW = 19;
constexpr int NOTICE_COLUMN = 3;
constexpr int FIRST_CLOSING_ROW = 23;
constexpr int LAST_ROW = 24;

constexpr std::string_view BY_TEXT = "by";
constexpr std::string_view WAIT_TEXT = "Reading in the text; please wait a moment . . .";
constexpr std::string_view CLOSING_TEXT_1 = "Press F1 whenever you are not sure how to control this program;";
constexpr std::string_view CLOSING_TEXT_2 = "press any other key now to begin reading the book.";

constexpr std::uint8_t BLANK = 0x20;

void fillCells(const ui::TextPage& page, int row, int first, int last, std::uint8_t attribute) {
  for (int column = first; column <= last; ++column) page.at(row, column) = makeCell(BLANK, attribute);
}

// An odd blank goes to the right: in 80 columns, five letters start at (80 - 5) / 2 = 37, with 38
// blanks after them.
void putCentred(const ui::TextPage& page, int row, std::string_view text, std::uint8_t attribute) {
  ui::putText(page, row, (SCREEN_COLUMNS - static_cast<int>(text.size())) / 2, text, attribute);
}

}  // namespace

void drawTitleScreen(platform::Platform& platform, const book::BookFixedData& fixedData) {
  const ui::TextPage page = ui::textPage(platform, 0);
  // The cells run on past page 0; the fill stops short of page 7, the help page.
  auto titlePages = page.cells.first(commands::TITLE_PAGES * platform::PAGE_CELLS);
  std::fill(titlePages.begin(), titlePages.end(), makeCell(BLANK, ATTR_TITLE_BACKGROUND));
  fillCells(page, FRAME_TOP, FRAME_LEFT, FRAME_RIGHT, ATTR_TITLE_FRAME);
  fillCells(page, FRAME_BOTTOM, FRAME_LEFT, FRAME_RIGHT, ATTR_TITLE_FRAME);
  for (int row = FRAME_TOP + 1; row < FRAME_BOTTOM; ++row) {
    // Columns 19 and 20 are frame, 21 to 58 panel, 59 and 60 frame, so 38 characters fit between
    // the sides.
    fillCells(page, row, FRAME_LEFT, FRAME_LEFT + FRAME_SIDE - 1, ATTR_TITLE_FRAME);
    fillCells(page, row, FRAME_LEFT + FRAME_SIDE, FRAME_RIGHT - FRAME_SIDE, ATTR_TITLE_PANEL);
    fillCells(page, row, FRAME_RIGHT - FRAME_SIDE + 1, FRAME_RIGHT, ATTR_TITLE_FRAME);
  }
  putCentred(page, TITLE_ROW, fixedData.title.text(), ATTR_TITLE_PANEL);
  // A book that names no author has no "by" either.
  if (!fixedData.author.empty()) putCentred(page, BY_ROW, BY_TEXT, ATTR_TITLE_PANEL);
  putCentred(page, AUTHOR_ROW, fixedData.author.text(), ATTR_TITLE_PANEL);
  putCentred(page, YEAR_ROW, fixedData.year.text(), ATTR_TITLE_YEAR);
  ui::putText(page, LAST_ROW, NOTICE_COLUMN, WAIT_TEXT, ATTR_TITLE_NOTICE);
}

void showClosingLines(platform::Platform& platform) {
  const ui::TextPage page = ui::textPage(platform, 0);
  // Blanking the whole row leaves no rest of the waiting line beside a shorter text; row 23 is
  // still blank from the title.
  fillCells(page, LAST_ROW, 0, SCREEN_COLUMNS - 1, ATTR_TITLE_BACKGROUND);
  ui::putText(page, FIRST_CLOSING_ROW, NOTICE_COLUMN, CLOSING_TEXT_1, ATTR_TITLE_NOTICE);
  ui::putText(page, LAST_ROW, NOTICE_COLUMN, CLOSING_TEXT_2, ATTR_TITLE_NOTICE);
}

}  // namespace korven::app
