#include "commands/CommandTable.h"

#include "commands/Commands.h"
#include "common/KeyCodes.h"

namespace korven::commands {

const std::array<CommandEntry, COMMAND_COUNT> COMMAND_TABLE = {{
    {SCAN_PAGE_UP, previousPage},
    {SCAN_PAGE_DOWN, nextPage},
    {SCAN_DOWN, scrollForward},
    {SCAN_UP, scrollBack},
    {SCAN_HOME, chapterStart},
    {SCAN_END, chapterEnd},
    {SCAN_G, goToCommand},
    {SCAN_BACKSLASH, bookmarkListCommand},
    {SCAN_LEFT, goToCommand},
    {SCAN_RIGHT, goToCommand},
    {SCAN_F, findCommand},
    {SCAN_A, findNextCommand},
    {SCAN_W, showPositionLine},
    {SCAN_SPACE, continuousScroll},
    {SCAN_B, bookmarkMenu},
    {SCAN_TAB, returnToPrevious},
    {SCAN_C, copyCommand},
    {SCAN_S, saveCommand},
    {SCAN_M, marginsCommand},
    {SCAN_D, coloursCommand},
    {SCAN_APOSTROPHE, plainCharacters},
    {SCAN_F1, helpCommand},
    {SCAN_H, helpCommand},
    {SCAN_P, pictureCommand},
    {SCAN_N, nextNoteMode},
    {SCAN_0, hideNotesPrefix},
    {SCAN_ESCAPE, quitCommand},
    {SCAN_E, quitCommand},
    {SCAN_Q, quitCommand},
}};

}  // namespace korven::commands
