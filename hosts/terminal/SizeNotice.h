// What the terminal shows while it is smaller than the reader's 80x25: a
// request to enlarge it, in lines short enough for a small terminal.
#pragma once

#include <string>

#include "hosts/terminal/LocaleCharacters.h"
#include "hosts/terminal/TerminalSession.h"

namespace korven::hosts {

// `atStartUp`: the reader has not begun and ESC leaves.
void appendSizeNotice(TerminalSize size, bool atStartUp, TerminalCharacters characters, std::string& out);

}  // namespace korven::hosts
