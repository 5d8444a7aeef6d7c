#include "commands/Reader.h"

namespace korven::commands {

Reader::Reader(platform::Platform& platform)
    : platform(platform),
      decoder(book),
      formatter(book, decoder, platform.textMemory()),
      input(platform, inputState, settings.scrollSpeed),
      scroll(platform, input, inputState, settings.scrollSpeed, formatter) {}

ui::TextPage Reader::drawingPage() const { return ui::textPage(platform, formatter.state().drawingPage); }

PointerPage Reader::pointerPage() const { return pointerPageOf(formatter.state(), drawingPage()); }

}  // namespace korven::commands
