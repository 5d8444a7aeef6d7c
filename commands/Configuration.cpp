/*
 * Moves the reader's settings and bookmarks between memory and KORVEN.CNF. Loading fills the
 * view's settings, bookmarks and speed marker directly, while saving first collects the values
 * that live in the formatter. Both entry points return false only after the failure box has waited
 * for its key, so a caller need not report it again.
 */
#include "commands/Configuration.h"

#include <utility>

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

void tell(const ui::DialogContext& dialogs, const ui::MessageRecord& message) {
  ui::showMessage(dialogs.dialog, dialogs.page, dialogs.input, MESSAGE_ROW, MESSAGE_COLUMN, message,
                  ui::MessageBeep::yes, ui::MessageClose::onKey);
}

// The fixed false lets a caller report and fail in one return statement.
bool reportFailure(const ui::DialogContext& dialogs) {
  tell(dialogs, CONFIG_FAILURE);
  return false;
}

}  // namespace

bool loadConfiguration(const ConfigurationView& configuration) {
  // The result is held until the dropped flag has been taken and cleared, so a failed read leaves
  // no stale warning for a later load.
  const bool read = readConfigFile(configuration.dialogs.platform, configuration.configFile, configuration.settings,
                                   configuration.bookmarks, configuration.speedMarker);
  // Told once, and not beside a failure, whose message says more.
  const bool dropped = std::exchange(configuration.configFile.bookmarksDropped, false);
  if (!read) return reportFailure(configuration.dialogs);
  // Only a warning: the load still counts as successful.
  if (dropped) tell(configuration.dialogs, BOOKMARKS_DROPPED);
  return true;
}

bool saveConfiguration(const ConfigurationView& configuration) {
  const format::FormatterState& state = configuration.formatter;
  settings::Settings& settings = configuration.settings;
  // The formatter holds the margins and note mode in force, so they are copied before the write.
  // They stay in the settings even when the write fails.
  settings.leftMargin = state.leftMargin;
  settings.rightMargin = state.rightMargin;
  settings.noteMode = format::storedNoteMode(state.noteMode);
  if (writeConfigFile(configuration.dialogs.platform, configuration.configFile, settings, configuration.bookmarks))
    return true;
  return reportFailure(configuration.dialogs);
}

}  // namespace korven::commands
