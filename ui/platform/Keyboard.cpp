// Keyboard, clock, idle and program end: the BIOS and DOS services that wait
// for the world, each handing the wait to the host. Once the program has
// ended nothing waits: every caller returns up to the entry point.
#include "ui/platform/Platform.h"

namespace korven::platform {

std::optional<Key> Platform::readKeyboard() {
  for (;;) {
    if (programEnded()) return std::nullopt;
    host_.pumpInput(machine_);
    // A key that came with the end is not read: the run is over.
    if (programEnded()) return std::nullopt;
    if (!machine_.keyboard.empty()) {
      const Key key = machine_.keyboard.front();
      machine_.keyboard.pop_front();
      return key;
    }
    host_.wait(machine_, machine::WaitKind::keyWait, machine::WAIT_FOREVER);
  }
}

bool Platform::keyboardHasKey() {
  if (programEnded()) return false;
  host_.pumpInput(machine_);
  return !programEnded() && !machine_.keyboard.empty();
}

void Platform::pollEvents() {
  if (!programEnded()) host_.pumpInput(machine_);
}

std::uint32_t Platform::tickCount() { return host_.readTicks(); }

void Platform::idle(machine::WaitKind kind) { idleUntil(kind, host_.readTicks() + 1); }

void Platform::idleUntil(machine::WaitKind kind, std::uint32_t tick) {
  if (!programEnded()) host_.wait(machine_, kind, tick);
}

void Platform::waitForInput() {
  if (!programEnded()) host_.wait(machine_, machine::WaitKind::keyWait, machine::WAIT_FOREVER);
}

// The first end stands: a program that ends after the run has ended (a
// fatal message whose key never came) keeps the run's code.
void Platform::terminate(int exitCode) {
  if (!programEnded()) exitCode_ = exitCode;
}

void Platform::reportFailure(std::string_view message) {
  if (failureReport_.empty()) failureReport_ = message;
}

}  // namespace korven::platform
