/*
 * While the object lives, an ending signal that was not ignored before runs a handler that raises
 * it again under its default action.
 */
#include "hosts/sdl/EndingSignals.h"

namespace korven::hosts {
namespace {

void endAsTheSignalWould(int number) {
  std::signal(number, SIG_DFL);
  // The signal is blocked while its handler runs, so this one takes effect on return.
  std::raise(number);
}

}  // namespace

EndingSignals::EndingSignals() {
  struct sigaction action {};
  action.sa_handler = endAsTheSignalWould;
  sigemptyset(&action.sa_mask);
  for (std::size_t slot = 0; slot < SIGNALS.size(); ++slot) {
    sigaction(SIGNALS[slot], nullptr, &previous_[slot]);
    // A signal the program was started to ignore (nohup) stays ignored.
    if (previous_[slot].sa_handler != SIG_IGN) sigaction(SIGNALS[slot], &action, nullptr);
  }
}

EndingSignals::~EndingSignals() {
  for (std::size_t slot = 0; slot < SIGNALS.size(); ++slot) sigaction(SIGNALS[slot], &previous_[slot], nullptr);
}

}  // namespace korven::hosts
