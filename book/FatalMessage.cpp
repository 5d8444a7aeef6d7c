#include "book/FatalMessage.h"

#include "common/ProgramEnd.h"
#include "ui/Input.h"

namespace korven::book {

namespace {

constexpr int PROGRAM_END_CODE = 0;

}  // namespace

void showFatalMessage(platform::Platform& platform, std::string_view message) {
  platform.displayString(message);
  platform.displayString(FATAL_MESSAGE_SUFFIX);
  // The plain key read and the beep need none of the mouse state.
  ui::InputState inputState;
  std::uint16_t scrollSpeed = 0;
  ui::Input input(platform, inputState, scrollSpeed);
  input.beep();
  input.readKey();
}

void endWithFatalMessage(platform::Platform& platform, std::string_view message) {
  showFatalMessage(platform, message);
  throw ProgramEnd{PROGRAM_END_CODE};
}

}  // namespace korven::book
