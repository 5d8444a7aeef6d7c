// The help page: the first section of the text, laid out into the hidden
// display page 7 at margins 0 while the title screen (or, after the picture,
// nothing) is on view, and shown by the help key.
#pragma once

#include <cstdint>
#include <optional>

#include "common/Types.h"
#include "format/Formatter.h"
#include "ui/Input.h"
#include "ui/platform/Platform.h"

namespace korven::commands {

constexpr int READING_PAGE = 0;
constexpr int HELP_PAGE = 7;
// Display pages 0 to 6 carry the title screen; page 7 is the help page.
constexpr int TITLE_PAGES = 7;

// Where the reader stands between the title screen and reading.
enum class TitleState : std::uint8_t {
  reading = 0,
  titleScreen = 1,       // the help text laid out at start-up is being completed
  helpAfterPicture = 2,  // the help text is laid out again after the picture
};

class HelpLayout {
 public:
  HelpLayout(platform::Platform& platform, ui::Input& input, format::Formatter& formatter)
      : platform_(platform), input_(input), formatter_(formatter) {}

  TitleState titleState() const { return titleState_; }

  // The formatter draws into the reading page, the help page is page 7.
  void drawOnReadingPage();
  // Sets the margins aside, lays out at margins 0 and draws into the help
  // page, for the title screen or for the help page after the picture.
  void begin(TitleState state);
  // Signs the finished help page with the version and draws into page 0
  // again with the margins that were set aside.
  void end();
  // Called by the command loop when the help text laid out at start-up is
  // complete: waits for the key on the title screen, shows the help page
  // if it was F1, and makes the line after the help text the first of
  // reading (commands/LeaveTitleScreen.cpp). False when the program ended
  // while it waited.
  [[nodiscard]] bool leaveTitleScreen(bool monochrome);

  // Shows the help page until a key comes (mouse-aware) and returns the
  // key; nothing, with the page left in view, when the program ended
  // meanwhile.
  [[nodiscard]] std::optional<Key> show();

 private:
  // The two halves of end, for the title screen, which must stay on view
  // until its key comes although output goes to page 0 again.
  void finishHelpPage();
  void restoreReadingMargins();
  // Exchanges the drawing page and the help page; the visible page stays.
  void swapDrawingPage();

  platform::Platform& platform_;
  ui::Input& input_;
  format::Formatter& formatter_;
  // The page that is not the drawing page: the help page while reading.
  int helpPage_ = HELP_PAGE;
  TitleState titleState_ = TitleState::reading;
  // Margins set aside while the help text is laid out at margins 0.
  std::uint8_t savedLeftMargin_ = 0;
  std::uint8_t savedRightMargin_ = 0;
};

}  // namespace korven::commands
