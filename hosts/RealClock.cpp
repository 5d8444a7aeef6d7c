/*
 * Takes the tick count from the wall clock and the retrace frames from the monotonic clock. Frames
 * are counted from that clock's zero, so both frame classes agree on the boundaries without
 * sharing state. Sleeps aim at absolute times, so small delays do not add up.
 */
#include "hosts/RealClock.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

#include "machine/Clock.h"
#include "machine/Host.h"

namespace korven::hosts {
namespace {

constexpr double MILLISECONDS_PER_SECOND = 1000.0;
constexpr std::int64_t SECONDS_PER_DAY = 86'400;
static_assert(NANOSECONDS_PER_FRAME == NANOSECONDS_PER_SECOND / static_cast<std::int64_t>(machine::FRAMES_PER_SECOND));

double secondsSinceLocalMidnight(std::int64_t nanosecondsAhead) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t nanoseconds = now.tv_nsec + nanosecondsAhead;
  // The sum can pass a full second, so whole seconds are carried before the local time is worked
  // out.
  now.tv_sec += static_cast<time_t>(nanoseconds / NANOSECONDS_PER_SECOND);
  now.tv_nsec = static_cast<long>(nanoseconds % NANOSECONDS_PER_SECOND);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // The zone offset is added before the remainder: 23:00 UTC at two hours east is 82800 + 7200 =
  // 90000, which leaves 3600, one in the morning.
  const std::int64_t localSeconds = (static_cast<std::int64_t>(now.tv_sec) + local.tm_gmtoff) % SECONDS_PER_DAY;
  return static_cast<double>(localSeconds) + static_cast<double>(now.tv_nsec) / NANOSECONDS_PER_SECOND;
}

double ticksPerSecond() {
  return static_cast<double>(machine::TIMER_HZ) / static_cast<double>(machine::TIMER_CLOCKS_PER_TICK);
}

void sleepUntilMonotonic(std::int64_t nanoseconds) {
  timespec until{};
  until.tv_sec = static_cast<time_t>(nanoseconds / NANOSECONDS_PER_SECOND);
  until.tv_nsec = static_cast<long>(nanoseconds % NANOSECONDS_PER_SECOND);
  // The deadline is absolute, so a sleep broken by a signal resumes without growing longer.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace

std::uint32_t realTicksSinceMidnight(std::int64_t nanosecondsAhead) {
  return machine::ticksAtTimeOfDay(secondsSinceLocalMidnight(nanosecondsAhead));
}

int millisecondsUntilTick(std::uint32_t tick) {
  if (tick == machine::WAIT_FOREVER) return NO_DEADLINE;
  const double now = secondsSinceLocalMidnight(0) * ticksPerSecond();
  double ahead = static_cast<double>(tick % machine::TICKS_PER_DAY) - now;
  // Just before midnight a target of tick 10 seems almost a whole day behind; adding a day gives
  // the short wait that is really left.
  if (ahead < -static_cast<double>(machine::TICKS_PER_DAY) / 2) ahead += machine::TICKS_PER_DAY;
  if (ahead <= 0) return 0;
  // Rounded up, so that 0.3 ms left gives 1 and not 0, which would mean the tick had come.
  return static_cast<int>(std::ceil(ahead / ticksPerSecond() * MILLISECONDS_PER_SECOND));
}

std::int64_t monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * NANOSECONDS_PER_SECOND + now.tv_nsec;
}

std::int64_t RetraceClock::frameNumber(std::int64_t nanoseconds) { return nanoseconds / NANOSECONDS_PER_FRAME; }

bool RetraceClock::sleepUntilNextFrame() {
  const std::int64_t frame = frameNumber(monotonicNanoseconds());
  // After boundary 100, a call during frame 101 is on time and one during 102 is late; the first
  // call counts as on time.
  const bool onTime = lastFrame_ < 0 || frame <= lastFrame_ + 1;
  const std::int64_t next = frame + 1;
  sleepUntilMonotonic(next * NANOSECONDS_PER_FRAME);
  lastFrame_ = next;
  return onTime;
}

void FrameSchedule::sleepUntilReached() {
  if (reached_ > RetraceClock::frameNumber(monotonicNanoseconds()))
    sleepUntilMonotonic(reached_ * NANOSECONDS_PER_FRAME);
}

void FrameSchedule::passFrame() {
  const std::int64_t now = RetraceClock::frameNumber(monotonicNanoseconds());
  // A program that fell behind is moved up to the present: reached 5 at frame 9 becomes 10. If
  // reached 11 becomes 12 there, it is three ahead and sleeps until frame 10.
  reached_ = std::max(reached_, now) + 1;
  if (reached_ - now > FRAMES_AHEAD) sleepUntilMonotonic((reached_ - FRAMES_AHEAD) * NANOSECONDS_PER_FRAME);
}

std::int64_t FrameSchedule::nanosecondsAhead() const {
  return std::max<std::int64_t>(0, reached_ * NANOSECONDS_PER_FRAME - monotonicNanoseconds());
}

}  // namespace korven::hosts
