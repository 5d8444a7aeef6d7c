// The first stage of the compiler: the book source (SOURCE_FORMAT.md) turned
// into the bytes of each section in the book's code page, with the control
// codes of the layout in place. Case is still as written; the tokenizer
// turns words into their stored form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

struct BookText {
  std::string fileName;
  std::vector<SectionText> sections;

  SourceLocation locate(ByteOrigin origin) const { return {fileName, origin.line, origin.column}; }
};

BookText parseBookSource(std::string_view source, const std::string& fileName);

}  // namespace korven::compiler
