#include "book/BookLoader.h"

#include <algorithm>
#include <array>

#include "book/FatalMessage.h"
#include "book/Fragments.h"
#include "book/LengthCodes.h"
#include "book/LittleEndian.h"
#include "book/LoadScratch.h"
#include "book/PictureDecoder.h"
#include "book/PieceReader.h"
#include "book/RawText.h"
#include "book/ScreenFont.h"
#include "book/WordExpansion.h"

namespace korven::book {

namespace {

constexpr std::size_t SIZE_FIELD_BYTES = 2;
constexpr std::size_t NUMBER_BYTES = 4;

// The tables between the font patch and the length codes.
constexpr std::size_t CLASS_COUNT_AT = 0;
constexpr std::size_t CLASS_BASE_AT = CLASS_COUNT_AT + SIZE_FIELD_BYTES;
constexpr std::size_t ENTRY_COUNT_AT = CLASS_BASE_AT + NUMBER_BYTES * CLASS_COUNT;
constexpr std::size_t LENGTH_CODE_BYTES_AT = ENTRY_COUNT_AT + SIZE_FIELD_BYTES;
constexpr std::size_t CHECKPOINTS_AT = LENGTH_CODE_BYTES_AT + SIZE_FIELD_BYTES;
constexpr std::size_t SECTION_STARTS_AT = CHECKPOINTS_AT + CHECKPOINT_BYTES * SECTION_COUNT;
constexpr std::size_t TABLES_BYTES = SECTION_STARTS_AT + NUMBER_BYTES * SECTION_STARTS;

// Within a checkpoint record.
constexpr std::size_t BYTE_BITS_LEFT_AT = 4;
constexpr std::size_t ONCE_COUNT_AT = 5;

// The two size fields before the fragment section.
constexpr std::size_t PACKED_TEXT_BYTES_AT = 0;
constexpr std::size_t FRAGMENT_BYTES_AT = 2;
constexpr std::size_t LEXICON_SIZES_BYTES = 4;

// The PictureFile's header and code table.
constexpr std::size_t PICTURE_WIDTH_AT = 0;
constexpr std::size_t PICTURE_ROW_FIELD_AT = 2;
constexpr std::size_t RUN_MASK_AT = PICTURE_CODES;

Checkpoint readCheckpoint(std::span<const std::uint8_t> record) {
  return {readLittle32(record, 0), record[BYTE_BITS_LEFT_AT], readLittle16(record, ONCE_COUNT_AT)};
}

// Whether the lexicon ends with the one-byte end-of-book word, in the
// once-only class, and has it nowhere else.
bool endsWithEndOfBookWord(const Book& book) {
  const std::uint32_t last = book.entryCount - 1;
  if (book.entryCount < 2 || book.classBase[ONCE_CLASS] > last) return false;
  const auto isEndOfBook = [&](WordNumber w) {
    const auto bytes = book.wordBytes(w);
    return bytes.size() == 1 && bytes[0] == CODE_END_OF_BOOK;
  };
  for (WordNumber w = 1; w < last; ++w) {
    if (isEndOfBook(w)) return false;
  }
  return isEndOfBook(last);
}

}  // namespace

BookLoader::BookLoader(platform::Platform& platform, Book& book)
    : platform_(platform), book_(book), scratch_(std::make_unique<LoadScratch>()) {}

BookLoader::~BookLoader() { closeBookFile(); }

void BookLoader::closeBookFile() {
  if (!bookOpen_) return;
  platform_.closeFile(bookHandle_);
  bookOpen_ = false;
}

void BookLoader::refuseBook() {
  closeBookFile();
  endWithFatalMessage(platform_, ERROR_READING_BOOK_FILE);
}

// A read that returns fewer bytes than asked is not an error: the rest of
// the buffer keeps what it held.
std::size_t BookLoader::readBookBytes(std::span<std::uint8_t> bytes) {
  const platform::DosResult result = platform_.readFile(bookHandle_, bytes);
  if (!result.ok) refuseBook();
  return result.value;
}

std::size_t BookLoader::readBookInPieces(std::span<std::uint8_t> bytes) {
  const auto got = readInPieces(platform_, bookHandle_, bytes);
  if (!got) refuseBook();
  return *got;
}

void BookLoader::openBookAndBuildFont() {
  const platform::DosResult opened = platform_.openFile(BOOK_FILE_NAME, platform::FileAccess::readOnly);
  if (!opened.ok) endWithFatalMessage(platform_, CANNOT_OPEN_BOOK_FILE);
  bookHandle_ = opened.value;
  bookOpen_ = true;

  std::array<std::uint8_t, SIZE_FIELD_BYTES> sizeField{};
  readBookBytes(sizeField);
  const std::size_t patchSize = readLittle16(sizeField, 0);
  const std::size_t packedLength = readBookBytes(std::span(scratch_->section).first(patchSize));
  buildScreenFont(platform_, book_.font, std::span(scratch_->section).first(packedLength));
}

void BookLoader::loadPicture() {
  book_.hasPicture = false;
  const platform::DosResult opened = platform_.openFile(PICTURE_FILE_NAME, platform::FileAccess::readOnly);
  if (!opened.ok) return;
  const std::uint16_t handle = opened.value;
  std::array<std::uint8_t, PICTURE_HEADER_BYTES> header{};
  std::array<std::uint8_t, PICTURE_TABLE_BYTES> table{};
  const std::span<std::uint8_t> packed = std::span(scratch_->section).first(PICTURE_DATA_SIZE);
  const bool read = readInPieces(platform_, handle, header) && readInPieces(platform_, handle, table) &&
                    readInPieces(platform_, handle, packed);
  platform_.closeFile(handle);
  if (!read) refuseBook();

  PictureHeader& picture = book_.picture;
  picture.width = readLittle16(header, PICTURE_WIDTH_AT);
  picture.rowField = readLittle16(header, PICTURE_ROW_FIELD_AT);
  std::copy_n(table.begin(), PICTURE_CODES, picture.codeValues.begin());
  picture.runMask = readLittle32(table, RUN_MASK_AT);
  const auto top = decodePicture(picture, packed, book_.pictureStore);
  book_.hasPicture = top.has_value();
  book_.pictureTop = top.value_or(0);
}

void BookLoader::loadLexicon() {
  std::array<std::uint8_t, TABLES_BYTES> tables{};
  readBookBytes(tables);
  if (readLittle16(tables, CLASS_COUNT_AT) > CLASS_COUNT) refuseBook();
  for (int c = 0; c < CLASS_COUNT; ++c) book_.classBase[c] = readLittle32(tables, CLASS_BASE_AT + NUMBER_BYTES * c);
  const std::uint32_t entryCount = readLittle16(tables, ENTRY_COUNT_AT);
  if (entryCount > WORD_END_TABLE_CAPACITY) refuseBook();
  book_.entryCount = entryCount;
  book_.classBase[CLASS_COUNT] = entryCount;
  for (int s = 0; s < SECTION_COUNT; ++s) {
    book_.sections.checkpoints[s] = readCheckpoint(std::span(tables).subspan(CHECKPOINTS_AT + CHECKPOINT_BYTES * s));
  }
  for (int s = 0; s < SECTION_STARTS; ++s) {
    book_.sections.sectionStart[s] = readLittle32(tables, SECTION_STARTS_AT + NUMBER_BYTES * s);
  }

  LoadScratch& scratch = *scratch_;
  const std::span<const std::uint32_t> rawOffset = std::span(scratch.rawOffset).first(entryCount);
  const std::size_t lengthCodeBytes = readLittle16(tables, LENGTH_CODE_BYTES_AT);
  readBookInPieces(std::span(scratch.section).first(lengthCodeBytes));
  const std::uint32_t rawLength =
      decodeLengthCodes(std::span(scratch.section).first(lengthCodeBytes), entryCount, scratch.rawOffset);
  if (rawLength > RAW_TEXT_CAPACITY) refuseBook();

  std::array<std::uint8_t, LEXICON_SIZES_BYTES> sizes{};
  readBookBytes(sizes);
  const std::size_t packedTextBytes = readLittle16(sizes, PACKED_TEXT_BYTES_AT);
  const std::size_t fragmentBytes = readLittle16(sizes, FRAGMENT_BYTES_AT);
  readBookBytes(std::span(scratch.section).first(fragmentBytes));
  scratch.fragments = decodeFragments(std::span(scratch.section).first(fragmentBytes));
  readBookInPieces(std::span(scratch.section).first(packedTextBytes));
  decodeRawText(std::span(scratch.section).first(packedTextBytes), scratch.fragments, scratch.rawText);
  closeBookFile();

  if (!expandWords(scratch.rawText, rawOffset, book_.classBase, book_.wordTextStore, book_.wordEnd)) refuseBook();
  if (!endsWithEndOfBookWord(book_)) refuseBook();
}

void BookLoader::loadTokenStream() {
  const platform::DosResult opened = platform_.openFile(TOKEN_FILE_NAME, platform::FileAccess::readOnly);
  if (!opened.ok) endWithFatalMessage(platform_, CANNOT_OPEN_TOKEN_FILE);
  const std::uint16_t handle = opened.value;
  std::size_t loaded = 0;
  for (;;) {
    const std::size_t asked = std::min(READ_PIECE, STREAM_CAPACITY - loaded);
    if (asked == 0) {
      // The store is full: one more byte in the file is more than it holds.
      std::array<std::uint8_t, 1> probe{};
      const platform::DosResult more = platform_.readFile(handle, probe);
      if (more.ok && more.value > 0) {
        platform_.closeFile(handle);
        endWithFatalMessage(platform_, ERROR_READING_TOKEN_FILE);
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
}

void loadBook(platform::Platform& platform, Book& book) {
  BookLoader loader(platform, book);
  loader.openBookAndBuildFont();
  loader.loadPicture();
  loader.loadLexicon();
  loader.loadTokenStream();
}

}  // namespace korven::book
