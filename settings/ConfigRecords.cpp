/*
 * Translates settings and bookmarks to and from the byte records of the configuration file. A
 * record is a type byte and a body: the settings body has fixed offsets, while a bookmark body is
 * a store entry unchanged, so its length follows from its own header. The parser passes one
 * shrinking span, `rest`, to the readers, and each takes its bytes off the front. Input that ends
 * early or holds values out of range is tolerated field by field.
 */
#include "settings/ConfigRecords.h"

#include <algorithm>

#include "format/FormatterState.h"

namespace korven::settings {
namespace {

constexpr std::size_t OFFSET_LEFT_MARGIN = 0;
constexpr std::size_t OFFSET_RIGHT_MARGIN = 1;
constexpr std::size_t OFFSET_SCROLL_SPEED = 2;
constexpr std::size_t OFFSET_NOTE_MODE = 4;
// Eight colours of three bytes follow, so the last one takes bytes 26 to 28.
constexpr std::size_t OFFSET_COLOURS = 5;
constexpr std::size_t RGB_BYTES = 3;
constexpr unsigned BYTE_BITS = 8;
constexpr unsigned LOW_BYTE = 0xFF;

// Copies what `from` holds of `to`'s size and zeroes the rest; returns how
// much was copied.
std::size_t copyAvailable(std::span<const std::uint8_t> from, std::span<std::uint8_t> to) {
  const std::size_t count = std::min(from.size(), to.size());
  std::copy_n(from.begin(), count, to.begin());
  std::fill(to.begin() + static_cast<std::ptrdiff_t>(count), to.end(), std::uint8_t{0});
  return count;
}

// Reads one bookmark record's body into the store; false when it ends the
// reading.
bool readBookmark(std::span<const std::uint8_t>& rest, BookmarkStore& bookmarks) {
  // The header is read straight into the free part of the store, so there must be room for it
  // first.
  if (bookmarks.freeBytes() < BOOKMARK_HEADER_BYTES) return false;
  const auto header = std::span(bookmarks.bytes).subspan(bookmarks.fill, BOOKMARK_HEADER_BYTES);
  // A header cut off by the end of the input is filled up with zeros; if the length byte is
  // missing, the label is empty.
  rest = rest.subspan(copyAvailable(rest, header));
  const std::size_t labelLength = header[BOOKMARK_LABEL_LENGTH_BYTE];
  // The length comes from the file, so it is checked before it sizes a span. On refusal `fill` has
  // not moved, and the header just copied stays outside the list.
  if (labelLength > MAX_BOOKMARK_LABEL || bookmarks.freeBytes() < BOOKMARK_HEADER_BYTES + labelLength) return false;
  const auto label = std::span(bookmarks.bytes).subspan(bookmarks.fill + BOOKMARK_HEADER_BYTES, labelLength);
  rest = rest.subspan(copyAvailable(rest, label));
  // Only now does the entry join the list. A label cut short is kept at its stated length, with
  // zeros at its end.
  bookmarks.fill += BOOKMARK_HEADER_BYTES + labelLength;
  ++bookmarks.count;
  return true;
}

void readSettings(std::span<const std::uint8_t>& rest, Settings& settings, std::uint16_t& speedMarker) {
  // The body starts out as the current settings, so a short record changes just what it contains:
  // with two bytes left, only the margins are replaced.
  SettingsBody body = encodeSettings(settings);
  const std::size_t count = std::min(rest.size(), body.size());
  std::copy_n(rest.begin(), count, body.begin());
  rest = rest.subspan(count);
  decodeSettings(body, settings);
  speedMarker = settings.scrollSpeed;
}

}  // namespace

SettingsBody encodeSettings(const Settings& settings) {
  SettingsBody body{};
  body[OFFSET_LEFT_MARGIN] = settings.leftMargin;
  body[OFFSET_RIGHT_MARGIN] = settings.rightMargin;
  // Low byte first: a speed of 291, 0x0123, is stored as 0x23, 0x01.
  body[OFFSET_SCROLL_SPEED] = static_cast<std::uint8_t>(settings.scrollSpeed & LOW_BYTE);
  body[OFFSET_SCROLL_SPEED + 1] = static_cast<std::uint8_t>(settings.scrollSpeed >> BYTE_BITS);
  body[OFFSET_NOTE_MODE] = settings.noteMode;
  for (std::size_t i = 0; i < settings.colours.size(); ++i) {
    body[OFFSET_COLOURS + RGB_BYTES * i] = settings.colours[i].red;
    body[OFFSET_COLOURS + RGB_BYTES * i + 1] = settings.colours[i].green;
    body[OFFSET_COLOURS + RGB_BYTES * i + 2] = settings.colours[i].blue;
  }
  return body;
}

// Each field is judged alone: a margin, speed or note mode out of range leaves the present value,
// and the others are still taken. Colours are not refused but masked to the bits the DAC uses.
void decodeSettings(const SettingsBody& body, Settings& settings) {
  if (body[OFFSET_LEFT_MARGIN] <= format::MAX_MARGIN) settings.leftMargin = body[OFFSET_LEFT_MARGIN];
  if (body[OFFSET_RIGHT_MARGIN] <= format::MAX_MARGIN) settings.rightMargin = body[OFFSET_RIGHT_MARGIN];
  const auto speed = static_cast<std::uint16_t>(body[OFFSET_SCROLL_SPEED] | body[OFFSET_SCROLL_SPEED + 1] << BYTE_BITS);
  if (speed <= SLOWEST_SCROLL_SPEED) settings.scrollSpeed = speed;
  if (body[OFFSET_NOTE_MODE] <= format::NOTES_INLINE) settings.noteMode = body[OFFSET_NOTE_MODE];
  for (std::size_t i = 0; i < settings.colours.size(); ++i) {
    settings.colours[i] = platform::Rgb6{
        static_cast<std::uint8_t>(body[OFFSET_COLOURS + RGB_BYTES * i] & platform::DAC_INTENSITY_MASK),
        static_cast<std::uint8_t>(body[OFFSET_COLOURS + RGB_BYTES * i + 1] & platform::DAC_INTENSITY_MASK),
        static_cast<std::uint8_t>(body[OFFSET_COLOURS + RGB_BYTES * i + 2] & platform::DAC_INTENSITY_MASK)};
  }
}

std::vector<std::uint8_t> encodeConfigRecords(const Settings& settings, const BookmarkStore& bookmarks) {
  // Each bookmark entry goes out behind its type byte.
  std::vector<std::uint8_t> bytes(SETTINGS_RECORD_BYTES + bookmarks.fill + static_cast<std::size_t>(bookmarks.count));
  // The settings record always comes first, followed by the bookmarks in list order.
  bytes[0] = RECORD_SETTINGS;
  const SettingsBody body = encodeSettings(settings);
  auto out = std::copy(body.begin(), body.end(), bytes.begin() + 1);
  // Walks by entry size. The buffer has one type byte per bookmark, so `count` must match the
  // entries within `fill`: two entries filling 40 bytes need 42.
  for (std::size_t offset = 0; offset < bookmarks.fill;) {
    const std::size_t size = bookmarkEntrySize(bookmarks, offset);
    *out++ = RECORD_BOOKMARK;
    out = std::copy_n(bookmarks.bytes.begin() + static_cast<std::ptrdiff_t>(offset), size, out);
    offset += size;
  }
  return bytes;
}

void parseConfigRecords(std::span<const std::uint8_t> bytes, Settings& settings, BookmarkStore& bookmarks,
                        std::uint16_t& speedMarker) {
  // The file's bookmarks replace the list and are not added to it.
  bookmarks.clear();
  std::span<const std::uint8_t> rest = bytes.first(std::min(bytes.size(), CONFIG_FILE_CAPACITY));
  while (!rest.empty()) {
    const std::uint8_t type = rest.front();
    // The type byte is consumed in every case, so the loop always advances. A byte of neither type
    // is passed over and the next one tried as a type.
    rest = rest.subspan(1);
    // A bookmark that cannot be stored ends the reading, as the start of the next record is then
    // not known; the records before it stay in effect.
    if (type == RECORD_BOOKMARK && !readBookmark(rest, bookmarks)) return;
    if (type == RECORD_SETTINGS) readSettings(rest, settings, speedMarker);
  }
}

}  // namespace korven::settings
