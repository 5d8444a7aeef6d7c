/*
 * Alternates sleeping and redrawing, and works the tick deadline out afresh from the clock on each
 * turn.
 */
#include "hosts/RealTimeHost.h"

#include <algorithm>

#include "hosts/RealClock.h"

namespace korven::hosts {

std::uint32_t RealTimeHost::readTicks() { return realTicksSinceMidnight(); }

void RealTimeHost::wait(machine::Machine& machine, machine::WaitKind kind, std::uint32_t untilTick) {
  int ownChange = present(machine);
  pumpInput(machine);
  if (!machine.keyboard.empty() || runEnd()) return;
  for (;;) {
    const int untilTheTick = millisecondsUntilTick(untilTick);
    if (untilTheTick == 0) return;
    // Being woken includes the time running out at the picture's own change, so a wait can return
    // before its tick.
    if (sleep(sooner(untilTheTick, ownChange), kind) == SleepEnd::woken) break;
    ownChange = present(machine);
  }
  pumpInput(machine);
}

int RealTimeHost::sooner(int milliseconds, int otherMilliseconds) {
  // NO_DEADLINE is negative, so min alone would take it for the sooner.
  if (milliseconds == NO_DEADLINE) return otherMilliseconds;
  if (otherMilliseconds == NO_DEADLINE) return milliseconds;
  return std::min(milliseconds, otherMilliseconds);
}

}  // namespace korven::hosts
