// Keyboard, clock, idle and program end: the BIOS and DOS services that wait
// for the world, each handing the wait to the host.
#include "common/ProgramEnd.h"
#include "ui/platform/Platform.h"

namespace korven::platform {

Key Platform::readKeyboard() {
  for (;;) {
    host_.pumpInput(machine_);
    if (!machine_.keyboard.empty()) {
      const Key key = machine_.keyboard.front();
      machine_.keyboard.pop_front();
      return key;
    }
    host_.wait(machine_, machine::WaitKind::keyWait, machine::WAIT_FOREVER);
  }
}

bool Platform::keyboardHasKey() {
  host_.pumpInput(machine_);
  return !machine_.keyboard.empty();
}

void Platform::pollEvents() { host_.pumpInput(machine_); }

std::uint32_t Platform::tickCount() { return host_.readTicks(); }

void Platform::idle(machine::WaitKind kind) { host_.wait(machine_, kind, host_.readTicks() + 1); }

void Platform::waitForInput() { host_.wait(machine_, machine::WaitKind::keyWait, machine::WAIT_FOREVER); }

void Platform::terminate(int exitCode) { throw ProgramEnd{exitCode}; }

}  // namespace korven::platform
