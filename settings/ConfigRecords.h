// The records of KORVEN.CNF, each led by a type byte. A settings record
// (type 2) holds margins, scroll speed, note mode and the colours; a
// bookmark record (type 1) holds one bookmark as the BookmarkStore keeps it;
// any other byte is a record of its own with no body and is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "settings/BookmarkStore.h"
#include "settings/Settings.h"

namespace korven::settings {

constexpr std::uint8_t RECORD_BOOKMARK = 1;
constexpr std::uint8_t RECORD_SETTINGS = 2;
constexpr std::size_t SETTINGS_BODY_BYTES = 29;
constexpr std::size_t SETTINGS_RECORD_BYTES = 1 + SETTINGS_BODY_BYTES;
constexpr std::size_t LARGEST_BOOKMARK_RECORD = 1 + BOOKMARK_HEADER_BYTES + MAX_BOOKMARK_LABEL;
// The most a file can usefully hold: what a save writes with the bookmark
// store full of the shortest entries (each behind its type byte), and one
// record more. Bytes beyond it are never read, so a huge file costs no more
// than a full one.
constexpr std::size_t CONFIG_FILE_CAPACITY = SETTINGS_RECORD_BYTES + book::BOOKMARK_STORE_CAPACITY +
                                             book::BOOKMARK_STORE_CAPACITY / BOOKMARK_HEADER_BYTES +
                                             LARGEST_BOOKMARK_RECORD;

using SettingsBody = std::array<std::uint8_t, SETTINGS_BODY_BYTES>;

SettingsBody encodeSettings(const Settings& settings);
// Fields outside their ranges (a damaged file) keep their defaults.
void decodeSettings(const SettingsBody& body, Settings& settings);
// Whether every field lies in its range, as a save writes it.
bool isWellFormedSettings(const SettingsBody& body);

// The file a save writes: the settings, then every bookmark in list order.
std::vector<std::uint8_t> encodeConfigRecords(const Settings& settings, const BookmarkStore& bookmarks);

struct RecordsRead {
  // A bookmark record could not be decoded, or did not fit the store.
  bool bookmarksDropped = false;
};

// Reads the records of a file's bytes into the settings and an emptied
// bookmark store. A record cut short by the end of the bytes is taken as
// far as it goes: a header's missing bytes as 0, a label as far as it goes,
// the settings' missing bytes as they were. A bookmark record that cannot be
// decoded (isDecodableBookmark) is dropped alone: reading goes on at the
// next byte where well-formed records begin again (beginsRecordsAgain), as
// it does after a byte that is no record. A bookmark that does not fit the store ends the reading. A
// settings record sets `speedMarker` to its scroll speed.
RecordsRead parseConfigRecords(std::span<const std::uint8_t> bytes, Settings& settings, BookmarkStore& bookmarks,
                               std::uint16_t& speedMarker);

}  // namespace korven::settings
