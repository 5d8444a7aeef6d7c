#include "commands/CommandTable.h"

#include "commands/Commands.h"
#include "machine/KeyCodes.h"

namespace korven::commands {

// Find (F, A), the bookmarks (\, B), the continuous scroll (SPACE), copy (C),
// colours (D) and margins (M) refuse their keys until those commands are
// built.
const std::array<CommandEntry, COMMAND_COUNT> COMMAND_TABLE = {{
    {machine::SCAN_PAGE_UP, previousPage},
    {machine::SCAN_PAGE_DOWN, nextPage},
    {machine::SCAN_DOWN, scrollForward},
    {machine::SCAN_UP, scrollBack},
    {machine::SCAN_HOME, chapterStart},
    {machine::SCAN_END, chapterEnd},
    {SCAN_G, goToCommand},
    {machine::SCAN_BACKSLASH, refuseKey},
    {machine::SCAN_LEFT, goToCommand},
    {machine::SCAN_RIGHT, goToCommand},
    {SCAN_F, refuseKey},
    {machine::SCAN_A, refuseKey},
    {SCAN_W, showPositionLine},
    {machine::SCAN_SPACE, refuseKey},
    {SCAN_B, refuseKey},
    {machine::SCAN_TAB, returnToPrevious},
    {SCAN_C, refuseKey},
    {SCAN_S, saveCommand},
    {SCAN_M, refuseKey},
    {SCAN_D, refuseKey},
    {machine::SCAN_APOSTROPHE, plainCharacters},
    {machine::SCAN_F1, helpCommand},
    {SCAN_H, helpCommand},
    {SCAN_P, pictureCommand},
    {SCAN_N, nextNoteMode},
    {machine::SCAN_0, hideNotesPrefix},
    {machine::SCAN_ESCAPE, quitCommand},
    {SCAN_E, quitCommand},
    {machine::SCAN_Q, quitCommand},
    {machine::SCAN_SHIFT_F1, refuseKey},
}};

}  // namespace korven::commands
