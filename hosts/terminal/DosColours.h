// The colours a program leaves for DOS. When the reader's exit keeps its
// reading colours (default palette loading switched off after DAC registers
// 0 and 7 were set), ordinary DOS text, grey on black, shows in register 7
// on register 0. In a terminal the shell that follows plays DOS: the
// terminal's default foreground and background become those two colours.
#pragma once

#include <string>

#include "machine/Machine.h"

namespace korven::hosts {

// OSC 10 and 11 for DAC registers 7 and 0 when the video state keeps its
// palette across mode sets; empty otherwise.
std::string dosColourSequence(const machine::VideoState& video);

}  // namespace korven::hosts
