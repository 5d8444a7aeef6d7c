// The first stage of the compiler: the book source (SOURCE_FORMAT.md) turned
// into the bytes of each section in the book's code page, with the control
// codes of the layout in place, and the title screen's texts and the
// chapters the source names. Case is still as written; the tokenizer turns
// words into their stored form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/CharacterTable.h"
#include "compiler/CompileError.h"

namespace korven::compiler {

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
  // In a source with @section lines, the section it starts at (the next
  // @section's); NO_SECTION in a source without them.
  int section = NO_SECTION;
  static constexpr int NO_SECTION = -1;
};

struct BookText {
  std::string fileName;
  std::vector<SectionText> sections;
  // The title screen's lines, when the source gives them.
  std::optional<BookCodes> title;
  std::optional<BookCodes> author;
  std::optional<BookCodes> year;
  std::vector<ChapterStart> chapters;  // in source order

  SourceLocation locate(ByteOrigin origin) const { return {fileName, origin.line, origin.column}; }
};

// `characters` turns the source's characters into the book's codes.
BookText parseBookSource(std::string_view source, const std::string& fileName, const CharacterTable& characters);

}  // namespace korven::compiler
