/*
 * Reads and edits the bookmark list in its packed byte form. Lookups by number go through
 * bookmarkOffset, which steps from entry to entry by the label length bytes, so those bytes, fill
 * and count must agree between calls. Each edit checks its room or its number first, then moves or
 * writes bytes and brings the totals into line. An offset found before a deletion or a change of
 * label length may no longer be the start of an entry.
 */
#include "settings/BookmarkStore.h"

#include <algorithm>

#include "book/LittleEndian.h"

namespace korven::settings {
namespace {

// Position takes bytes 0 to 3 and flags bytes 5 and 6; the label length in byte 11 closes the
// header. appendBookmark and bookmarkReference must use the same layout.
constexpr std::size_t OFFSET_POSITION = 0;
constexpr std::size_t OFFSET_REMAINING = 4;
constexpr std::size_t OFFSET_FLAGS = 5;
constexpr std::size_t OFFSET_NOTE_MODE = 7;
constexpr std::size_t OFFSET_LEFT_MARGIN = 8;
constexpr std::size_t OFFSET_RIGHT_MARGIN = 9;
constexpr std::size_t OFFSET_COLUMN = 10;
constexpr int BITS_PER_BYTE = 8;
constexpr std::uint32_t BYTE_MASK = 0xFF;

// Low byte first: 0x1234 with a count of 2 is stored as 34 12.
void writeLittle(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    bytes[at + i] = static_cast<std::uint8_t>((value >> (BITS_PER_BYTE * i)) & BYTE_MASK);
}

}  // namespace

bool isDecodableBookmark(std::span<const std::uint8_t, BOOKMARK_HEADER_BYTES> header,
                         std::span<const std::uint8_t> label) {
  const std::uint8_t left = header[OFFSET_LEFT_MARGIN];
  const std::uint8_t right = header[OFFSET_RIGHT_MARGIN];
  if (header[OFFSET_NOTE_MODE] > format::LAST_STORED_NOTE_MODE || left > format::MAX_MARGIN ||
      right > format::MAX_MARGIN)
    return false;
  // The column counts within the text between the margins: on 80 columns, margins of 12 and 12
  // leave 56, so 0 to 55 pass.
  if (header[OFFSET_COLUMN] >= SCREEN_COLUMNS - left - right) return false;
  return header[BOOKMARK_LABEL_LENGTH_BYTE] <= MAX_BOOKMARK_LABEL &&
         std::all_of(label.begin(), label.end(), ui::isEditableCharacter);
}

std::size_t bookmarkEntrySize(const BookmarkStore& store, std::size_t offset) {
  return BOOKMARK_HEADER_BYTES + store.bytes[offset + BOOKMARK_LABEL_LENGTH_BYTE];
}

std::size_t bookmarkOffset(const BookmarkStore& store, int number) {
  std::size_t offset = 0;
  // After labels of 5 and 3 characters, bookmark 3 starts at 17 + 15 = 32. The walk stops at fill,
  // so a number past the end gives an offset no entry starts at, and a number below 1 gives 0.
  for (int entry = 1; entry < number && offset < store.fill; ++entry) offset += bookmarkEntrySize(store, offset);
  return offset;
}

bool appendBookmark(BookmarkStore& store, const format::WordReference& word, std::span<const std::uint8_t> label) {
  // A label that is too long is cut to the maximum, not refused; only lack of room refuses the
  // bookmark, before a byte is written.
  const std::size_t length = std::min(label.size(), MAX_BOOKMARK_LABEL);
  if (BOOKMARK_HEADER_BYTES + length > store.freeBytes()) return false;
  const auto entry = std::span(store.bytes).subspan(store.fill, BOOKMARK_HEADER_BYTES + length);
  writeLittle(entry, OFFSET_POSITION, word.position, sizeof(word.position));
  entry[OFFSET_REMAINING] = word.remaining;
  writeLittle(entry, OFFSET_FLAGS, word.flags, sizeof(word.flags));
  entry[OFFSET_NOTE_MODE] = word.noteMode;
  entry[OFFSET_LEFT_MARGIN] = word.leftMargin;
  entry[OFFSET_RIGHT_MARGIN] = word.rightMargin;
  entry[OFFSET_COLUMN] = word.column;
  entry[BOOKMARK_LABEL_LENGTH_BYTE] = static_cast<std::uint8_t>(length);
  std::copy_n(label.begin(), length, entry.begin() + BOOKMARK_HEADER_BYTES);
  store.fill += entry.size();
  ++store.count;
  return true;
}

format::WordReference bookmarkReference(const BookmarkStore& store, int number) {
  const auto entry = std::span(store.bytes).subspan(bookmarkOffset(store, number), BOOKMARK_HEADER_BYTES);
  return format::WordReference{book::readLittle32(entry, OFFSET_POSITION),
                               entry[OFFSET_REMAINING],
                               book::readLittle16(entry, OFFSET_FLAGS),
                               entry[OFFSET_NOTE_MODE],
                               entry[OFFSET_LEFT_MARGIN],
                               entry[OFFSET_RIGHT_MARGIN],
                               entry[OFFSET_COLUMN]};
}

void deleteBookmark(BookmarkStore& store, int number) {
  if (number < 1 || number > store.count) return;
  const std::size_t offset = bookmarkOffset(store, number);
  const std::size_t size = bookmarkEntrySize(store, offset);
  // A forward copy suits the overlap, since the target lies below the source. With entries of 17,
  // 15 and 20 bytes, deleting the second moves 20 bytes from 32 to 17 and fill drops from 52 to
  // 37.
  std::copy(store.bytes.begin() + offset + size, store.bytes.begin() + store.fill, store.bytes.begin() + offset);
  store.fill -= size;
  --store.count;
}

bool replaceBookmarkLabel(BookmarkStore& store, int number, std::span<const std::uint8_t> label) {
  if (number < 1 || number > store.count) return false;
  const std::size_t length = std::min(label.size(), MAX_BOOKMARK_LABEL);
  const std::size_t offset = bookmarkOffset(store, number);
  const std::size_t oldLength = store.bytes[offset + BOOKMARK_LABEL_LENGTH_BYTE];
  // The lengths are unsigned, so they are compared before subtracting; a shorter label would
  // otherwise wrap to a huge difference.
  if (length > oldLength && length - oldLength > store.freeBytes()) return false;
  const auto labelStart = store.bytes.begin() + offset + BOOKMARK_HEADER_BYTES;
  const auto rest = labelStart + oldLength;
  const auto fillEnd = store.bytes.begin() + store.fill;
  if (length > oldLength) {
    // Growing copies from the end backwards, as a forward copy would overwrite bytes of the
    // following entries before they had been moved. Shrinking moves them down and copies forwards.
    std::copy_backward(rest, fillEnd, fillEnd + (length - oldLength));
  } else {
    std::copy(rest, fillEnd, labelStart + length);
  }
  std::copy_n(label.begin(), length, labelStart);
  store.bytes[offset + BOOKMARK_LABEL_LENGTH_BYTE] = static_cast<std::uint8_t>(length);
  store.fill = store.fill + length - oldLength;
  return true;
}

std::span<const std::uint8_t> BookmarkLabels::label(int number) const {
  const std::size_t offset = bookmarkOffset(store_, number);
  // A number past the end gives an empty label.
  if (offset >= store_.fill) return {};
  const std::size_t start = offset + BOOKMARK_HEADER_BYTES;
  if (start > store_.bytes.size()) return {};
  const std::size_t length = store_.bytes[offset + BOOKMARK_LABEL_LENGTH_BYTE];
  // The length is cut at the end of the array, whatever the length byte says. The result is a view
  // into the store, so a later edit can change what it shows.
  return std::span(store_.bytes).subspan(start, std::min(length, store_.bytes.size() - start));
}

}  // namespace korven::settings
