/*
 * Turns settings and bookmarks into the bytes of the configuration file and back. Encoding writes
 * one settings record, then each bookmark entry behind a type byte. Parsing walks a shrinking
 * span, `rest`, from which readSettings and readBookmark each take what they used. After damage it
 * moves on byte by byte until beginsRecordsAgain finds a place to resume.
 */
#include "settings/ConfigRecords.h"

#include <algorithm>

#include "format/FormatterState.h"
#include "settings/WellFormedRecords.h"

namespace korven::settings {
namespace {

constexpr std::size_t OFFSET_LEFT_MARGIN = 0;
constexpr std::size_t OFFSET_RIGHT_MARGIN = 1;
constexpr std::size_t OFFSET_SCROLL_SPEED = 2;
constexpr std::size_t OFFSET_NOTE_MODE = 4;
// The colours fill the rest of the body: 5 + 8 x 3 = 29 bytes, which is SETTINGS_BODY_BYTES.
constexpr std::size_t OFFSET_COLOURS = 5;
constexpr std::size_t RGB_BYTES = 3;
constexpr unsigned BYTE_BITS = 8;
constexpr unsigned LOW_BYTE = 0xFF;

std::uint16_t speedOf(const SettingsBody& body) {
  // The low byte comes first: bytes 4, 0 give speed 4, while 0, 1 give 256, which isSpeed refuses.
  return static_cast<std::uint16_t>(body[OFFSET_SCROLL_SPEED] | body[OFFSET_SCROLL_SPEED + 1] << BYTE_BITS);
}
bool isMargin(std::uint8_t cells) { return cells <= format::MAX_MARGIN; }
bool isSpeed(std::uint16_t speed) { return speed <= SLOWEST_SCROLL_SPEED; }
bool isNoteMode(std::uint8_t mode) { return mode <= format::LAST_STORED_NOTE_MODE; }
bool isIntensity(std::uint8_t value) { return value <= platform::DAC_INTENSITY_MASK; }

enum class BookmarkRead { stored, damaged, noRoom };

// Reads one bookmark record's body, as far as `rest` holds it, into the
// store; `rest` moves past what was read.
BookmarkRead readBookmark(std::span<const std::uint8_t>& rest, BookmarkStore& bookmarks) {
  // Starts as zeros, so header bytes missing at the end of the file read as 0.
  std::array<std::uint8_t, BOOKMARK_HEADER_BYTES> header{};
  const std::size_t headerRead = std::min(rest.size(), header.size());
  std::copy_n(rest.begin(), headerRead, header.begin());
  const auto afterHeader = rest.subspan(headerRead);
  const auto label = afterHeader.first(std::min<std::size_t>(afterHeader.size(), header[BOOKMARK_LABEL_LENGTH_BYTE]));
  // Neither failure moves `rest` or touches the store, so the search after damage starts right
  // behind the type byte.
  if (!isDecodableBookmark(header, label)) return BookmarkRead::damaged;
  if (bookmarks.freeBytes() < header.size() + label.size()) return BookmarkRead::noRoom;
  // The stored length must be that of the label actually copied, or walking the store by entry
  // size would go astray. A length of 20 with only 12 bytes left is stored as 12.
  header[BOOKMARK_LABEL_LENGTH_BYTE] = static_cast<std::uint8_t>(label.size());
  const auto entry = bookmarks.bytes.begin() + static_cast<std::ptrdiff_t>(bookmarks.fill);
  // The inner copy puts the header in place and returns its end, where the label then goes.
  std::copy(label.begin(), label.end(), std::copy(header.begin(), header.end(), entry));
  bookmarks.fill += header.size() + label.size();
  ++bookmarks.count;
  rest = afterHeader.subspan(label.size());
  return BookmarkRead::stored;
}

void readSettings(std::span<const std::uint8_t>& rest, Settings& settings, std::uint16_t& speedMarker) {
  // Filled from the current settings first, so a record cut short changes only the fields its
  // bytes reach.
  SettingsBody body = encodeSettings(settings);
  const std::size_t count = std::min(rest.size(), body.size());
  std::copy_n(rest.begin(), count, body.begin());
  rest = rest.subspan(count);
  decodeSettings(body, settings);
  // Taken after decoding: if the record's speed is out of range, this is the speed already in
  // force.
  speedMarker = settings.scrollSpeed;
}

}  // namespace

SettingsBody encodeSettings(const Settings& settings) {
  SettingsBody body{};
  body[OFFSET_LEFT_MARGIN] = settings.leftMargin;
  body[OFFSET_RIGHT_MARGIN] = settings.rightMargin;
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

void decodeSettings(const SettingsBody& body, Settings& settings) {
  if (isMargin(body[OFFSET_LEFT_MARGIN])) settings.leftMargin = body[OFFSET_LEFT_MARGIN];
  if (isMargin(body[OFFSET_RIGHT_MARGIN])) settings.rightMargin = body[OFFSET_RIGHT_MARGIN];
  if (isSpeed(speedOf(body))) settings.scrollSpeed = speedOf(body);
  if (isNoteMode(body[OFFSET_NOTE_MODE])) settings.noteMode = body[OFFSET_NOTE_MODE];
  for (std::size_t i = 0; i < settings.colours.size(); ++i) {
    // Intensities are masked, not refused, so a colour byte always replaces the old one, less its
    // high bits.
    settings.colours[i] = platform::Rgb6{
        static_cast<std::uint8_t>(body[OFFSET_COLOURS + RGB_BYTES * i] & platform::DAC_INTENSITY_MASK),
        static_cast<std::uint8_t>(body[OFFSET_COLOURS + RGB_BYTES * i + 1] & platform::DAC_INTENSITY_MASK),
        static_cast<std::uint8_t>(body[OFFSET_COLOURS + RGB_BYTES * i + 2] & platform::DAC_INTENSITY_MASK)};
  }
}

// Stricter than decodeSettings: an intensity that would be masked there fails the record here.
bool isWellFormedSettings(const SettingsBody& body) {
  const auto colours = std::span(body).subspan(OFFSET_COLOURS);
  return isMargin(body[OFFSET_LEFT_MARGIN]) && isMargin(body[OFFSET_RIGHT_MARGIN]) && isSpeed(speedOf(body)) &&
         isNoteMode(body[OFFSET_NOTE_MODE]) && std::all_of(colours.begin(), colours.end(), isIntensity);
}

std::vector<std::uint8_t> encodeConfigRecords(const Settings& settings, const BookmarkStore& bookmarks) {
  // Each bookmark entry goes out behind its type byte.
  std::vector<std::uint8_t> bytes(SETTINGS_RECORD_BYTES + bookmarks.fill + static_cast<std::size_t>(bookmarks.count));
  bytes[0] = RECORD_SETTINGS;
  const SettingsBody body = encodeSettings(settings);
  auto out = std::copy(body.begin(), body.end(), bytes.begin() + 1);
  for (std::size_t offset = 0; offset < bookmarks.fill;) {
    const std::size_t size = bookmarkEntrySize(bookmarks, offset);
    *out++ = RECORD_BOOKMARK;
    out = std::copy_n(bookmarks.bytes.begin() + static_cast<std::ptrdiff_t>(offset), size, out);
    offset += size;
  }
  return bytes;
}

RecordsRead parseConfigRecords(std::span<const std::uint8_t> bytes, Settings& settings, BookmarkStore& bookmarks,
                               std::uint16_t& speedMarker) {
  bookmarks.clear();
  RecordsRead read;
  std::span<const std::uint8_t> rest = bytes.first(std::min(bytes.size(), CONFIG_FILE_CAPACITY));
  // Whether `rest` begins where a record was read to its end; after damage
  // or a stray byte only well-formed records are trusted to begin again, so
  // that no record is taken from the middle of another.
  bool inStep = true;
  // Every pass takes at least the type byte or one skipped byte, so the loop ends even on pure
  // damage.
  while (!rest.empty()) {
    const std::uint8_t type = rest.front();
    if (!inStep && !beginsRecordsAgain(rest)) {
      // A bookmark type byte where no records begin again is taken as a lost bookmark, though it
      // may be a stray 1.
      if (type == RECORD_BOOKMARK) read.bookmarksDropped = true;
      rest = rest.subspan(1);
      continue;
    }
    inStep = true;
    // In step, a record needs only its type byte to be tried, which lets one cut short at the end
    // still be read.
    rest = rest.subspan(1);
    if (type == RECORD_SETTINGS) {
      readSettings(rest, settings, speedMarker);
    } else if (type != RECORD_BOOKMARK) {
      inStep = false;
    } else if (const BookmarkRead bookmark = readBookmark(rest, bookmarks); bookmark != BookmarkRead::stored) {
      read.bookmarksDropped = true;
      // Ends the whole reading, so a settings record further on has no effect either.
      if (bookmark == BookmarkRead::noRoom) break;
      inStep = false;
    }
  }
  return read;
}

}  // namespace korven::settings
