#include "commands/Commands.h"
#include "commands/Reader.h"
#include "settings/ColoursPanel.h"

namespace korven::commands {

// Colours act through the DAC on the whole screen at once: the page needs
// no new layout, accepted or not.
HandlerResult coloursCommand(Reader& reader, Key) {
  settings::editColours(reader.platform, reader.dialog, reader.drawingPage(), reader.input, reader.settings.colours,
                        reader.monochromeFlag);
  return HandlerResult::stay();
}

}  // namespace korven::commands
