/*
 * Parses the fixed data from front to back: signature, three title lines, chapters, then
 * characters with their aliases. One cursor runs through all the steps, so the order of the calls
 * is the layout of the file. The first broken rule ends the parse with its fault, and the caller's
 * data changes only when the whole file has passed.
 */
#include "book/FixedDataFile.h"

#include <algorithm>
#include <optional>

#include "book/PieceCursor.h"
#include "common/Utf8.h"

namespace korven::book {
namespace {

// Ties the layout's sizes to the cursor calls takeLittle32 and takeByte, which read four bytes and
// one.
static_assert(CHARACTER_BYTES == sizeof(std::uint32_t) && COUNT_BYTES == 1);

// Good for one parse, as the cursor is never reset. A fault leaves data partly filled, which
// parseFixedData hides by handing in a local copy.
class FixedDataParser {
 public:
  explicit FixedDataParser(std::span<const std::uint8_t> file) : cursor_(file) {}

  FixedDataFault parse(BookFixedData& data) {
    const auto signature = cursor_.take(FIXED_DATA_SIGNATURE.size());
    if (!signature) return FixedDataFault::endsEarly;
    if (!std::equal(signature->begin(), signature->end(), FIXED_DATA_SIGNATURE.begin()))
      return FixedDataFault::wrongSignature;
    for (TitleLine* line : {&data.title, &data.author, &data.year}) {
      if (const FixedDataFault fault = takeText(*line, FixedDataFault::titleLineTooLong); fault != FixedDataFault::none)
        return fault;
    }
    if (const FixedDataFault fault = parseChapters(data.chapters); fault != FixedDataFault::none) return fault;
    return parseCharacters(data.characters);
  }

 private:
  // A text is a length byte followed by that many codes: 03h 41h 42h 43h gives three codes, and
  // 00h an empty text. The length is checked before the codes are taken, so an overlong text is
  // reported as such even when the file also ends early.
  template <std::size_t Capacity>
  FixedDataFault takeText(FixedText<Capacity>& text, FixedDataFault tooLong) {
    const auto length = cursor_.takeByte();
    if (!length) return FixedDataFault::endsEarly;
    if (*length > Capacity) return tooLong;
    const auto codes = cursor_.take(*length);
    if (!codes) return FixedDataFault::endsEarly;
    text.assign(*codes);
    return FixedDataFault::none;
  }

  FixedDataFault parseChapters(ChapterTable& chapters) {
    const auto count = cursor_.takeByte();
    const auto base = cursor_.takeByte();
    if (!count || !base) return FixedDataFault::endsEarly;
    if (*count < 1 || *count > MAX_CHAPTERS) return FixedDataFault::badChapterCount;
    if (*base > LARGEST_CHAPTER_NUMBER_BASE) return FixedDataFault::badChapterNumberBase;
    chapters.chapterCount = *count;
    chapters.chapterNumberBase = *base;
    const auto firsts = cursor_.take(*count);
    if (!firsts) return FixedDataFault::endsEarly;
    // The first chapter starts the book; each later one after the one before.
    int previous = 0;
    // previous is 0 only for the first entry, which must be 1. Starts 1, 2, 6 pass; 1, 6, 6 fail
    // at the second 6, as it is not above the one before.
    for (const std::uint8_t first : *firsts) {
      const bool starts = previous == 0 ? first == 1 : first > previous;
      if (!starts || first > MAX_CHAPTERS) return FixedDataFault::badFirstCheckpoints;
      previous = first;
    }
    chapters.chapterFirstCheckpoint = {};
    std::copy(firsts->begin(), firsts->end(), chapters.chapterFirstCheckpoint.begin());
    // Closes the table one place after the last chapter: with 7 chapters, entries 0 to 6 are
    // starts and entry 7 is the section count. The array therefore needs room for MAX_CHAPTERS + 1
    // entries.
    chapters.chapterFirstCheckpoint[*count] = SECTION_COUNT;
    chapters.chapterTitles = {};
    for (int chapter = 0; chapter < *count; ++chapter) {
      const FixedDataFault fault =
          takeText(chapters.chapterTitles[static_cast<std::size_t>(chapter)], FixedDataFault::chapterTitleTooLong);
      if (fault != FixedDataFault::none) return fault;
    }
    return FixedDataFault::none;
  }

  FixedDataFault parseCharacters(CharacterTable& characters) {
    for (char32_t& character : characters.characterOfCode) {
      const auto read = cursor_.takeLittle32();
      if (!read) return FixedDataFault::endsEarly;
      if (!isUnicodeScalar(*read)) return FixedDataFault::badCharacter;
      character = *read;
    }
    const auto aliasCount = cursor_.takeByte();
    if (!aliasCount) return FixedDataFault::endsEarly;
    if (*aliasCount > MAX_CHARACTER_ALIASES) return FixedDataFault::badAliasCount;
    characters.aliases = {};
    characters.aliasCount = 0;
    for (int alias = 0; alias < *aliasCount; ++alias) {
      const auto character = cursor_.takeLittle32();
      const auto code = cursor_.takeByte();
      if (!character || !code) return FixedDataFault::endsEarly;
      if (!isUnicodeScalar(*character)) return FixedDataFault::badCharacter;
      characters.addAlias(*character, *code);
    }
    // Nothing may follow the last alias. This also catches a file longer than
    // FIXED_DATA_MAX_BYTES, as the loader reads one byte more than that.
    return cursor_.atEnd() ? FixedDataFault::none : FixedDataFault::runsOn;
  }

  PieceCursor cursor_;
};

}  // namespace

// The limits are written out in the texts, so a change to MAX_CHAPTERS or another limit must be
// made here too. The last return serves values outside the enumeration.
std::string_view describeFixedDataFault(FixedDataFault fault) {
  switch (fault) {
    case FixedDataFault::none:
      return "no fault";
    case FixedDataFault::wrongSignature:
      return "does not begin with the signature KFD1";
    case FixedDataFault::titleLineTooLong:
      return "a title, author or year text is longer than 38 codes";
    case FixedDataFault::badChapterCount:
      return "the chapter count is not 1 to 17";
    case FixedDataFault::badChapterNumberBase:
      return "the chapter number base is not 0 or 1";
    case FixedDataFault::badFirstCheckpoints:
      return "the chapters' first checkpoints do not run from 1 upwards, each above the one before, to at most 17";
    case FixedDataFault::chapterTitleTooLong:
      return "a chapter title is longer than 50 codes";
    case FixedDataFault::badCharacter:
      return "a character is no Unicode scalar value";
    case FixedDataFault::badAliasCount:
      return "the alias count is above 16";
    case FixedDataFault::endsEarly:
      return "shorter than its fields";
    case FixedDataFault::runsOn:
      return "bytes follow the last alias";
  }
  return "unknown fault";
}

FixedDataFault parseFixedData(std::span<const std::uint8_t> file, BookFixedData& data) {
  BookFixedData parsed;
  const FixedDataFault fault = FixedDataParser(file).parse(parsed);
  if (fault == FixedDataFault::none) data = parsed;
  return fault;
}

}  // namespace korven::book
