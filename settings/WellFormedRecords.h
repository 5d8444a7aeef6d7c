// The strict reading of KORVEN.CNF: records exactly as a save writes them,
// whole and with every field in its range. Loading trusts it to find where
// records begin again after damage; a save through a link trusts it to
// tell a file of the reader's own from a file of anyone else's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace korven::settings {

// The size of the record `bytes` begins with, when that record is whole and
// well-formed; nothing for a stray byte, a record cut short or a damaged one.
std::optional<std::size_t> wellFormedRecordSize(std::span<const std::uint8_t> bytes);

// Whether reading may go on at the start of `bytes` after damage: a
// well-formed record begins there, and the end of the bytes or another
// well-formed record follows it. A record that seems to begin inside another
// (a short label puts the next record's type byte where a note mode goes)
// rarely has a second one behind it.
bool beginsRecordsAgain(std::span<const std::uint8_t> bytes);

// Whether the bytes are a file the reader reads back completely: well-formed
// records from the first byte to the last, their bookmarks within the store.
bool isCompleteConfigFile(std::span<const std::uint8_t> bytes);

}  // namespace korven::settings
