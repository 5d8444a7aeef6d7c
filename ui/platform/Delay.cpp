/*
 * Polls the clock until enough ticks have passed, idling between looks; the beep is timed this
 * way.
 */
#include "ui/platform/Delay.h"

namespace korven::platform {
namespace {

constexpr std::uint32_t LOW_16_BITS = 0xFFFF;
constexpr std::uint32_t WRAP_16_BITS = 0x10000;

}  // namespace

void delayTicks(Platform& platform, std::uint32_t ticks) {
  const std::uint32_t start = platform.tickCount() & LOW_16_BITS;
  const std::uint32_t target = start + ticks;
  while (!platform.programEnded()) {
    std::uint32_t now = platform.tickCount() & LOW_16_BITS;
    // After the wrap: from 0xFFFE, 5 ticks aim at 0x10003, and a reading of 3 becomes 0x10003.
    if (now < start) now += WRAP_16_BITS;
    if (now >= target) return;
    platform.idle(WaitKind::delay);
  }
}

void beep(Platform& platform) {
  platform.speakerOn(BEEP_DIVISOR);
  delayTicks(platform, BEEP_TICKS);
  platform.speakerOff();
}

}  // namespace korven::platform
