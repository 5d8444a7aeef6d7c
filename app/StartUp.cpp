// startUp, step by step: the machine test, the command-line switch, text
// mode and the screen font, the title screen, the mouse hook, the settings,
// the rest of the book, and then the page formatter, which lays the help
// text out into the hidden help page while the title screen stays on view.
// The command loop ends the title screen when that page is complete.
#include "app/StartUp.h"

#include <memory>
#include <optional>
#include <string_view>

#include "app/CommandSwitch.h"
#include "app/EndProgram.h"
#include "app/TitleScreen.h"
#include "book/BookLoader.h"
#include "book/FatalMessage.h"
#include "commands/Configuration.h"
#include "commands/HelpLayout.h"
#include "commands/Reader.h"
#include "commands/ReaderCommandLoop.h"
#include "copy/CopyRunOutput.h"
#include "settings/StartUpColours.h"

namespace korven::app {
namespace {

constexpr std::string_view UNSUITABLE_MACHINE =
    "\n\r  Sorry; this program needs a VGA display with a 386, 486, Pentium, or P6.\n\r";
constexpr std::string_view BAD_ARGUMENT = "Bad argument";
constexpr int EXIT_UNSUITABLE_MACHINE = 1;

// The processor is always a 386 or later here; the display must be a VGA,
// whose monochrome form selects the grey colours. False when the program
// has ended.
bool testMachine(commands::Reader& reader) {
  platform::Platform& platform = reader.platform;
  const platform::DisplayCombination display = platform.displayCombination();
  const bool vga =
      display.activeCode == platform::DISPLAY_VGA_COLOUR || display.activeCode == platform::DISPLAY_VGA_MONOCHROME;
  if (!display.supported || !vga) {
    platform.displayString(UNSUITABLE_MACHINE);
    platform.terminate(EXIT_UNSUITABLE_MACHINE);
    return false;
  }
  if (display.activeCode == platform::DISPLAY_VGA_MONOCHROME) reader.monochromeFlag = true;
  const std::uint8_t flags = platform.functionalityState().miscellaneousFlags;
  if ((flags & (platform::STATE_GREY_SUMMING | platform::STATE_MONOCHROME_DISPLAY)) != 0) reader.monochromeFlag = true;
  return true;
}

void readSwitch(commands::Reader& reader, std::string_view commandTail) {
  switch (readCommandSwitch(commandTail)) {
    case CommandSwitch::grey:
      reader.monochromeFlag = true;
      break;
    case CommandSwitch::bad:
      book::showFatalMessage(reader.platform, BAD_ARGUMENT);
      break;
    case CommandSwitch::none:
      break;
  }
}

// Display pages 7 and 0 are selected in turn, ending with page 0 in view.
void findDisplayPages(commands::Reader& reader) {
  reader.platform.selectDisplayPage(commands::HELP_PAGE);
  reader.platform.selectDisplayPage(commands::READING_PAGE);
  reader.formatter.setDrawingPage(commands::READING_PAGE);
  reader.helpPage = commands::HELP_PAGE;
}

void loadSettings(commands::Reader& reader) {
  settings::findConfigFile(reader.platform, reader.configFile);
  if (reader.configFile.present) commands::loadConfiguration(reader);
  reader.configFile.loaded = true;
  reader.platform.setDacBlock(settings::FIRST_SETTINGS_COLOUR, reader.settings.colours);
  reader.formatter.takeReadingSettings(reader.settings.leftMargin, reader.settings.rightMargin,
                                       format::noteModeOf(reader.settings.noteMode));
}

// Removes the mouse hook on every path that ends the program.
class MouseHook {
 public:
  explicit MouseHook(commands::Reader& reader) : reader_(reader) { installed_ = reader.input.installMouseHandler(); }
  MouseHook(const MouseHook&) = delete;
  MouseHook& operator=(const MouseHook&) = delete;
  ~MouseHook() {
    if (installed_) reader_.input.removeMouseHandler();
  }

 private:
  commands::Reader& reader_;
  bool installed_ = false;
};

// Returns as soon as the program has ended, wherever that happens: a step
// that waits for a key may also meet the end of the run.
void runReader(platform::Platform& platform, std::string_view commandTail) {
  auto reader = std::make_unique<commands::Reader>(platform);
  if (!testMachine(*reader)) return;
  readSwitch(*reader, commandTail);
  if (platform.programEnded()) return;
  if (reader->monochromeFlag) settings::useGreySettingsColours(reader->settings);

  platform.setDefaultPaletteLoading(true);
  platform.setVideoAddressing(true);
  platform.setVideoMode(platform::MODE_TEXT);
  std::optional<MouseHook> mouseHook;
  {
    // The loader's working space goes once the book is in.
    book::BookLoader loader(platform, reader->book);
    if (!loader.openBookAndBuildFont()) return;
    findDisplayPages(*reader);
    settings::setIdentityPalette(platform);
    settings::setColourRegisters(platform, settings::startUpColours(reader->monochromeFlag));
    drawTitleScreen(platform, reader->book.fixedData);
    mouseHook.emplace(*reader);
    loadSettings(*reader);
    if (platform.programEnded()) return;
    if (!loader.loadPicture() || !loader.loadLexicon() || !loader.loadTokenStream()) return;
  }
  reader->decoder.startOfStream();
  showClosingLines(platform);

  reader->titleState = commands::TitleState::titleScreen;
  commands::beginHelpLayout(*reader);
  commands::ReaderCommandLoop loop(*reader);
  copy::CopyRunOutput copyOutput(platform, reader->input, reader->dialog, reader->formatter.state(), reader->copy,
                                 reader->book.fixedData.characters);
  const format::ExitKind exit = reader->formatter.run(loop, copyOutput);
  // The run may have ended while the reader waited, also in the message of
  // a save that failed before an exit.
  if (platform.programEnded()) return;
  endProgram(*reader, exit == format::ExitKind::exitSavingKeepingColours);
}

}  // namespace

int startUp(platform::Platform& platform, std::string_view commandTail) {
  runReader(platform, commandTail);
  return platform.exitCode();
}

}  // namespace korven::app
