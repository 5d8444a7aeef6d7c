// KORVEN.CNF on disk: found and read once at start-up, written whole by a
// save. The records it holds are ConfigRecords.h's.
#pragma once

#include <cstdint>

#include "settings/BookmarkStore.h"
#include "settings/ConfigRecords.h"
#include "settings/Settings.h"
#include "ui/platform/Platform.h"

namespace korven::settings {

inline constexpr char CONFIG_FILE_NAME[] = "KORVEN.CNF";
// The new settings are written here, beside the file they replace, and put
// in its place once every byte is out, so a failed save leaves the old file
// as it was.
inline constexpr char CONFIG_WORK_FILE_NAME[] = "KORVEN.NEW";

struct ConfigFile {
  // The file's DOS attributes as found at start-up without the archive bit;
  // meaningless while `present` is false. 0 after every successful save.
  bool present = false;
  std::uint16_t attributes = 0;
  bool loaded = false;
  // The file held bookmarks the reading dropped (damaged, or beyond the
  // store), for the reader to tell once.
  bool bookmarksDropped = false;
};

// Records the file's attributes, or that there is none.
void findConfigFile(platform::Platform& platform, ConfigFile& file);

// Both return false on a failure the user must be told of. A settings
// record read sets `speedMarker` to its scroll speed. Where KORVEN.CNF is a
// symbolic link the save follows it, but replaces only a file the reader
// reads back completely (or none, or an empty one): anything else the link
// leads to stays as it is, and the save fails.
bool readConfigFile(platform::Platform& platform, ConfigFile& file, Settings& settings,
                    settings::BookmarkStore& bookmarks, std::uint16_t& speedMarker);
bool writeConfigFile(platform::Platform& platform, ConfigFile& file, const Settings& settings,
                     const settings::BookmarkStore& bookmarks);

}  // namespace korven::settings
