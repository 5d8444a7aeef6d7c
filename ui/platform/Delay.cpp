#include "ui/platform/Delay.h"

#include <algorithm>

#include "machine/Clock.h"

namespace korven::platform {
namespace {

constexpr std::uint32_t LOW_16_BITS = 0xFFFF;
constexpr std::uint32_t WRAP_16_BITS = 0x10000;

}  // namespace

void delayTicks(Platform& platform, std::uint32_t ticks) {
  const std::uint32_t start = platform.tickCount() & LOW_16_BITS;
  const std::uint32_t target = start + ticks;
  while (!platform.programEnded()) {
    const std::uint32_t count = platform.tickCount();
    std::uint32_t now = count & LOW_16_BITS;
    if (now < start) now += WRAP_16_BITS;
    if (now >= target) return;
    // The count going back to 0 at midnight ends the delay, as the low
    // word's comparison has it: the sleep goes no further than midnight.
    platform.idleUntil(WaitKind::delay, std::min(count + (target - now), machine::TICKS_PER_DAY));
  }
}

void beep(Platform& platform) {
  platform.speakerOn(BEEP_DIVISOR);
  delayTicks(platform, BEEP_TICKS);
  platform.speakerOff();
}

}  // namespace korven::platform
