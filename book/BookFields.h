// The fields of KORVEN.DCO after the font patch, parsed from bytes: the class
// table, the SectionTable and the three lexicon sections. One piece of code
// for both readers of the file: the loader hands each section over as its
// DOS reads bring it into the scratch area, and the compiler's reader hands
// over the whole file, which it holds in memory.
//
// The stores have fixed capacities; a field beyond one is a fault, as is a
// lexicon that does not end with the one-byte end-of-book word or has it
// anywhere else, since the reader relies on that word to stop at the end of
// the text. Damaged contents within the capacities decode to something
// harmless; the decoders of each section say what.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "book/Book.h"
#include "book/LoadScratch.h"

namespace korven::book {

enum class BookFault : std::uint8_t {
  none,
  tooManyClasses,
  tooManyEntries,
  rawTextTooLong,
  wordTextTooLong,
  noEndOfBookWord,
  endsEarly,  // a file held whole that is shorter than its fields
};

std::string_view describeBookFault(BookFault fault);

// classCount, classBase, entryCount, lengthCodeBytes, the 18 checkpoints and
// the 19 section starts, read as one piece.
constexpr std::size_t BOOK_TABLES_BYTES = 236;
// packedTextBytes and fragmentBytes, before the fragment section.
constexpr std::size_t LEXICON_SIZES_BYTES = 4;

// The steps in file order; each takes the bytes of its piece and tells the
// size of the sections that follow it.
class BookFieldParser {
 public:
  BookFieldParser(Book& book, LoadScratch& scratch) : book_(book), scratch_(scratch) {}

  // Fills classBase (with entryCount appended), entryCount and the SectionTable.
  BookFault parseTables(std::span<const std::uint8_t, BOOK_TABLES_BYTES> tables);
  std::size_t lengthCodeBytes() const { return lengthCodeBytes_; }
  BookFault parseLengthCodes(std::span<const std::uint8_t> codes);
  void parseLexiconSizes(std::span<const std::uint8_t, LEXICON_SIZES_BYTES> sizes);
  std::size_t fragmentBytes() const { return fragmentBytes_; }
  std::size_t packedTextBytes() const { return packedTextBytes_; }
  void parseFragments(std::span<const std::uint8_t> section);
  // The raw text, then the words into the WordTextStore and WordEndTable.
  BookFault parsePackedText(std::span<const std::uint8_t> packed);

 private:
  Book& book_;
  LoadScratch& scratch_;
  std::size_t lengthCodeBytes_ = 0;
  std::size_t fragmentBytes_ = 0;
  std::size_t packedTextBytes_ = 0;
};

// The whole BookFile held in memory: passes over the font patch, which is
// the screen font's business, and parses every field after it.
BookFault parseBookFile(std::span<const std::uint8_t> file, Book& book, LoadScratch& scratch);

}  // namespace korven::book
