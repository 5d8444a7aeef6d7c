// What the machine asks of the world around it: the clock, input, the
// passing of time, the speaker. The hosts (headless, terminal, sdl, web)
// implement it; the program never sees it, it only calls ui/platform/.
#pragma once

#include <cstdint>
#include <optional>

#include "machine/Machine.h"

namespace korven::machine {

enum class WaitKind {
  keyWait,  // the program waits for a key or a click
  delay,    // the program waits for the clock (delays, the beep, the reminder)
};

// `untilTick` of a wait that only input ends.
constexpr std::uint32_t WAIT_FOREVER = 0xFFFFFFFF;

class Host {
 public:
  virtual ~Host() = default;

  // BIOS tick count: ticks since midnight, about 18.2 a second.
  virtual std::uint32_t readTicks() = 0;

  // Moves input that has arrived into the machine's keyboard buffer and
  // mouse driver. Never blocks.
  virtual void pumpInput(Machine& machine) = 0;

  // Gives up the processor until input arrives or the tick count reaches
  // `untilTick`, whichever comes first; presents the screen first when it
  // changed. A headless host that has run out of script during a key wait
  // ends the run (runEnd() becomes exit code 3) and returns.
  virtual void wait(Machine& machine, WaitKind kind, std::uint32_t untilTick) = 0;

  // Blocks until the next vertical retrace (70 Hz), presenting the frame.
  virtual void waitForRetrace(Machine& machine) = 0;

  // The PC speaker: a square wave of `frequencyHz` while on.
  virtual void setSpeaker(bool on, double frequencyHz) = 0;

  // Whether the program waits for typed text (the find box, a bookmark's
  // label, the copy's file name): a host without a keyboard of its own
  // offers the user one while it is open. Nothing to a host with keys.
  virtual void setTextEntry(bool /*open*/) {}

  // The exit code once the world has ended the run (the window closed, the
  // terminal hung up, the key script used up), nothing before. The program
  // looks after each call and returns to its entry point without another.
  // A host that hands the work to another asks that one.
  virtual std::optional<int> runEnd() const { return runEnd_; }

 protected:
  // The first end stands.
  void endRun(int exitCode) {
    if (!runEnd_) runEnd_ = exitCode;
  }

 private:
  std::optional<int> runEnd_;
};

}  // namespace korven::machine
