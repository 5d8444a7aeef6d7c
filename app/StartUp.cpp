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
bool testMachine(platform::Platform& platform, bool& monochrome) {
  const platform::DisplayCombination display = platform.displayCombination();
  const bool vga =
      display.activeCode == platform::DISPLAY_VGA_COLOUR || display.activeCode == platform::DISPLAY_VGA_MONOCHROME;
  if (!display.supported || !vga) {
    platform.displayString(UNSUITABLE_MACHINE);
    platform.terminate(EXIT_UNSUITABLE_MACHINE);
    return false;
  }
  if (display.activeCode == platform::DISPLAY_VGA_MONOCHROME) monochrome = true;
  const std::uint8_t flags = platform.functionalityState().miscellaneousFlags;
  if ((flags & (platform::STATE_GREY_SUMMING | platform::STATE_MONOCHROME_DISPLAY)) != 0) monochrome = true;
  return true;
}

void readSwitch(platform::Platform& platform, std::string_view commandTail, bool& monochrome) {
  switch (readCommandSwitch(commandTail)) {
    case CommandSwitch::grey:
      monochrome = true;
      break;
    case CommandSwitch::bad:
      book::showFatalMessage(platform, BAD_ARGUMENT);
      break;
    case CommandSwitch::none:
      break;
  }
}

// Display pages 7 and 0 are selected in turn, ending with page 0 in view.
void findDisplayPages(platform::Platform& platform, commands::HelpLayout& help) {
  platform.selectDisplayPage(commands::HELP_PAGE);
  platform.selectDisplayPage(commands::READING_PAGE);
  help.drawOnReadingPage();
}

void loadSettings(const commands::ConfigurationView& configuration, format::Formatter& formatter) {
  platform::Platform& platform = configuration.dialogs.platform;
  settings::ConfigFile& configFile = configuration.configFile;
  settings::findConfigFile(platform, configFile);
  if (configFile.present) commands::loadConfiguration(configuration);
  configFile.loaded = true;
  const settings::Settings& settings = configuration.settings;
  platform.setDacBlock(settings::FIRST_SETTINGS_COLOUR, settings.colours);
  formatter.takeReadingSettings(settings.leftMargin, settings.rightMargin, format::noteModeOf(settings.noteMode));
}

// Removes the mouse hook on every path that ends the program.
class MouseHook {
 public:
  explicit MouseHook(ui::Input& input) : input_(input) { installed_ = input.installMouseHandler(); }
  MouseHook(const MouseHook&) = delete;
  MouseHook& operator=(const MouseHook&) = delete;
  ~MouseHook() {
    if (installed_) input_.removeMouseHandler();
  }

 private:
  ui::Input& input_;
  bool installed_ = false;
};

// Returns as soon as the program has ended, wherever that happens: a step
// that waits for a key may also meet the end of the run.
void runReader(platform::Platform& platform, std::string_view commandTail) {
  auto reader = std::make_unique<commands::Reader>(platform);
  if (!testMachine(platform, reader->monochromeFlag)) return;
  readSwitch(platform, commandTail, reader->monochromeFlag);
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
    findDisplayPages(platform, reader->help);
    settings::setIdentityPalette(platform);
    settings::setColourRegisters(platform, settings::startUpColours(reader->monochromeFlag));
    drawTitleScreen(platform, reader->book.fixedData);
    mouseHook.emplace(reader->input);
    loadSettings(reader->configuration(), reader->formatter);
    if (platform.programEnded()) return;
    if (!loader.loadPicture() || !loader.loadLexicon() || !loader.loadTokenStream()) return;
  }
  reader->decoder.startOfStream();
  showClosingLines(platform);

  reader->help.begin(commands::TitleState::titleScreen);
  commands::ReaderCommandLoop loop(*reader);
  copy::CopyRunOutput copyOutput(platform, reader->input, reader->dialog, reader->formatter.state(), reader->copy,
                                 reader->book.fixedData.characters);
  const format::ExitKind exit = reader->formatter.run(loop, copyOutput);
  // The run may have ended while the reader waited, also in the message of
  // a save that failed before an exit.
  if (platform.programEnded()) return;
  endProgram(platform, reader->input, exit == format::ExitKind::exitSavingKeepingColours);
}

}  // namespace

int startUp(platform::Platform& platform, std::string_view commandTail) {
  runReader(platform, commandTail);
  return platform.exitCode();
}

}  // namespace korven::app
