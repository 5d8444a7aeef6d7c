#include "commands/Commands.h"
#include "commands/Reader.h"
#include "settings/MarginsBox.h"

namespace korven::commands {

// The page starts at the same text, laid out with the new margins: a page
// that began with a verse continuation line begins with the verse's line
// before it (its indent is known only from there), and one that began inside
// a note begins at the same byte.
HandlerResult marginsCommand(Reader& reader, Key) {
  const format::FormatterState& state = reader.formatter.state();
  const std::optional<settings::Margins> margins = settings::editMargins(
      reader.dialog, reader.drawingPage(), reader.input, settings::Margins{state.leftMargin, state.rightMargin});
  if (!margins) return reader.input.programEnded() ? HandlerResult::runEnded() : HandlerResult::stay();
  reader.formatter.redrawWithMargins(margins->left, margins->right);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
