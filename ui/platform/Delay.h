// Waits on the BIOS clock, and the beep, which is a tone held for such a
// wait. The clock's 16-bit low word is what a delay counts, so a wait across
// its wrap ends on time.
#pragma once

#include <cstdint>

#include "ui/platform/Platform.h"

namespace korven::platform {

constexpr std::uint16_t BEEP_DIVISOR = 0x1050;
constexpr std::uint32_t BEEP_TICKS = 5;

// Returns early when the program ends meanwhile.
void delayTicks(Platform& platform, std::uint32_t ticks);
void beep(Platform& platform);

}  // namespace korven::platform
