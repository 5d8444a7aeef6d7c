#include "book/FatalMessage.h"

#include "common/ProgramEnd.h"
#include "ui/platform/Delay.h"

namespace korven::book {

namespace {

constexpr int PROGRAM_END_CODE = 0;

}  // namespace

void showFatalMessage(platform::Platform& platform, std::string_view message) {
  platform.displayString(message);
  platform.displayString(FATAL_MESSAGE_SUFFIX);
  platform::beep(platform);
  platform.readKeyboard();
}

void endWithFatalMessage(platform::Platform& platform, std::string_view message) {
  showFatalMessage(platform, message);
  throw ProgramEnd{PROGRAM_END_CODE};
}

}  // namespace korven::book
