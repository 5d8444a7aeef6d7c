#include "commands/Commands.h"
#include "commands/HelpLayout.h"
#include "commands/Reader.h"
#include "commands/ShowPicture.h"

namespace korven::commands {

// The graphics mode erases both text pages, so the help text is laid out
// again into the help page; when that page is complete the command loop
// returns to the view remembered here, and the final slot swap leaves the
// previous place as it was before P.
HandlerResult pictureCommand(Reader& reader, Key) {
  if (!reader.book.hasPicture) {
    reader.input.beep();
    return HandlerResult::stay();
  }
  format::rememberPosition(reader.formatter, reader.positions);
  if (!showPicture(reader)) return HandlerResult::runEnded();
  reader.titleState = TitleState::helpAfterPicture;
  commands::beginHelpLayout(reader);
  reader.formatter.layOutFromCheckpoint(format::HELP_CHECKPOINT);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
