// The screen as one JSON object: the mode, the rows on view as text and as
// character and attribute bytes (from the CRTC start address), the scroll
// registers, the cursor, the DAC and palette, the clock and the beep count,
// and in mode 12h the colour index of every pixel.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hosts/ScreenCharacters.h"
#include "machine/Machine.h"

namespace korven::hosts {

std::string screenDumpJson(const machine::Machine& machine, std::uint32_t ticks, const CodeCharacters& characters);
std::string screenDumpJson(const machine::Machine& machine, std::uint32_t ticks);
bool writeScreenDump(const machine::Machine& machine, std::uint32_t ticks, const std::string& path);
// The rendered frame as a PNG, as a window shows it before scaling.
bool writeScreenShot(const machine::Machine& machine, const std::string& path);

}  // namespace korven::hosts
