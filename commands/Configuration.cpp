/*
 * Moves settings and bookmarks between the reader and the configuration file, with one shared
 * message for a failed read or write.
 */
#include "commands/Configuration.h"

#include "commands/Reader.h"
#include "settings/ConfigFile.h"
#include "ui/MessageBox.h"

namespace korven::commands {
namespace {

constexpr ui::MessageRecord CONFIG_FAILURE =
    ui::makeMessage("Cannot access configuration file KORVEN.CNF; press any key");
constexpr int MESSAGE_ROW = 1;
constexpr int MESSAGE_COLUMN = 1;

// Returns false so that both callers can show the message and report the failure in one statement.
bool reportFailure(Reader& reader) {
  ui::showMessage(reader.dialog, reader.drawingPage(), reader.input, MESSAGE_ROW, MESSAGE_COLUMN, CONFIG_FAILURE,
                  ui::MessageBeep::yes, ui::MessageClose::onKey);
  return false;
}

}  // namespace

bool loadConfiguration(Reader& reader) {
  if (readConfigFile(reader.platform, reader.configFile, reader.settings, reader.bookmarks,
                     reader.inputState.speedMarker))
    return true;
  return reportFailure(reader);
}

bool saveConfiguration(Reader& reader) {
  const format::FormatterState& state = reader.formatter.state();
  // The formatter holds the margins and note mode in force, so they are copied into the settings
  // before writing; they stay there even if the write fails.
  reader.settings.leftMargin = state.leftMargin;
  reader.settings.rightMargin = state.rightMargin;
  reader.settings.noteMode = state.noteMode;
  if (writeConfigFile(reader.platform, reader.configFile, reader.settings, reader.bookmarks)) return true;
  return reportFailure(reader);
}

}  // namespace korven::commands
