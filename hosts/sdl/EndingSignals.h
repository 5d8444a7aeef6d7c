// The signals that end a program (SIGINT, SIGTERM, SIGHUP, SIGQUIT) end
// the window host at once, as they would any program: SDL's own way of
// turning two of them into a quit event waits for the event loop, and the
// window holds nothing that must be given back (the display closes it).
#pragma once

#include <array>
#include <csignal>

namespace korven::hosts {

class EndingSignals {
 public:
  // Installed before SDL starts, which then leaves them alone.
  EndingSignals();
  ~EndingSignals();
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

 private:
  static constexpr std::array<int, 4> SIGNALS = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  std::array<struct sigaction, SIGNALS.size()> previous_{};
};

}  // namespace korven::hosts
