// The mouse driver's reset and event hook, and the speaker behind timer
// channel 2.
#include "machine/Clock.h"
#include "ui/platform/Platform.h"

namespace korven::platform {

// The mask and handler are cleared whether or not a driver is present, so a caller that wants
// events must call setMouseHandler again after a reset.
bool Platform::resetMouse() {
  machine::MouseDriver& mouse = machine_.mouse;
  mouse.eventMask = 0;
  mouse.handler = nullptr;
  return mouse.present;
}

void Platform::setMouseHandler(std::uint16_t eventMask, std::function<void(std::uint16_t, std::uint16_t)> handler) {
  machine_.mouse.eventMask = eventMask;
  machine_.mouse.handler = std::move(handler);
}

void Platform::removeMouseHandler() {
  machine_.mouse.eventMask = 0;
  machine_.mouse.handler = nullptr;
}

void Platform::speakerOn(std::uint16_t divisor) {
  // Zero would give an infinite frequency below; it returns before the beep is counted and leaves
  // the speaker as it was.
  if (divisor == 0) return;
  ++machine_.beepCount;
  host_.setSpeaker(true, static_cast<double>(machine::TIMER_HZ) / divisor);
}

void Platform::speakerOff() { host_.setSpeaker(false, 0.0); }

}  // namespace korven::platform
