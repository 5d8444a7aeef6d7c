/*
 * Turns the bytes of a compiled book into the class table, section table and word stores of a
 * Book. Sizes read in one piece say how long later pieces are, so the steps run in file order:
 * tables, length codes, lexicon sizes, fragments, packed text. Offsets, fragments and raw text
 * pass between the steps through the shared scratch, and the last step expands them into words.
 * parseBookFile drives the steps over a file held whole and stops at the first fault, which can
 * leave the Book partly filled.
 */
#include "book/BookFields.h"

#include <optional>

#include "book/Fragments.h"
#include "book/LengthCodes.h"
#include "book/LittleEndian.h"
#include "book/PieceCursor.h"
#include "book/RawText.h"
#include "book/WordExpansion.h"

namespace korven::book {

namespace {

constexpr std::size_t SIZE_FIELD_BYTES = 2;
constexpr std::size_t NUMBER_BYTES = 4;

// Within the tables between the font patch and the length codes.
constexpr std::size_t CLASS_COUNT_AT = 0;
constexpr std::size_t CLASS_BASE_AT = CLASS_COUNT_AT + SIZE_FIELD_BYTES;
constexpr std::size_t ENTRY_COUNT_AT = CLASS_BASE_AT + NUMBER_BYTES * CLASS_COUNT;
constexpr std::size_t LENGTH_CODE_BYTES_AT = ENTRY_COUNT_AT + SIZE_FIELD_BYTES;
constexpr std::size_t CHECKPOINTS_AT = LENGTH_CODE_BYTES_AT + SIZE_FIELD_BYTES;
constexpr std::size_t SECTION_STARTS_AT = CHECKPOINTS_AT + CHECKPOINT_BYTES * SECTION_COUNT;
// With 7 classes, 18 checkpoints and 19 section starts the offsets run 0, 2, 30, 32, 34, 160 and
// end at 236. A changed count fails here instead of shifting every later section.
static_assert(BOOK_TABLES_BYTES == SECTION_STARTS_AT + NUMBER_BYTES * SECTION_STARTS);

// Within a checkpoint record.
constexpr std::size_t BYTE_BITS_LEFT_AT = 4;
constexpr std::size_t ONCE_COUNT_AT = 5;

// Within the two size fields before the fragment section.
constexpr std::size_t PACKED_TEXT_BYTES_AT = 0;
// The sizes stand in the opposite order to their sections: the fragments come first in the file.
constexpr std::size_t FRAGMENT_BYTES_AT = 2;

Checkpoint readCheckpoint(std::span<const std::uint8_t> record) {
  return {readLittle32(record, 0), record[BYTE_BITS_LEFT_AT], readLittle16(record, ONCE_COUNT_AT)};
}

// Whether the lexicon ends with the one-byte end-of-book word, in the
// once-only class, and has it nowhere else.
bool endsWithEndOfBookWord(const Book& book) {
  const std::uint32_t last = book.entryCount - 1;
  // With no entries `last` has wrapped round, but the first test returns before it is used. A
  // once-only class that starts above `last` is empty.
  if (book.entryCount < 2 || book.classBase[ONCE_CLASS] > last) return false;
  const auto isEndOfBook = [&](WordNumber w) {
    const auto bytes = book.wordBytes(w);
    return bytes.size() == 1 && bytes[0] == CODE_END_OF_BOOK;
  };
  // Starts at 1 because wordBytes reads word 0 as the last word, so the end-of-book word would
  // seem to occur twice.
  for (WordNumber w = 1; w < last; ++w) {
    if (isEndOfBook(w)) return false;
  }
  return isEndOfBook(last);
}

}  // namespace

std::string_view describeBookFault(BookFault fault) {
  switch (fault) {
    case BookFault::none:
      return "no fault";
    case BookFault::tooManyClasses:
      return "more word classes than the class table holds";
    case BookFault::tooManyEntries:
      return "more entries than the word-end table holds";
    case BookFault::rawTextTooLong:
      return "raw text beyond its store";
    case BookFault::wordTextTooLong:
      return "word text beyond its store";
    case BookFault::noEndOfBookWord:
      return "the lexicon does not end with the one end-of-book word";
    case BookFault::endsEarly:
      return "the file ends early";
  }
  return "unknown fault";
}

// Must run first: the later steps use the entryCount and classBase set here. lengthCodeBytes_ is
// set last, so it holds this file's size only when no fault is returned.
BookFault BookFieldParser::parseTables(std::span<const std::uint8_t, BOOK_TABLES_BYTES> tables) {
  if (readLittle16(tables, CLASS_COUNT_AT) > CLASS_COUNT) return BookFault::tooManyClasses;
  for (int c = 0; c < CLASS_COUNT; ++c) book_.classBase[c] = readLittle32(tables, CLASS_BASE_AT + NUMBER_BYTES * c);
  const std::uint32_t entryCount = readLittle16(tables, ENTRY_COUNT_AT);
  if (entryCount > WORD_END_TABLE_CAPACITY) return BookFault::tooManyEntries;
  book_.entryCount = entryCount;
  // Class c runs from classBase[c] up to but not including classBase[c + 1]; this entry makes that
  // hold for class 6 too.
  book_.classBase[CLASS_COUNT] = entryCount;
  for (int s = 0; s < SECTION_COUNT; ++s) {
    book_.sections.checkpoints[s] = readCheckpoint(tables.subspan(CHECKPOINTS_AT + CHECKPOINT_BYTES * s));
  }
  for (int s = 0; s < SECTION_STARTS; ++s) {
    book_.sections.sectionStart[s] = readLittle32(tables, SECTION_STARTS_AT + NUMBER_BYTES * s);
  }
  lengthCodeBytes_ = readLittle16(tables, LENGTH_CODE_BYTES_AT);
  return BookFault::none;
}

// The length is checked here, before parsePackedText fills the raw text store; exactly
// RAW_TEXT_CAPACITY bytes still fit.
BookFault BookFieldParser::parseLengthCodes(std::span<const std::uint8_t> codes) {
  const std::uint32_t rawLength = decodeLengthCodes(codes, book_.entryCount, scratch_.rawOffset);
  return rawLength > RAW_TEXT_CAPACITY ? BookFault::rawTextTooLong : BookFault::none;
}

void BookFieldParser::parseLexiconSizes(std::span<const std::uint8_t, LEXICON_SIZES_BYTES> sizes) {
  packedTextBytes_ = readLittle16(sizes, PACKED_TEXT_BYTES_AT);
  fragmentBytes_ = readLittle16(sizes, FRAGMENT_BYTES_AT);
}

void BookFieldParser::parseFragments(std::span<const std::uint8_t> section) {
  scratch_.fragments = decodeFragments(section);
}

BookFault BookFieldParser::parsePackedText(std::span<const std::uint8_t> packed) {
  decodeRawText(packed, scratch_.fragments, scratch_.rawText);
  const std::span<const std::uint32_t> rawOffset = std::span(scratch_.rawOffset).first(book_.entryCount);
  if (!expandWords(scratch_.rawText, rawOffset, book_.classBase, book_.wordTextStore, book_.wordEnd)) {
    return BookFault::wordTextTooLong;
  }
  // The check looks words up through wordEnd and wordTextStore, so it has to follow expandWords.
  return endsWithEndOfBookWord(book_) ? BookFault::none : BookFault::noEndOfBookWord;
}

BookFault parseBookFile(std::span<const std::uint8_t> file, Book& book, LoadScratch& scratch) {
  PieceCursor in(file);
  const auto patchSize = in.take(SIZE_FIELD_BYTES);
  // The size is read only once its two bytes are known to be there. The second take serves just to
  // move the cursor past the patch.
  if (!patchSize || !in.take(readLittle16(*patchSize, 0))) return BookFault::endsEarly;

  BookFieldParser fields(book, scratch);
  const auto tables = in.take(BOOK_TABLES_BYTES);
  if (!tables) return BookFault::endsEarly;
  if (const BookFault fault = fields.parseTables(tables->first<BOOK_TABLES_BYTES>()); fault != BookFault::none) {
    return fault;
  }
  const auto codes = in.take(fields.lengthCodeBytes());
  if (!codes) return BookFault::endsEarly;
  if (const BookFault fault = fields.parseLengthCodes(*codes); fault != BookFault::none) return fault;
  const auto sizes = in.take(LEXICON_SIZES_BYTES);
  if (!sizes) return BookFault::endsEarly;
  fields.parseLexiconSizes(sizes->first<LEXICON_SIZES_BYTES>());
  const auto fragments = in.take(fields.fragmentBytes());
  if (!fragments) return BookFault::endsEarly;
  fields.parseFragments(*fragments);
  const auto packed = in.take(fields.packedTextBytes());
  if (!packed) return BookFault::endsEarly;
  return fields.parsePackedText(*packed);
}

}  // namespace korven::book
