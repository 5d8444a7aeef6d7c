// A copy line to the printer device: opened at the first line with critical
// errors failing the calls, a parallel port's readiness asked before each
// line, and every failure offered again until the reader gives up.
#pragma once

#include <cstdint>
#include <span>

#include "copy/CopyState.h"
#include "ui/DialogContext.h"

namespace korven::copy {

// False when the reader gave up (ESCAPE in the printer error box).
bool writePrinterLine(const ui::DialogContext& dialogs, CopyState& copy, std::span<const std::uint8_t> bytes);
void closePrinter(platform::Platform& platform, CopyState& copy);

}  // namespace korven::copy
