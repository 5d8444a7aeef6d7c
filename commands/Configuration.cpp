#include "commands/Configuration.h"

#include <utility>

#include "commands/Reader.h"
#include "settings/ConfigFile.h"
#include "ui/MessageBox.h"

namespace korven::commands {
namespace {

constexpr ui::MessageRecord CONFIG_FAILURE =
    ui::makeMessage("Cannot access configuration file KORVEN.CNF; press any key");
constexpr ui::MessageRecord BOOKMARKS_DROPPED =
    ui::makeMessage("Some bookmarks could not be read from KORVEN.CNF; press any key");
constexpr int MESSAGE_ROW = 1;
constexpr int MESSAGE_COLUMN = 1;

void tell(Reader& reader, const ui::MessageRecord& message) {
  ui::showMessage(reader.dialog, reader.drawingPage(), reader.input, MESSAGE_ROW, MESSAGE_COLUMN, message,
                  ui::MessageBeep::yes, ui::MessageClose::onKey);
}

bool reportFailure(Reader& reader) {
  tell(reader, CONFIG_FAILURE);
  return false;
}

}  // namespace

bool loadConfiguration(Reader& reader) {
  const bool read = readConfigFile(reader.platform, reader.configFile, reader.settings, reader.bookmarks,
                                   reader.inputState.speedMarker);
  // Told once, and not beside a failure, whose message says more.
  const bool dropped = std::exchange(reader.configFile.bookmarksDropped, false);
  if (!read) return reportFailure(reader);
  if (dropped) tell(reader, BOOKMARKS_DROPPED);
  return true;
}

bool saveConfiguration(Reader& reader) {
  const format::FormatterState& state = reader.formatter.state();
  reader.settings.leftMargin = state.leftMargin;
  reader.settings.rightMargin = state.rightMargin;
  reader.settings.noteMode = format::storedNoteMode(state.noteMode);
  if (writeConfigFile(reader.platform, reader.configFile, reader.settings, reader.bookmarks)) return true;
  return reportFailure(reader);
}

}  // namespace korven::commands
