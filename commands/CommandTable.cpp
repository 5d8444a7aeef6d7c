// The one place where the reader is taken apart: each entry gives its
// handler the parts of the reader that handler works with.
#include "commands/CommandTable.h"

#include "commands/Commands.h"
#include "commands/Reader.h"
#include "common/KeyCodes.h"

namespace korven::commands {

// Each entry pairs a scan code with a lambda that captures nothing, so all state reaches a handler
// through the Reader passed at the call. Several keys may share a handler: G, LEFT and RIGHT all
// run goToCommand, and F1 and H both run helpCommand. The Key is left unnamed where the handler
// has no use for it; ESCAPE, E and Q pass it on, so quitCommand can tell which of them was
// pressed. COMMAND_COUNT must change with the list: 29 entries are written here, so 28 would not
// compile, while 30 would add a last entry built from empty braces.
const std::array<CommandEntry, COMMAND_COUNT> COMMAND_TABLE = {{
    {SCAN_PAGE_UP, [](Reader& reader, Key) { return previousPage(reader.formatter); }},
    {SCAN_PAGE_DOWN, [](Reader& reader, Key) { return nextPage(reader.formatter); }},
    {SCAN_DOWN, [](Reader& reader, Key) { return scrollForward(reader.formatter); }},
    {SCAN_UP, [](Reader& reader, Key) { return scrollBack(reader.formatter); }},
    {SCAN_HOME, [](Reader& reader, Key) { return chapterStart(reader.formatter, reader.book); }},
    {SCAN_END, [](Reader& reader, Key) { return chapterEnd(reader.formatter, reader.book); }},
    {SCAN_G, [](Reader& reader, Key) { return goToCommand(reader.bookmarkView()); }},
    {SCAN_BACKSLASH, [](Reader& reader, Key) { return bookmarkListCommand(reader.bookmarkView()); }},
    {SCAN_LEFT, [](Reader& reader, Key) { return goToCommand(reader.bookmarkView()); }},
    {SCAN_RIGHT, [](Reader& reader, Key) { return goToCommand(reader.bookmarkView()); }},
    {SCAN_F, [](Reader& reader, Key) { return findCommand(reader.findView()); }},
    {SCAN_A, [](Reader& reader, Key) { return findNextCommand(reader.findView()); }},
    {SCAN_W, [](Reader& reader, Key) { return showPositionLine(reader.dialogs(), reader.formatter, reader.book); }},
    {SCAN_SPACE, [](Reader& reader, Key) { return continuousScroll(reader.scroll); }},
    {SCAN_B, [](Reader& reader, Key) { return bookmarkMenu(reader.bookmarkView()); }},
    {SCAN_TAB, [](Reader& reader, Key) { return returnToPrevious(reader.page(), reader.input); }},
    {SCAN_C, [](Reader& reader, Key) { return copyCommand(reader.copyView()); }},
    {SCAN_S, [](Reader& reader, Key) { return saveCommand(reader.configuration()); }},
    {SCAN_M, [](Reader& reader, Key) { return marginsCommand(reader.dialogs(), reader.formatter); }},
    {SCAN_D, [](Reader& reader,
                Key) { return coloursCommand(reader.dialogs(), reader.settings.colours, reader.monochromeFlag); }},
    {SCAN_APOSTROPHE, [](Reader& reader, Key) { return plainCharacters(reader.formatter); }},
    {SCAN_F1, [](Reader& reader, Key) { return helpCommand(reader.help); }},
    {SCAN_H, [](Reader& reader, Key) { return helpCommand(reader.help); }},
    {SCAN_P,
     [](Reader& reader, Key) {
       // The page, platform and input go in one by one instead of through dialogs(), so this
       // handler gets no dialog line, and no formatter either. The help member is the one F1 and H
       // hand to helpCommand; changing its type affects all three entries.
       return pictureCommand(reader.page(), reader.book, reader.platform, reader.input, reader.help);
     }},
    {SCAN_N, [](Reader& reader, Key) { return nextNoteMode(reader.formatter); }},
    {SCAN_0, [](Reader& reader, Key) { return hideNotesPrefix(reader.formatter, reader.input); }},
    {SCAN_ESCAPE, [](Reader& reader, Key key) { return quitCommand(reader.configuration(), key); }},
    {SCAN_E, [](Reader& reader, Key key) { return quitCommand(reader.configuration(), key); }},
    {SCAN_Q, [](Reader& reader, Key key) { return quitCommand(reader.configuration(), key); }},
}};

}  // namespace korven::commands
