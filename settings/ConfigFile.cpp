#include "settings/ConfigFile.h"

#include <algorithm>

#include "format/FormatterState.h"

namespace korven::settings {
namespace {

constexpr std::size_t OFFSET_LEFT_MARGIN = 0;
constexpr std::size_t OFFSET_RIGHT_MARGIN = 1;
constexpr std::size_t OFFSET_SCROLL_SPEED = 2;
constexpr std::size_t OFFSET_NOTE_MODE = 4;
constexpr std::size_t OFFSET_COLOURS = 5;
constexpr std::size_t RGB_BYTES = 3;

constexpr std::uint16_t MAX_SCROLL_SPEED = 9;
constexpr std::uint8_t DAC_INTENSITY_MASK = 0x3F;

class OpenFile {
 public:
  OpenFile(platform::Platform& platform, std::uint16_t handle) : platform_(platform), handle_(handle) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (open_) platform_.closeFile(handle_);
  }
  std::uint16_t handle() const { return handle_; }
  bool close() {
    open_ = false;
    return platform_.closeFile(handle_).ok;
  }

 private:
  platform::Platform& platform_;
  std::uint16_t handle_;
  bool open_ = true;
};

bool writeAll(platform::Platform& platform, std::uint16_t handle, std::span<const std::uint8_t> bytes) {
  const platform::DosResult result = platform.writeFile(handle, bytes);
  return result.ok && result.value == bytes.size();
}

// Writes the settings and every bookmark into an open file.
bool writeRecords(platform::Platform& platform, std::uint16_t handle, const Settings& settings,
                  const settings::BookmarkStore& bookmarks) {
  std::array<std::uint8_t, SETTINGS_RECORD_BYTES> record{};
  record[0] = RECORD_SETTINGS;
  const SettingsBody body = encodeSettings(settings);
  std::copy(body.begin(), body.end(), record.begin() + 1);
  if (!writeAll(platform, handle, record)) return false;
  const std::uint8_t bookmarkType = RECORD_BOOKMARK;
  for (std::size_t offset = 0; offset < bookmarks.fill;) {
    const std::size_t size = settings::bookmarkEntrySize(bookmarks, offset);
    if (!writeAll(platform, handle, {&bookmarkType, 1})) return false;
    if (!writeAll(platform, handle, std::span(bookmarks.bytes).subspan(offset, size))) return false;
    offset += size;
  }
  return true;
}

enum class RecordEnd { more, endOfFile, readError };

// Reads one bookmark record's body into the store. A record that does not
// fit, or whose label is longer than any label can be, ends the loading.
RecordEnd readBookmark(platform::Platform& platform, std::uint16_t handle, settings::BookmarkStore& bookmarks) {
  if (bookmarks.freeBytes() < BOOKMARK_HEADER_BYTES) return RecordEnd::endOfFile;
  auto header = std::span(bookmarks.bytes).subspan(bookmarks.fill, BOOKMARK_HEADER_BYTES);
  // A header cut short by the end of the file is taken as read, with no label.
  header[BOOKMARK_LABEL_LENGTH_BYTE] = 0;
  if (!platform.readFile(handle, header).ok) return RecordEnd::readError;
  const std::size_t labelLength = header[BOOKMARK_LABEL_LENGTH_BYTE];
  if (labelLength > MAX_BOOKMARK_LABEL || bookmarks.freeBytes() < BOOKMARK_HEADER_BYTES + labelLength)
    return RecordEnd::endOfFile;
  auto label = std::span(bookmarks.bytes).subspan(bookmarks.fill + BOOKMARK_HEADER_BYTES, labelLength);
  if (!platform.readFile(handle, label).ok) return RecordEnd::readError;
  bookmarks.fill += BOOKMARK_HEADER_BYTES + labelLength;
  ++bookmarks.count;
  return RecordEnd::more;
}

RecordEnd readSettings(platform::Platform& platform, std::uint16_t handle, Settings& settings,
                       std::uint16_t& speedMarker) {
  // A body cut short by the end of the file keeps what it does not reach.
  SettingsBody body = encodeSettings(settings);
  if (!platform.readFile(handle, body).ok) return RecordEnd::readError;
  decodeSettings(body, settings);
  speedMarker = settings.scrollSpeed;
  return RecordEnd::more;
}

}  // namespace

SettingsBody encodeSettings(const Settings& settings) {
  SettingsBody body{};
  body[OFFSET_LEFT_MARGIN] = settings.leftMargin;
  body[OFFSET_RIGHT_MARGIN] = settings.rightMargin;
  body[OFFSET_SCROLL_SPEED] = static_cast<std::uint8_t>(settings.scrollSpeed & 0xFF);
  body[OFFSET_SCROLL_SPEED + 1] = static_cast<std::uint8_t>(settings.scrollSpeed >> 8);
  body[OFFSET_NOTE_MODE] = settings.noteMode;
  for (std::size_t i = 0; i < settings.colours.size(); ++i) {
    body[OFFSET_COLOURS + RGB_BYTES * i] = settings.colours[i].red;
    body[OFFSET_COLOURS + RGB_BYTES * i + 1] = settings.colours[i].green;
    body[OFFSET_COLOURS + RGB_BYTES * i + 2] = settings.colours[i].blue;
  }
  return body;
}

void decodeSettings(const SettingsBody& body, Settings& settings) {
  if (body[OFFSET_LEFT_MARGIN] <= format::MAX_MARGIN) settings.leftMargin = body[OFFSET_LEFT_MARGIN];
  if (body[OFFSET_RIGHT_MARGIN] <= format::MAX_MARGIN) settings.rightMargin = body[OFFSET_RIGHT_MARGIN];
  const auto speed = static_cast<std::uint16_t>(body[OFFSET_SCROLL_SPEED] | body[OFFSET_SCROLL_SPEED + 1] << 8);
  if (speed <= MAX_SCROLL_SPEED) settings.scrollSpeed = speed;
  if (body[OFFSET_NOTE_MODE] <= format::NOTES_INLINE) settings.noteMode = body[OFFSET_NOTE_MODE];
  for (std::size_t i = 0; i < settings.colours.size(); ++i) {
    settings.colours[i] =
        platform::Rgb6{static_cast<std::uint8_t>(body[OFFSET_COLOURS + RGB_BYTES * i] & DAC_INTENSITY_MASK),
                       static_cast<std::uint8_t>(body[OFFSET_COLOURS + RGB_BYTES * i + 1] & DAC_INTENSITY_MASK),
                       static_cast<std::uint8_t>(body[OFFSET_COLOURS + RGB_BYTES * i + 2] & DAC_INTENSITY_MASK)};
  }
}

void findConfigFile(platform::Platform& platform, ConfigFile& file) {
  const platform::DosResult result = platform.getFileAttributes(CONFIG_FILE_NAME);
  file.present = result.ok;
  file.attributes = result.ok ? static_cast<std::uint16_t>(result.value & ~platform::ATTRIBUTE_ARCHIVE) : 0;
}

bool readConfigFile(platform::Platform& platform, ConfigFile& file, Settings& settings,
                    settings::BookmarkStore& bookmarks, std::uint16_t& speedMarker) {
  if (file.loaded) return true;
  bookmarks.clear();
  if (!file.present) {
    file.loaded = true;
    return true;
  }
  const platform::DosResult opened = platform.openFile(CONFIG_FILE_NAME, platform::FileAccess::readOnly);
  if (!opened.ok) return false;
  OpenFile config(platform, opened.value);
  for (;;) {
    std::uint8_t type = 0;
    const platform::DosResult read = platform.readFile(config.handle(), {&type, 1});
    if (!read.ok) return false;
    if (read.value == 0) break;
    RecordEnd end = RecordEnd::more;
    if (type == RECORD_BOOKMARK) end = readBookmark(platform, config.handle(), bookmarks);
    if (type == RECORD_SETTINGS) end = readSettings(platform, config.handle(), settings, speedMarker);
    if (end == RecordEnd::readError) return false;
    if (end == RecordEnd::endOfFile) break;
  }
  file.loaded = true;
  return true;
}

bool writeConfigFile(platform::Platform& platform, ConfigFile& file, const Settings& settings,
                     const settings::BookmarkStore& bookmarks) {
  if (file.present && file.attributes != 0) return false;
  platform.setFailCriticalErrors(true);
  bool written = false;
  const platform::DosResult created = platform.createFile(CONFIG_WORK_FILE_NAME);
  if (created.ok) {
    OpenFile work(platform, created.value);
    written = writeRecords(platform, work.handle(), settings, bookmarks);
    written = work.close() && written;
    written = written && platform.renameFile(CONFIG_WORK_FILE_NAME, CONFIG_FILE_NAME).ok;
    if (!written) platform.deleteFile(CONFIG_WORK_FILE_NAME);
  }
  platform.setFailCriticalErrors(false);
  if (!written) return false;
  file.present = true;
  file.attributes = 0;
  file.loaded = true;
  return true;
}

}  // namespace korven::settings
