// The handlers of the CommandTable, each in the file named for it.
#pragma once

#include "commands/ReaderCommandLoop.h"

namespace korven::commands {

HandlerResult nextPage(Reader& reader, Key key);             // PAGE DOWN
HandlerResult previousPage(Reader& reader, Key key);         // PAGE UP
HandlerResult scrollForward(Reader& reader, Key key);        // DOWN ARROW
HandlerResult scrollBack(Reader& reader, Key key);           // UP ARROW
HandlerResult chapterStart(Reader& reader, Key key);         // HOME
HandlerResult chapterEnd(Reader& reader, Key key);           // END
HandlerResult goToCommand(Reader& reader, Key key);          // G, LEFT, RIGHT
HandlerResult showPositionLine(Reader& reader, Key key);     // W
HandlerResult continuousScroll(Reader& reader, Key key);     // SPACE, the left mouse button
HandlerResult findCommand(Reader& reader, Key key);          // F
HandlerResult findNextCommand(Reader& reader, Key key);      // A
HandlerResult bookmarkMenu(Reader& reader, Key key);         // B
HandlerResult bookmarkListCommand(Reader& reader, Key key);  // backslash
HandlerResult returnToPrevious(Reader& reader, Key key);     // TAB
HandlerResult saveCommand(Reader& reader, Key key);          // S
HandlerResult marginsCommand(Reader& reader, Key key);       // M
HandlerResult coloursCommand(Reader& reader, Key key);       // D
HandlerResult plainCharacters(Reader& reader, Key key);      // '
HandlerResult helpCommand(Reader& reader, Key key);          // F1, H
HandlerResult pictureCommand(Reader& reader, Key key);       // P
HandlerResult nextNoteMode(Reader& reader, Key key);         // N
HandlerResult hideNotesPrefix(Reader& reader, Key key);      // 0, then N
HandlerResult quitCommand(Reader& reader, Key key);          // ESCAPE, Q, E
HandlerResult copyCommand(Reader& reader, Key key);          // C
// The copy command goes on when the page turned to while choosing its final
// word is complete.
HandlerResult continueCopyAfterPageTurn(Reader& reader);

// "Redraw the page": lay the page out again from entry 0, with the check for
// a page that starts inside a note or a verse continuation.
void redrawPage(Reader& reader);
// The chapter that holds entry 0 of the LineStartTable.
int chapterOfPage(const Reader& reader);

}  // namespace korven::commands
