/*
 * Gathers the title lines, chapters and character table of a parsed source into one record, and
 * writes that record as bytes. Gaps in the source are filled while gathering: a title from the
 * file name, and a first chapter when none starts at section 1. The encoder then writes the record
 * as it stands, with each length or count ahead of the data it governs, so the order of its calls
 * is the file layout.
 */
#include "compiler/FixedDataWriter.h"

#include <algorithm>
#include <filesystem>

#include "book/FixedDataFile.h"
#include "common/Utf8.h"
#include "compiler/ByteWriter.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

constexpr std::uint8_t UNSHOWN_CHARACTER = '?';
constexpr int FIRST_BOOK_SECTION = 1;
// Untitled chapters count from 1: "Chapter 01" is the first.
constexpr std::uint8_t COMPILED_CHAPTER_NUMBER_BASE = 1;

// The source file's name without its folder and extension, in the book's
// codes: a character the book has no code for shows as '?'.
TitleLine titleFromFileName(const std::string& fileName, const CharacterTable& characters) {
  const std::string stem = std::filesystem::path(fileName).stem().string();
  std::vector<std::uint8_t> codes;
  std::string_view rest = stem;
  // The limit counts codes, not bytes: a two-byte UTF-8 character takes one cell. A longer name is
  // cut.
  while (!rest.empty() && codes.size() < TITLE_LINE_CELLS) {
    const std::optional<char32_t> character = nextUtf8(rest);
    // When no character can be decoded, one byte is dropped and one '?' stands for it.
    if (!character) rest.remove_prefix(1);
    codes.push_back(character ? characters.codeOf(*character).value_or(UNSHOWN_CHARACTER) : UNSHOWN_CHARACTER);
  }
  TitleLine title;
  title.assign(codes);
  return title;
}

TitleLine lineOf(const std::optional<BookCodes>& given) {
  TitleLine line;
  if (given) line.assign(*given);
  return line;
}

ChapterTable chaptersOf(const std::vector<ChapterStart>& starts) {
  std::vector<ChapterStart> chapters = starts;
  // Chapters at sections 5 and 9 become 1, 5 and 9. The inserted chapter is untitled, so it also
  // decides the number base below. Only the front is looked at, so the starts must come in section
  // order.
  if (chapters.empty() || chapters.front().section != FIRST_BOOK_SECTION) {
    chapters.insert(chapters.begin(), ChapterStart{{}, 0, FIRST_BOOK_SECTION});
  }
  ChapterTable table;
  table.chapterCount = static_cast<std::uint8_t>(chapters.size());
  table.chapterFirstCheckpoint = {};
  for (std::size_t chapter = 0; chapter < chapters.size(); ++chapter) {
    table.chapterFirstCheckpoint[chapter] = static_cast<std::uint8_t>(chapters[chapter].section);
    table.chapterTitles[chapter].assign(chapters[chapter].title);
  }
  // End mark after the last chapter, so that its range closes like the others; the array needs
  // room for one entry more than there are chapters.
  table.chapterFirstCheckpoint[chapters.size()] = SECTION_COUNT;
  // The number base shows only in untitled chapters; a book without one
  // keeps the built-in base, so that the default book's file is exactly the
  // built-in data.
  const bool untitled =
      std::any_of(chapters.begin(), chapters.end(), [](const ChapterStart& c) { return c.title.empty(); });
  table.chapterNumberBase = untitled ? COMPILED_CHAPTER_NUMBER_BASE : builtInFixedData().chapters.chapterNumberBase;
  return table;
}

// The length is one byte, so a text may have at most 255 codes; an empty one is a single zero
// byte.
void putText(ByteWriter& out, std::string_view text) {
  out.put8(static_cast<std::uint8_t>(text.size()));
  out.put(text);
}

}  // namespace

BookFixedData fixedDataOf(const BookText& text, const CharacterTable& characters) {
  BookFixedData data;
  // Tests whether a title was given, not whether it has text: one given empty stays empty.
  data.title = text.title ? lineOf(text.title) : titleFromFileName(text.fileName, characters);
  data.author = lineOf(text.author);
  data.year = lineOf(text.year);
  data.chapters = chaptersOf(text.chapters);
  data.characters = characters;
  return data;
}

std::vector<std::uint8_t> encodeFixedData(const BookFixedData& data) {
  ByteWriter out;
  out.put(FIXED_DATA_SIGNATURE);
  for (const TitleLine* line : {&data.title, &data.author, &data.year}) putText(out, line->text());
  const ChapterTable& chapters = data.chapters;
  out.put8(chapters.chapterCount);
  out.put8(chapters.chapterNumberBase);
  // The end mark after the last chapter is not written.
  out.put(std::span(chapters.chapterFirstCheckpoint).first(chapters.chapterCount));
  for (int chapter = 1; chapter <= chapters.chapterCount; ++chapter) putText(out, chapters.titleOf(chapter));
  // The table has a fixed size, so no count precedes it; the aliases after it vary in number and
  // have one, then five bytes each.
  for (const char32_t character : data.characters.characterOfCode) out.put32(character);
  out.put8(data.characters.aliasCount);
  for (const CharacterAlias& alias : std::span(data.characters.aliases).first(data.characters.aliasCount)) {
    out.put32(alias.character);
    out.put8(alias.code);
  }
  return out.bytes;
}

}  // namespace korven::compiler
