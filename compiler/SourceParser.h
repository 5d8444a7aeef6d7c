// The first stage of the compiler: the book source (SOURCE_FORMAT.md) turned
// into the bytes of each section in the book's code page, with the control
// codes of the layout in place, and the title screen's texts and the
// chapters the source names. Case is still as written; the tokenizer turns
// words into their stored form. A source without @section lines comes out
// as one text and the places where a section may begin in it, which
// SectionPlacement chooses from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/CharacterTable.h"
#include "compiler/CompileError.h"

namespace korven::compiler {

// The blanks the reader writes after a paragraph mark; a section that begins
// a paragraph opens with them instead of the mark, which would give an empty
// row first.
constexpr int PARAGRAPH_INDENT_BLANKS = 3;

struct ByteOrigin {
  int line = 0;
  int column = 0;
};

struct SectionText {
  std::vector<std::uint8_t> bytes;
  std::vector<ByteOrigin> origins;  // where each byte came from
  ByteOrigin start;                 // the section's @section line
};

using BookCodes = std::vector<std::uint8_t>;

// A chapter the source starts with @chapter.
struct ChapterStart {
  BookCodes title;  // empty: a chapter without a title
  int line = 0;     // of its @chapter
  // The section it starts at: in a source with @section lines the next
  // @section's; in one without, NO_SECTION until the compiler has placed
  // the sections.
  int section = NO_SECTION;
  static constexpr int NO_SECTION = -1;
};

// A place where the compiler may begin a section of a text it sections
// itself: a paragraph break, an empty line before a heading, a rule or verse,
// or a chapter's start.
struct SectionCut {
  std::size_t at = 0;  // the text's byte the section would begin with
  // bytes[at] is the paragraph mark between two paragraphs of prose: a
  // section begun here ends the one before with a line end instead, and
  // opens with the indent the mark would have given.
  bool replacesParagraphMark = false;
  bool forced = false;  // a chapter starts here: always a section start
  ByteOrigin origin;    // the source line the section would begin on
};

struct UnplacedText {
  SectionText text;
  std::vector<SectionCut> cuts;  // in the text's order; its start is a section start anyway
  // For each chapter, in order, the text's byte its section begins at.
  std::vector<std::size_t> chapterStarts;
};

struct BookText {
  std::string fileName;
  std::vector<SectionText> sections;
  // A source without @section lines: its whole text, waiting for the
  // compiler to place the sections; `sections` is empty until then.
  std::optional<UnplacedText> unplaced;
  // The title screen's lines, when the source gives them.
  std::optional<BookCodes> title;
  std::optional<BookCodes> author;
  std::optional<BookCodes> year;
  std::vector<ChapterStart> chapters;  // in source order

  SourceLocation locate(ByteOrigin origin) const { return {fileName, origin.line, origin.column}; }
};

// With @section lines the book's 18 sections; without, the unplaced text.
// `characters` turns the source's characters into the book's codes.
BookText parseBookSource(std::string_view source, const std::string& fileName, const CharacterTable& characters);

}  // namespace korven::compiler
