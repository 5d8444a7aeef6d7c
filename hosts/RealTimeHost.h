// The hosts that run in real time (the terminal, the window, the page) wait
// alike: every blocking call of the program ends in `wait`, which brings the
// picture up to date, takes the input that has come and returns at once on
// a key; otherwise it sleeps until input comes, the wait's tick is reached
// or the picture changes by itself (a blinking cursor the host draws), and
// takes the input again. A host adds only how it draws and how it sleeps,
// so a reader waiting for a key draws nothing and takes no processor time.
#pragma once

#include <cstdint>

#include "machine/Host.h"

namespace korven::hosts {

class RealTimeHost : public machine::Host {
 public:
  std::uint32_t readTicks() override;
  void wait(machine::Machine& machine, machine::WaitKind kind, std::uint32_t untilTick) final;

 protected:
  enum class SleepEnd {
    woken,        // input came or the time was up
    interrupted,  // by a signal that may have changed what is to be drawn
  };

  // Brings the picture up to date. Returns the milliseconds until it
  // changes by itself, NO_DEADLINE when it will not.
  virtual int present(const machine::Machine& machine) = 0;
  // Sleeps until input comes or `milliseconds` pass (with NO_DEADLINE, until
  // input comes). A wait for a key and a wait for the clock may sleep apart.
  virtual SleepEnd sleep(int milliseconds, machine::WaitKind kind) = 0;

  // The sooner of two deadlines in milliseconds, either of them possibly
  // NO_DEADLINE.
  static int sooner(int milliseconds, int otherMilliseconds);
};

}  // namespace korven::hosts
