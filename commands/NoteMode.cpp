#include "commands/CommandTable.h"
#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

// N alternates between markers and inline notes and never hides them.
HandlerResult nextNoteMode(Reader& reader, Key) {
  const bool inlineNotes = reader.formatter.state().noteMode == format::NoteMode::shownInline;
  reader.formatter.setNoteMode(inlineNotes ? format::NoteMode::marker : format::NoteMode::shownInline);
  redrawPage(reader);
  return HandlerResult::carryOn();
}

// 0 then N hides the notes; 0 then any other key beeps, and that key is not
// run as a command.
HandlerResult hideNotesPrefix(Reader& reader, Key) {
  const std::optional<Key> key = reader.input.waitInput();
  if (!key) return HandlerResult::runEnded();
  if (key->scanCode != SCAN_N) {
    reader.input.beep();
    return HandlerResult::stay();
  }
  reader.formatter.setNoteMode(format::NoteMode::hidden);
  redrawPage(reader);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
