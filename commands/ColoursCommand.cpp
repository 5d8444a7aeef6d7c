#include "commands/Commands.h"
#include "settings/ColoursPanel.h"

namespace korven::commands {

// Colours act through the DAC on the whole screen at once: the page needs
// no new layout, accepted or not.
HandlerResult coloursCommand(const ui::DialogContext& dialogs, settings::SettingsColours& colours, bool monochrome) {
  settings::editColours(dialogs.platform, dialogs.dialog, dialogs.page, dialogs.input, colours, monochrome);
  return HandlerResult::stay();
}

}  // namespace korven::commands
