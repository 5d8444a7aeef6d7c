#include "commands/Commands.h"
#include "commands/ShowPicture.h"

namespace korven::commands {

// The graphics mode erases both text pages, so the help text is laid out
// again into the help page; when that page is complete the command loop
// returns to the view remembered here, and the final slot swap leaves the
// previous place as it was before P.
HandlerResult pictureCommand(const PageView& reading, book::Book& book, platform::Platform& platform, ui::Input& input,
                             HelpLayout& help) {
  if (!book.hasPicture) {
    input.beep();
    return HandlerResult::stay();
  }
  format::rememberPosition(reading.formatter, reading.positions);
  if (!showPicture(platform, input, book)) return HandlerResult::runEnded();
  help.begin(TitleState::helpAfterPicture);
  reading.formatter.layOutFromCheckpoint(format::HELP_CHECKPOINT);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
