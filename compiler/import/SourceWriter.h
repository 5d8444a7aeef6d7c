// An imported book written out as a book source (compiler/SOURCE_FORMAT.md)
// without @section lines: the compiler places the sections, one at every
// @chapter, and brings the help page and the glyphs.
#pragma once

#include <string>

#include "compiler/import/Document.h"

namespace korven::compiler::import {

struct SourceText {
  std::string text;
  // Runs of text longer than the reader's narrowest line without a place to
  // break it (a long address, say), each given a blank.
  int brokenRuns = 0;
  // Literal underscores right after a word or a note, or at the start of a
  // line, written as '-': the compiler cannot store a run of marks that
  // begins with one there.
  int underscores = 0;
};

// The document's characters must be the book's already (mapCharacters).
SourceText writeSource(const Document& document);

// The columns the reader gives the text: one per character, two for the
// dash, three for the ellipsis.
int cellsOf(const std::string& text);

// The text cut at a word boundary (or inside a word that alone is too wide)
// to at most `cells` columns.
std::string cutToCells(const std::string& text, int cells);

}  // namespace korven::compiler::import
