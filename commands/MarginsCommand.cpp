#include "commands/Commands.h"
#include "settings/MarginsBox.h"

namespace korven::commands {

// The page starts at the same text, laid out with the new margins: a page
// that began with a verse continuation line begins with the verse's line
// before it (its indent is known only from there), and one that began inside
// a note begins at the same byte.
HandlerResult marginsCommand(const ui::DialogContext& dialogs, format::Formatter& formatter) {
  const format::FormatterState& state = formatter.state();
  const std::optional<settings::Margins> margins = settings::editMargins(
      dialogs.dialog, dialogs.page, dialogs.input, settings::Margins{state.leftMargin, state.rightMargin});
  if (!margins) return dialogs.input.programEnded() ? HandlerResult::runEnded() : HandlerResult::stay();
  formatter.redrawWithMargins(margins->left, margins->right);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
