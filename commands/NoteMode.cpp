#include "commands/CommandTable.h"
#include "commands/Commands.h"

namespace korven::commands {

// N alternates between markers and inline notes and never hides them.
HandlerResult nextNoteMode(format::Formatter& formatter) {
  const bool inlineNotes = formatter.state().noteMode == format::NoteMode::shownInline;
  formatter.setNoteMode(inlineNotes ? format::NoteMode::marker : format::NoteMode::shownInline);
  redrawPage(formatter);
  return HandlerResult::carryOn();
}

// 0 then N hides the notes; 0 then any other key beeps, and that key is not
// run as a command.
HandlerResult hideNotesPrefix(format::Formatter& formatter, ui::Input& input) {
  const std::optional<Key> key = input.waitInput();
  if (!key) return HandlerResult::runEnded();
  if (key->scanCode != SCAN_N) {
    input.beep();
    return HandlerResult::stay();
  }
  formatter.setNoteMode(format::NoteMode::hidden);
  redrawPage(formatter);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
