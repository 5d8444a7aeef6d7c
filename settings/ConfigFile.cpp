/*
 * Finds, reads and saves the configuration file, with the ConfigFile state carried between the
 * three steps. findConfigFile must run first, since reading and saving both depend on the presence
 * and attributes it records. Reading hands the bytes to parseConfigRecords; saving writes the
 * encoded records to a work file and commits that as the replacement.
 */
#include "settings/ConfigFile.h"

#include <algorithm>
#include <array>

#include "settings/WellFormedRecords.h"

namespace korven::settings {
namespace {

// The file is read in pieces up to what it can usefully hold.
constexpr std::size_t CONFIG_READ_PIECE = 4096;

// Owns an open handle and closes it on every way out of the scope, unless commit has taken it
// over.
class OpenFile {
 public:
  OpenFile(platform::Platform& platform, std::uint16_t handle) : platform_(platform), handle_(handle) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (open_) platform_.closeFile(handle_);
  }
  std::uint16_t handle() const { return handle_; }
  bool commit() {
    // Cleared before the commit, so the destructor does not close the handle again even if the
    // commit fails.
    open_ = false;
    return platform_.commitReplacement(handle_).ok;
  }

 private:
  platform::Platform& platform_;
  std::uint16_t handle_;
  bool open_ = true;
};

bool writeAll(platform::Platform& platform, std::uint16_t handle, std::span<const std::uint8_t> bytes) {
  const platform::DosResult result = platform.writeFile(handle, bytes);
  // DOS reports a full disk as a successful but short write, so the count must match too.
  return result.ok && result.value == bytes.size();
}

}  // namespace

void findConfigFile(platform::Platform& platform, ConfigFile& file) {
  const platform::DosResult result = platform.getFileAttributes(CONFIG_FILE_NAME);
  file.present = result.ok;
  // DOS sets the archive bit on any file written; left in, it would make writeConfigFile refuse an
  // ordinary file.
  file.attributes = result.ok ? static_cast<std::uint16_t>(result.value & ~platform::ATTRIBUTE_ARCHIVE) : 0;
}

bool readConfigFile(platform::Platform& platform, ConfigFile& file, Settings& settings,
                    settings::BookmarkStore& bookmarks, std::uint16_t& speedMarker) {
  // A failed read leaves `loaded` false, so a later call tries again.
  if (file.loaded) return true;
  bookmarks.clear();
  if (!file.present) {
    file.loaded = true;
    return true;
  }
  const platform::DosResult opened = platform.openFile(CONFIG_FILE_NAME, platform::FileAccess::readOnly);
  if (!opened.ok) return false;
  OpenFile config(platform, opened.value);
  std::array<std::uint8_t, CONFIG_FILE_CAPACITY> bytes{};
  std::size_t read = 0;
  bool failed = false;
  while (read < bytes.size()) {
    const std::size_t asked = std::min(CONFIG_READ_PIECE, bytes.size() - read);
    const platform::DosResult piece = platform.readFile(config.handle(), std::span(bytes).subspan(read, asked));
    failed = !piece.ok;
    if (failed) break;
    read += piece.value;
    // Fewer bytes than asked for means the end of the file.
    if (piece.value < asked) break;
  }
  // Records read before a failure stay in effect.
  file.bookmarksDropped =
      parseConfigRecords(std::span(bytes).first(read), settings, bookmarks, speedMarker).bookmarksDropped;
  if (failed) return false;
  file.loaded = true;
  return true;
}

bool writeConfigFile(platform::Platform& platform, ConfigFile& file, const Settings& settings,
                     const settings::BookmarkStore& bookmarks) {
  // Any attribute left besides archive, such as read-only, blocks the save.
  if (file.present && file.attributes != 0) return false;
  platform.setFailCriticalErrors(true);
  bool written = false;
  const platform::DosResult created = platform.createReplacement(
      CONFIG_FILE_NAME, CONFIG_WORK_FILE_NAME, platform::LinkedFileRule{CONFIG_FILE_CAPACITY, isCompleteConfigFile});
  if (created.ok) {
    OpenFile work(platform, created.value);
    // Commits only after a complete write. `work` leaves scope while critical errors are still set
    // to fail.
    written = writeAll(platform, work.handle(), encodeConfigRecords(settings, bookmarks)) && work.commit();
  }
  platform.setFailCriticalErrors(false);
  if (!written) return false;
  file.present = true;
  file.attributes = 0;
  file.loaded = true;
  return true;
}

}  // namespace korven::settings
