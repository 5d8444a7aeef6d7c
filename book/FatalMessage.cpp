#include "book/FatalMessage.h"

#include "common/ProgramEnd.h"

namespace korven::book {

namespace {

constexpr std::uint16_t BEEP_DIVISOR = 0x1050;
constexpr std::uint32_t BEEP_TICKS = 5;
constexpr std::uint32_t TICK_WRAP = 0x10000;
constexpr std::uint32_t LOW_TICK_MASK = 0xFFFF;
constexpr int PROGRAM_END_CODE = 0;

// The warning tone and the key wait of the input layer, as the fatal
// message needs them before that layer is set up.
void beepAndWaitForKey(platform::Platform& platform) {
  platform.speakerOn(BEEP_DIVISOR);
  const std::uint32_t start = platform.tickCount() & LOW_TICK_MASK;
  for (;;) {
    std::uint32_t now = platform.tickCount() & LOW_TICK_MASK;
    if (now < start) now += TICK_WRAP;
    if (now >= start + BEEP_TICKS) break;
    platform.idle(machine::WaitKind::delay);
  }
  platform.speakerOff();
  platform.readKeyboard();
}

}  // namespace

void showFatalMessage(platform::Platform& platform, std::string_view message) {
  platform.displayString(message);
  platform.displayString(FATAL_MESSAGE_SUFFIX);
  beepAndWaitForKey(platform);
}

void endWithFatalMessage(platform::Platform& platform, std::string_view message) {
  showFatalMessage(platform, message);
  throw ProgramEnd{PROGRAM_END_CODE};
}

}  // namespace korven::book
