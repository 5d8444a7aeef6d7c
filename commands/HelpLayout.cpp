#include "commands/HelpLayout.h"

#include <utility>

#include "commands/Reader.h"
#include "common/Version.h"

namespace korven::commands {
namespace {

constexpr int VERSION_ROW = 24;
constexpr int VERSION_COLUMN = 69;

}  // namespace

void swapDrawingPage(Reader& reader) {
  const int drawn = reader.formatter.state().drawingPage;
  reader.formatter.setDrawingPage(reader.helpPage);
  reader.helpPage = drawn;
}

void beginHelpLayout(Reader& reader) {
  const format::FormatterState& state = reader.formatter.state();
  reader.savedLeftMargin = state.leftMargin;
  reader.savedRightMargin = state.rightMargin;
  // The drawing page is swapped first so that the blanking of the new
  // margins falls on the help page, not on the screen in view.
  swapDrawingPage(reader);
  reader.formatter.applyMargins(0, 0);
}

void finishHelpPage(Reader& reader) {
  ui::putCharacters(reader.drawingPage(), VERSION_ROW, VERSION_COLUMN, VERSION_TEXT);
  swapDrawingPage(reader);
  reader.titleState = TitleState::reading;
}

void restoreReadingMargins(Reader& reader) {
  reader.formatter.applyMargins(reader.savedLeftMargin, reader.savedRightMargin);
}

void endHelpLayout(Reader& reader) {
  finishHelpPage(reader);
  restoreReadingMargins(reader);
}

std::optional<Key> showHelpPage(Reader& reader) {
  reader.platform.selectDisplayPage(reader.helpPage);
  const std::optional<Key> key = reader.input.waitInput();
  if (!key) return std::nullopt;
  reader.platform.selectDisplayPage(READING_PAGE);
  return key;
}

}  // namespace korven::commands
