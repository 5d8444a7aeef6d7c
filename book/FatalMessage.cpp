#include "book/FatalMessage.h"

#include "ui/platform/Delay.h"

namespace korven::book {

void showFatalMessage(platform::Platform& platform, std::string_view message) {
  platform.displayString(message);
  platform.displayString(FATAL_MESSAGE_SUFFIX);
  platform::beep(platform);
  // Any key goes on; so does the end of the run, which the caller sees.
  platform.readKeyboard();
}

void endWithFatalMessage(platform::Platform& platform, std::string_view message) {
  platform.reportFailure(message);
  showFatalMessage(platform, message);
  platform.terminate(EXIT_BOOK_UNREADABLE);
}

}  // namespace korven::book
