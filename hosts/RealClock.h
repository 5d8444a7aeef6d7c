// The hosts' real time: the BIOS tick count from the time of day, the wait
// until a tick, and the 70 Hz vertical retrace on the monotonic clock.
#pragma once

#include <cstdint>

namespace korven::hosts {

// Ticks since local midnight, as the BIOS clock counts them.
std::uint32_t realTicksSinceMidnight();

// The milliseconds of a wait that only input ends.
constexpr int NO_DEADLINE = -1;

// Milliseconds until the tick count reaches `tick` (0 when it has), or
// NO_DEADLINE for machine::WAIT_FOREVER. A tick up to half a day behind the
// count has been reached; one further behind lies after the coming midnight.
int millisecondsUntilTick(std::uint32_t tick);

constexpr std::int64_t NANOSECONDS_PER_SECOND = 1'000'000'000;
constexpr std::int64_t NANOSECONDS_PER_MILLISECOND = 1'000'000;
// One frame of the 70 Hz vertical retrace.
constexpr std::int64_t NANOSECONDS_PER_FRAME = NANOSECONDS_PER_SECOND / 70;

// Nanoseconds on the monotonic clock.
std::int64_t monotonicNanoseconds();

// The frames of the 70 Hz retrace on the monotonic clock.
class RetraceClock {
 public:
  // Sleeps until the next frame boundary. Returns false when the caller
  // came later than a frame after the previous boundary (it should skip
  // work to catch up), true otherwise.
  bool sleepUntilNextFrame();

  static std::int64_t frameNumber(std::int64_t nanoseconds);

 private:
  std::int64_t lastFrame_ = -1;
};

}  // namespace korven::hosts
