// The compiler's refusal of a source, as its message, for tests that check
// what it says and where.
#pragma once

#include <string>

#include "compiler/Compiler.h"

namespace korven::compiler::test {

// The message of the CompileError, led by "book.txt:" or "glyphs.txt:";
// "(compiled)" when the source is not refused.
inline std::string refusalOf(const std::string& source, const std::string& glyphs = defaultGlyphSource()) {
  try {
    compileBook(source, glyphs, std::nullopt, {.sourceName = "book.txt", .glyphName = "glyphs.txt"});
  } catch (const CompileError& error) {
    return error.what();
  }
  return "(compiled)";
}

}  // namespace korven::compiler::test
