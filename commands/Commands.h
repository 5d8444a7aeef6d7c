// The handlers of the CommandTable, each in the file named for it.
#pragma once

#include "commands/CommandLoop.h"

namespace korven::commands {

HandlerResult nextPage(app::Reader& reader, Key key);          // PAGE DOWN
HandlerResult previousPage(app::Reader& reader, Key key);      // PAGE UP
HandlerResult scrollForward(app::Reader& reader, Key key);     // DOWN ARROW
HandlerResult scrollBack(app::Reader& reader, Key key);        // UP ARROW
HandlerResult chapterStart(app::Reader& reader, Key key);      // HOME
HandlerResult chapterEnd(app::Reader& reader, Key key);        // END
HandlerResult goToCommand(app::Reader& reader, Key key);       // G, LEFT, RIGHT
HandlerResult showPositionLine(app::Reader& reader, Key key);  // W
HandlerResult returnToPrevious(app::Reader& reader, Key key);  // TAB
HandlerResult saveCommand(app::Reader& reader, Key key);       // S
HandlerResult plainCharacters(app::Reader& reader, Key key);   // '
HandlerResult helpCommand(app::Reader& reader, Key key);       // F1, H
HandlerResult pictureCommand(app::Reader& reader, Key key);    // P
HandlerResult nextNoteMode(app::Reader& reader, Key key);      // N
HandlerResult hideNotesPrefix(app::Reader& reader, Key key);   // 0, then N
HandlerResult quitCommand(app::Reader& reader, Key key);       // ESCAPE, Q, E
// A key with an entry but nothing to do: beeps like a key without one.
HandlerResult refuseKey(app::Reader& reader, Key key);

// "Redraw the page": lay the page out again from entry 0, with the check for
// a page that starts inside a note or a verse continuation.
void redrawPage(app::Reader& reader);
// The chapter that holds entry 0 of the LineStartTable.
int chapterOfPage(const app::Reader& reader);

}  // namespace korven::commands
