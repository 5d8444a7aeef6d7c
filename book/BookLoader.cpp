/*
 * Fills one Book in phases that share a scratch area and one open book file. That file is read
 * strictly forward: the font patch in the first phase, the tables and lexicon in the third, which
 * begins where the first stopped, so the two cannot be swapped. The picture and token files are
 * opened and closed within their own phases.
 */
#include "book/BookLoader.h"

#include <algorithm>
#include <array>

#include "book/BookFields.h"
#include "book/FatalMessage.h"
#include "book/FixedDataFile.h"
#include "book/LittleEndian.h"
#include "book/LoadScratch.h"
#include "book/PictureDecoder.h"
#include "book/PieceReader.h"
#include "book/ScreenFont.h"

namespace korven::book {

namespace {

constexpr std::size_t SIZE_FIELD_BYTES = 2;

}  // namespace

BookLoader::BookLoader(platform::Platform& platform, Book& book)
    : platform_(platform), book_(book), scratch_(std::make_unique<LoadScratch>()) {}

BookLoader::~BookLoader() { closeBookFile(); }

// Does nothing when no book file is open, so refuseBook, the end of loadLexicon and the destructor
// can each call it without closing the handle twice.
void BookLoader::closeBookFile() {
  if (!bookOpen_) return;
  platform_.closeFile(bookHandle_);
  bookOpen_ = false;
}

bool BookLoader::refuseBook() {
  closeBookFile();
  endWithFatalMessage(platform_, ERROR_READING_BOOK_FILE);
  return false;
}

// A read that returns fewer bytes than asked is not an error: the rest of
// the buffer keeps what it held.
std::optional<std::size_t> BookLoader::readBookBytes(std::span<std::uint8_t> bytes) {
  const platform::DosResult result = platform_.readFile(bookHandle_, bytes);
  if (!result.ok) {
    refuseBook();
    return std::nullopt;
  }
  return result.value;
}

std::optional<std::size_t> BookLoader::readBookInPieces(std::span<std::uint8_t> bytes) {
  const auto got = readInPieces(platform_, bookHandle_, bytes);
  if (!got) refuseBook();
  return got;
}

bool BookLoader::loadFixedData() {
  const platform::DosResult opened = platform_.openFile(FIXED_DATA_FILE_NAME, platform::FileAccess::readOnly);
  if (!opened.ok) {
    // On failure value holds the DOS error code, on success the handle. Only a missing file
    // selects the built-in data; one that is there but cannot be opened is fatal.
    if (opened.value == platform::DOS_ERROR_FILE_NOT_FOUND) {
      book_.fixedData = builtInFixedData();
      return true;
    }
    closeBookFile();
    endWithFatalMessage(platform_, CANNOT_OPEN_FIXED_DATA_FILE);
    return false;
  }
  // One byte more than the largest file the layout allows, so that a longer
  // one is seen and refused.
  const std::span<std::uint8_t> file = std::span(scratch_->section).first(FIXED_DATA_MAX_BYTES + 1);
  const auto got = readInPieces(platform_, opened.value, file);
  platform_.closeFile(opened.value);
  if (got && parseFixedData(file.first(*got), book_.fixedData) == FixedDataFault::none) return true;
  closeBookFile();
  endWithFatalMessage(platform_, ERROR_READING_FIXED_DATA_FILE);
  return false;
}

bool BookLoader::openBookAndBuildFont() {
  const platform::DosResult opened = platform_.openFile(BOOK_FILE_NAME, platform::FileAccess::readOnly);
  if (!opened.ok) {
    endWithFatalMessage(platform_, CANNOT_OPEN_BOOK_FILE);
    return false;
  }
  bookHandle_ = opened.value;
  bookOpen_ = true;
  // The fixed data must come first, since buildScreenFont below takes its character table.
  if (!loadFixedData()) return false;

  std::array<std::uint8_t, SIZE_FIELD_BYTES> sizeField{};
  if (!readBookBytes(sizeField)) return false;
  // The field starts out as zeros, so an empty file gives a patch size of 0. Bytes 34h 12h give
  // 1234h, or 4660 bytes to read.
  const std::size_t patchSize = readLittle16(sizeField, 0);
  const auto packedLength = readBookBytes(std::span(scratch_->section).first(patchSize));
  if (!packedLength) return false;
  // Passes on the count actually read, not patchSize, so that a patch cut short does not bring
  // stale scratch bytes into the font.
  buildScreenFont(platform_, book_.font, std::span(scratch_->section).first(*packedLength), book_.fixedData.characters);
  return true;
}

bool BookLoader::loadPicture() {
  book_.hasPicture = false;
  const platform::DosResult opened = platform_.openFile(PICTURE_FILE_NAME, platform::FileAccess::readOnly);
  // Every failure to open counts as having no picture; only a failed read further down refuses the
  // book.
  if (!opened.ok) return true;
  const std::uint16_t handle = opened.value;
  std::array<std::uint8_t, PICTURE_FIELDS_BYTES> fields{};
  const std::span<std::uint8_t> header = std::span(fields).first(PICTURE_HEADER_BYTES);
  const std::span<std::uint8_t> table = std::span(fields).subspan(PICTURE_HEADER_BYTES);
  const std::span<std::uint8_t> packed = std::span(scratch_->section).first(PICTURE_DATA_SIZE);
  // Header and table lie back to back in fields, so their two counts added give the length of one
  // unbroken run. The table is not read once the header has failed.
  const auto headerRead = readInPieces(platform_, handle, header);
  const auto tableRead = headerRead ? readInPieces(platform_, handle, table) : std::nullopt;
  const bool read = tableRead && readInPieces(platform_, handle, packed);
  platform_.closeFile(handle);
  if (!read) return refuseBook();
  // A file that is not a picture leaves the book without one, as a missing
  // file does.
  readPictureFile(std::span(fields).first(*headerRead + *tableRead), packed, book_);
  return true;
}

bool BookLoader::accepted(BookFault fault) { return fault == BookFault::none || refuseBook(); }

// Each section is read into the scratch area and parsed before the next
// read replaces it.
bool BookLoader::loadLexicon() {
  // The parser carries state from one section to the next: each size is asked for only after the
  // section before it has been parsed, so this order must stay.
  BookFieldParser fields(book_, *scratch_);
  const std::span<std::uint8_t> section(scratch_->section);
  std::array<std::uint8_t, BOOK_TABLES_BYTES> tables{};
  if (!readBookBytes(tables) || !accepted(fields.parseTables(tables))) return false;

  const std::span<std::uint8_t> codes = section.first(fields.lengthCodeBytes());
  if (!readBookInPieces(codes) || !accepted(fields.parseLengthCodes(codes))) return false;

  std::array<std::uint8_t, LEXICON_SIZES_BYTES> sizes{};
  if (!readBookBytes(sizes)) return false;
  fields.parseLexiconSizes(sizes);
  const std::span<std::uint8_t> fragments = section.first(fields.fragmentBytes());
  if (!readBookBytes(fragments)) return false;
  fields.parseFragments(fragments);
  const std::span<std::uint8_t> packed = section.first(fields.packedTextBytes());
  if (!readBookInPieces(packed)) return false;
  // Nothing more is read from the book file. A fault in the packed text still goes through
  // refuseBook, whose own close then does nothing.
  closeBookFile();
  return accepted(fields.parsePackedText(packed));
}

bool BookLoader::loadTokenStream() {
  const platform::DosResult opened = platform_.openFile(TOKEN_FILE_NAME, platform::FileAccess::readOnly);
  if (!opened.ok) {
    endWithFatalMessage(platform_, CANNOT_OPEN_TOKEN_FILE);
    return false;
  }
  const std::uint16_t handle = opened.value;
  std::size_t loaded = 0;
  for (;;) {
    // Asks for a full piece or for what is left of the store. With pieces of 1000 and a store of
    // 2500 the requests would be 1000, 1000, 500 and then 0, which leads to the probe.
    const std::size_t asked = std::min(READ_PIECE, STREAM_CAPACITY - loaded);
    if (asked == 0) {
      // The store is full: one more byte in the file is more than it holds.
      std::array<std::uint8_t, 1> probe{};
      const platform::DosResult more = platform_.readFile(handle, probe);
      if (more.ok && more.value > 0) {
        platform_.closeFile(handle);
        endWithFatalMessage(platform_, ERROR_READING_TOKEN_FILE);
        return false;
      }
      break;
    }
    const platform::DosResult result = platform_.readFile(handle, std::span(book_.streamStore).subspan(loaded, asked));
    if (!result.ok) break;
    loaded += result.value;
    if (result.value < asked) break;
  }
  platform_.closeFile(handle);
  book_.streamBytes = loaded;
  return true;
}

bool loadBook(platform::Platform& platform, Book& book) {
  BookLoader loader(platform, book);
  return loader.openBookAndBuildFont() && loader.loadPicture() && loader.loadLexicon() && loader.loadTokenStream();
}

}  // namespace korven::book
