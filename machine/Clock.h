// The PC's two clocks: the BIOS tick count, driven by timer channel 0 at
// 1,193,182 Hz / 65,536 (about 18.2 ticks a second, counting from midnight),
// and the VGA's vertical retrace at 70 Hz in modes 3 and 12h. Time is kept in
// timer input clocks so both run off one exact count.
#pragma once

#include <cstdint>

namespace korven::machine {

constexpr std::uint64_t TIMER_HZ = 1'193'182;
constexpr std::uint64_t TIMER_CLOCKS_PER_TICK = 65'536;
// Ticks from midnight to midnight; the BIOS count goes back to 0 there.
constexpr std::uint32_t TICKS_PER_DAY = 0x1800B0;
constexpr std::uint64_t FRAMES_PER_SECOND = 70;
constexpr std::uint64_t TIMER_CLOCKS_PER_FRAME = TIMER_HZ / FRAMES_PER_SECOND;

// The BIOS tick count for a time of day in seconds since midnight.
constexpr std::uint32_t ticksAtTimeOfDay(double secondsSinceMidnight) {
  const auto ticks = static_cast<std::uint64_t>(secondsSinceMidnight * TIMER_HZ / TIMER_CLOCKS_PER_TICK);
  return static_cast<std::uint32_t>(ticks % TICKS_PER_DAY);
}

// A clock that moves only when told: the headless host's time, and a test's.
class VirtualClock {
 public:
  explicit VirtualClock(std::uint32_t startTick = 0)
      : timerClocks_(static_cast<std::uint64_t>(startTick) * TIMER_CLOCKS_PER_TICK) {}

  std::uint32_t ticks() const {
    return static_cast<std::uint32_t>((timerClocks_ / TIMER_CLOCKS_PER_TICK) % TICKS_PER_DAY);
  }
  std::uint64_t elapsedTicks() const { return timerClocks_ / TIMER_CLOCKS_PER_TICK; }

  // Ticks from now to tick `tick` of the day. A tick up to half a day back
  // has been reached already; one further back lies beyond the coming
  // midnight (a count of now + n that went past the day's end).
  std::uint32_t ticksUntil(std::uint32_t tick) const {
    const std::uint32_t wanted = tick % TICKS_PER_DAY;
    const std::uint32_t now = ticks();
    if (wanted >= now) return wanted - now;
    if (now - wanted > TICKS_PER_DAY / 2) return TICKS_PER_DAY - now + wanted;
    return 0;
  }
  // A wait for the count ends the moment the count changes, at the start of
  // the tick it waits for, not somewhere inside it: a frame wait that follows
  // then stays within that tick, as on the machine, and a delay of n ticks
  // after such a wait still takes n ticks, not n and the frame's part.
  void advanceToTick(std::uint32_t tick) { advanceTicks(ticksUntil(tick)); }
  // Moves on to the start of the tick `count` ticks from now; 0 stays.
  void advanceTicks(std::uint32_t count) {
    if (count > 0) timerClocks_ = (elapsedTicks() + count) * TIMER_CLOCKS_PER_TICK;
  }
  // Moves on to the next vertical retrace.
  void advanceFrame() { timerClocks_ = (timerClocks_ / TIMER_CLOCKS_PER_FRAME + 1) * TIMER_CLOCKS_PER_FRAME; }

 private:
  std::uint64_t timerClocks_;
};

}  // namespace korven::machine
