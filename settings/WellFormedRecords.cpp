/*
 * Judges whether bytes hold whole, valid configuration records, changing nothing.
 * wellFormedRecordSize measures one record; the other two functions build on it, to find where
 * reading can resume after damage and to check a whole file.
 */
#include "settings/WellFormedRecords.h"

#include <algorithm>

#include "settings/BookmarkStore.h"
#include "settings/ConfigRecords.h"

namespace korven::settings {

std::optional<std::size_t> wellFormedRecordSize(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  const std::span<const std::uint8_t> body = bytes.subspan(1);
  if (bytes.front() == RECORD_SETTINGS) {
    if (body.size() < SETTINGS_BODY_BYTES) return std::nullopt;
    SettingsBody settings{};
    std::copy_n(body.begin(), settings.size(), settings.begin());
    if (!isWellFormedSettings(settings)) return std::nullopt;
    return SETTINGS_RECORD_BYTES;
  }
  // The header must be complete before its label length can be read.
  if (bytes.front() != RECORD_BOOKMARK || body.size() < BOOKMARK_HEADER_BYTES) return std::nullopt;
  const auto header = body.first<BOOKMARK_HEADER_BYTES>();
  const std::size_t labelLength = header[BOOKMARK_LABEL_LENGTH_BYTE];
  if (body.size() < BOOKMARK_HEADER_BYTES + labelLength) return std::nullopt;
  if (!isDecodableBookmark(header, body.subspan(BOOKMARK_HEADER_BYTES, labelLength))) return std::nullopt;
  return 1 + BOOKMARK_HEADER_BYTES + labelLength;
}

bool beginsRecordsAgain(std::span<const std::uint8_t> bytes) {
  const std::optional<std::size_t> size = wellFormedRecordSize(bytes);
  // One valid record could turn up by chance inside damaged bytes, so a second must follow it
  // unless it ends the data exactly.
  return size && (*size == bytes.size() || wellFormedRecordSize(bytes.subspan(*size)));
}

bool isCompleteConfigFile(std::span<const std::uint8_t> bytes) {
  // Reading stops at this size, so a longer file could not be read back whole.
  if (bytes.size() > CONFIG_FILE_CAPACITY) return false;
  std::size_t bookmarkBytes = 0;
  while (!bytes.empty()) {
    const std::optional<std::size_t> size = wellFormedRecordSize(bytes);
    if (!size) return false;
    // A bookmark record is its store entry behind the type byte.
    if (bytes.front() == RECORD_BOOKMARK) bookmarkBytes += *size - 1;
    bytes = bytes.subspan(*size);
  }
  // Records may each be valid and still be too many for the store together.
  return bookmarkBytes <= book::BOOKMARK_STORE_CAPACITY;
}

}  // namespace korven::settings
