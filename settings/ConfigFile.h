// KORVEN.CNF: a sequence of records, each led by a type byte. A settings
// record (type 2) holds margins, scroll speed, note mode and the colours; a
// bookmark record (type 1) holds one bookmark as the BookmarkStore keeps it;
// any other byte is a record of its own with no body and is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "settings/BookmarkStore.h"
#include "settings/Settings.h"
#include "ui/platform/Platform.h"

namespace korven::settings {

inline constexpr char CONFIG_FILE_NAME[] = "KORVEN.CNF";
// The new settings are written here and put in place once every byte is out,
// so a failed save leaves the old file as it was.
inline constexpr char CONFIG_WORK_FILE_NAME[] = "KORVEN.NEW";

constexpr std::uint8_t RECORD_BOOKMARK = 1;
constexpr std::uint8_t RECORD_SETTINGS = 2;
constexpr std::size_t SETTINGS_BODY_BYTES = 29;
constexpr std::size_t SETTINGS_RECORD_BYTES = 1 + SETTINGS_BODY_BYTES;

struct ConfigFile {
  // The file's DOS attributes as found at start-up without the archive bit;
  // meaningless while `present` is false. 0 after every successful save.
  bool present = false;
  std::uint16_t attributes = 0;
  bool loaded = false;
};

using SettingsBody = std::array<std::uint8_t, SETTINGS_BODY_BYTES>;

SettingsBody encodeSettings(const Settings& settings);
// Fields outside their ranges (a damaged file) keep their defaults.
void decodeSettings(const SettingsBody& body, Settings& settings);

// Records the file's attributes, or that there is none.
void findConfigFile(platform::Platform& platform, ConfigFile& file);

// Both return false on a failure the user must be told of. A settings
// record read sets `speedMarker` to its scroll speed.
bool readConfigFile(platform::Platform& platform, ConfigFile& file, Settings& settings,
                    settings::BookmarkStore& bookmarks, std::uint16_t& speedMarker);
bool writeConfigFile(platform::Platform& platform, ConfigFile& file, const Settings& settings,
                     const settings::BookmarkStore& bookmarks);

}  // namespace korven::settings
