// The title screen on its own, until the reader's start-up takes this place:
// sets up text mode and the start-up colours, draws the title and waits for
// a key or a click.
#include "app/StartUp.h"

#include <array>
#include <string_view>

#include "machine/KeyCodes.h"

namespace korven::app {
namespace {

constexpr std::uint8_t ATTR_TITLE_BACKGROUND = 0x02;
constexpr std::uint8_t ATTR_TITLE_FRAME = 0x50;
constexpr std::uint8_t ATTR_TITLE_BOX = 0x26;
constexpr std::uint8_t ATTR_TITLE_YEAR = 0x06;
constexpr std::uint8_t ATTR_TITLE_NOTE = 0x05;
constexpr int TITLE_PAGES = 7;
constexpr int BOX_LEFT = 19, BOX_RIGHT = 60, BOX_TOP = 4, BOX_BOTTOM = 12;
constexpr std::uint8_t CURSOR_HIDDEN = 0x20;

constexpr std::array<machine::Rgb6, 6> START_UP_COLOURS = {{
    {0x00, 0x31, 0x37}, {0x24, 0x27, 0x18}, {0x15, 0x3F, 0x15}, {0x3A, 0x0F, 0x0F}, {0x38, 0x2E, 0x24}, {0x3A, 0x39, 0x00}}};
constexpr machine::Rgb6 START_UP_COLOUR_15 = {0x3D, 0x38, 0x2F};
constexpr std::array<std::uint8_t, machine::PALETTE_REGISTERS + 1> IDENTITY_PALETTE = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};

void fill(platform::Platform& platform, int row, int firstColumn, int lastColumn, std::uint8_t attribute) {
  auto text = platform.textMemory();
  for (int column = firstColumn; column <= lastColumn; ++column) {
    text[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)] = makeCell(' ', attribute);
  }
}

void write(platform::Platform& platform, int row, int column, std::string_view words, std::uint8_t attribute) {
  auto text = platform.textMemory();
  for (char c : words) {
    text[static_cast<std::size_t>(row * SCREEN_COLUMNS + column++)] = makeCell(static_cast<std::uint8_t>(c), attribute);
  }
}

int centred(std::string_view words) { return (SCREEN_COLUMNS - static_cast<int>(words.size())) / 2; }

void drawTitleScreen(platform::Platform& platform) {
  auto text = platform.textMemory();
  std::fill_n(text.begin(), TITLE_PAGES * machine::PAGE_CELLS, makeCell(' ', ATTR_TITLE_BACKGROUND));
  fill(platform, BOX_TOP, BOX_LEFT, BOX_RIGHT, ATTR_TITLE_FRAME);
  fill(platform, BOX_BOTTOM, BOX_LEFT, BOX_RIGHT, ATTR_TITLE_FRAME);
  for (int row = BOX_TOP + 1; row < BOX_BOTTOM; ++row) {
    fill(platform, row, BOX_LEFT, BOX_LEFT + 1, ATTR_TITLE_FRAME);
    fill(platform, row, BOX_RIGHT - 1, BOX_RIGHT, ATTR_TITLE_FRAME);
    fill(platform, row, BOX_LEFT + 2, BOX_RIGHT - 2, ATTR_TITLE_BOX);
  }
  constexpr std::string_view title = "CIVICS and CHEMISTRY", by = "by", author = "HARRIET OSWALD", year = "1874";
  write(platform, 6, centred(title), title, ATTR_TITLE_BOX);
  write(platform, 8, centred(by), by, ATTR_TITLE_BOX);
  write(platform, 10, centred(author), author, ATTR_TITLE_BOX);
  write(platform, 19, centred(year), year, ATTR_TITLE_YEAR);
  write(platform, 23, 3, "Press F1 whenever you are not sure how to control this program;", ATTR_TITLE_NOTE);
  write(platform, 24, 3, "press any other key now to begin reading the book.", ATTR_TITLE_NOTE);
}

}  // namespace

void startUp(platform::Platform& platform, std::string_view) {
  platform.setDefaultPaletteLoading(true);
  platform.setVideoAddressing(true);
  platform.setVideoMode(machine::MODE_TEXT);
  platform.setCursorShape(CURSOR_HIDDEN, 0);
  platform.setAllPaletteRegisters(IDENTITY_PALETTE);
  platform.setDacBlock(1, START_UP_COLOURS);
  platform.setDacRegister(15, START_UP_COLOUR_15);
  drawTitleScreen(platform);
  platform.readKeyboard();
  platform.terminate(0);
}

}  // namespace korven::app
