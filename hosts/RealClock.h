// The hosts' real time: the BIOS tick count from the time of day, the wait
// until a tick, and the 70 Hz vertical retrace on the monotonic clock.
#pragma once

#include <cstdint>

namespace korven::hosts {

// Ticks since local midnight, as the BIOS clock counts them, at
// `nanosecondsAhead` from now.
std::uint32_t realTicksSinceMidnight(std::int64_t nanosecondsAhead = 0);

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

// The retrace for a host whose picture changes on few frames (the terminal
// shows whole rows, not the scan lines between them): a frame that changes
// nothing on screen passes without a sleep, and the host sleeps only before
// it shows a change, until the frame that change belongs to. The program
// runs ahead of the clock meanwhile by FRAMES_AHEAD frames at most, and its
// clock is read at the frame it has reached, so it counts time as it would
// have frame by frame.
class FrameSchedule {
 public:
  static constexpr std::int64_t FRAMES_AHEAD = 2;

  // Sleeps until the frame the program has reached has come.
  void sleepUntilReached();
  // The program has waited for one more frame.
  void passFrame();
  // How far the program is ahead of the clock, 0 when it is not.
  std::int64_t nanosecondsAhead() const;

 private:
  std::int64_t reached_ = -1;  // the frame the program has reached
};

}  // namespace korven::hosts
