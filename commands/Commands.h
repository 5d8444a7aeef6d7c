// The handlers of the CommandTable, each in the file named for it, each
// given only the parts of the reader it works with.
#pragma once

#include "book/Book.h"
#include "commands/ContinuousScroll.h"
#include "commands/HelpLayout.h"
#include "commands/ReaderCommandLoop.h"
#include "commands/ReaderViews.h"
#include "format/Formatter.h"
#include "settings/Settings.h"
#include "ui/DialogContext.h"
#include "ui/Input.h"

namespace korven::commands {

// PAGE DOWN
HandlerResult nextPage(format::Formatter& formatter);
// PAGE UP
HandlerResult previousPage(format::Formatter& formatter);
// DOWN ARROW
HandlerResult scrollForward(format::Formatter& formatter);
// UP ARROW
HandlerResult scrollBack(format::Formatter& formatter);
// HOME
HandlerResult chapterStart(format::Formatter& formatter, const book::Book& book);
// END
HandlerResult chapterEnd(format::Formatter& formatter, const book::Book& book);
// G, LEFT, RIGHT
HandlerResult goToCommand(const BookmarkView& view);
// W
HandlerResult showPositionLine(const ui::DialogContext& dialogs, const format::Formatter& formatter,
                               const book::Book& book);
// SPACE, the left mouse button
HandlerResult continuousScroll(ContinuousScroll& scroll);
// F
HandlerResult findCommand(const FindView& view);
// A
HandlerResult findNextCommand(const FindView& view);
// B
HandlerResult bookmarkMenu(const BookmarkView& view);
// backslash
HandlerResult bookmarkListCommand(const BookmarkView& view);
// TAB
HandlerResult returnToPrevious(const PageView& reading, ui::Input& input);
// S
HandlerResult saveCommand(const ConfigurationView& configuration);
// M
HandlerResult marginsCommand(const ui::DialogContext& dialogs, format::Formatter& formatter);
// D
HandlerResult coloursCommand(const ui::DialogContext& dialogs, settings::SettingsColours& colours, bool monochrome);
// '
HandlerResult plainCharacters(format::Formatter& formatter);
// F1, H
HandlerResult helpCommand(HelpLayout& help);
// P
HandlerResult pictureCommand(const PageView& reading, book::Book& book, platform::Platform& platform, ui::Input& input,
                             HelpLayout& help);
// N
HandlerResult nextNoteMode(format::Formatter& formatter);
// 0, then N
HandlerResult hideNotesPrefix(format::Formatter& formatter, ui::Input& input);
// ESCAPE, Q, E
HandlerResult quitCommand(const ConfigurationView& configuration, Key key);
// C
HandlerResult copyCommand(const CopyView& view);
// The copy command goes on when the page turned to while choosing its final
// word is complete.
HandlerResult continueCopyAfterPageTurn(const CopyView& view);

// "Redraw the page": lay the page out again from entry 0, with the check for
// a page that starts inside a note or a verse continuation.
void redrawPage(format::Formatter& formatter);
// The chapter that holds entry 0 of the LineStartTable.
int chapterOfPage(const format::Formatter& formatter, const book::Book& book);

}  // namespace korven::commands
