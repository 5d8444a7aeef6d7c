/*
 * Hands the screen back to DOS and holds a reminder on it before the exit is recorded. The mode
 * set has to come first, because it clears the screen and would wipe the reminder out. The
 * reminder goes straight into the cells of page 0, while the line feeds before it only move the
 * DOS cursor.
 */
#include "app/EndProgram.h"

#include <array>
#include <string_view>

#include "ui/TextPage.h"

namespace korven::app {
namespace {

constexpr int PAGE_BACKGROUND_REGISTER = 7;
constexpr int TEXT_COLOUR_REGISTER = 9;
constexpr int DOS_BACKGROUND_REGISTER = 0;
constexpr int DOS_TEXT_REGISTER = 7;
constexpr int READ_REGISTERS = 3;  // registers 7, 8 and 9

// Six line feeds take the cursor from row 0, where the mode set leaves it, to row 6, so DOS goes
// on below the reminder.
constexpr std::string_view REMINDER_ADVANCE = "\n\r\n\r\n\r\n\r\n\r\n\r";
constexpr std::string_view REMINDER_TEXT =
    "If you like the program, please contact the publisher and ask for more books.";
constexpr std::string_view THANKS_TEXT = "And thanks for your support!";
constexpr int REMINDER_ROW = 3;
constexpr int REMINDER_COLUMN = 2;
constexpr int THANKS_ROW = 5;
constexpr int THANKS_COLUMN = 26;
constexpr int THANKS_LAST_COLUMN = 73;
constexpr std::uint8_t ATTR_THANKS = 0x0A;

constexpr std::uint32_t REMINDER_TICKS = 42;

void resetScreen(platform::Platform& platform, bool retainColours) {
  if (!retainColours) {
    platform.setVideoMode(platform::MODE_TEXT);
    return;
  }
  std::array<platform::Rgb6, READ_REGISTERS> reading{};
  // Read before the mode set, which loads the default palette over these registers; reading[9 - 7
  // = 2] is then the text colour.
  platform.readDacBlock(PAGE_BACKGROUND_REGISTER, reading);
  platform.setVideoMode(platform::MODE_TEXT);
  platform.setDacRegister(DOS_BACKGROUND_REGISTER, reading[0]);
  platform.setDacRegister(DOS_TEXT_REGISTER, reading[TEXT_COLOUR_REGISTER - PAGE_BACKGROUND_REGISTER]);
  // Keeps a later mode set from loading default colours over these two.
  platform.setDefaultPaletteLoading(false);
}

void writeReminder(platform::Platform& platform) {
  const ui::TextPage page = ui::textPage(platform, 0);
  ui::putCharacters(page, REMINDER_ROW, REMINDER_COLUMN, REMINDER_TEXT);
  ui::putCharacters(page, THANKS_ROW, THANKS_COLUMN, THANKS_TEXT);
  for (int column = THANKS_COLUMN; column <= THANKS_LAST_COLUMN; ++column) {
    ScreenCell& cell = page.at(THANKS_ROW, column);
    cell = makeCell(cellCharacter(cell), ATTR_THANKS);
  }
}

}  // namespace

void endProgram(platform::Platform& platform, ui::Input& input, bool retainColours) {
  resetScreen(platform, retainColours);
  platform.displayString(REMINDER_ADVANCE);
  writeReminder(platform);
  // Every key pressed during the reminder keeps it up for another while.
  input.delayTicks(REMINDER_TICKS);
  while (input.keyAvailable()) {
    // Without the flush the same key would keep the loop going; several keys in one wait add only
    // one more.
    input.flushKeys();
    input.delayTicks(REMINDER_TICKS);
  }
  // The mouse hook goes as start-up returns (it owns it).
  platform.terminate(0);
}

}  // namespace korven::app
