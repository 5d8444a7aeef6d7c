// The book's 18 sections, section 0 the help page and 1 to 17 the book: as
// the author placed them with @section lines, or, for a source without
// them, the built-in help page and 17 sections the compiler places at the
// text's paragraph breaks, one at every chapter's start, the longest as
// short as the text allows.
#pragma once

#include <cstddef>
#include <vector>

#include "compiler/SourceParser.h"
#include "compiler/Tokenizer.h"

namespace korven::compiler {

// A found word is shown from 40 tokens before it, laid out from the start
// of its section: every section holds more.
constexpr std::size_t MIN_SECTION_TOKENS = 41;

// `characters` are the book's, which its help page is written in too. The
// chapters of a text the compiler sections learn the sections they start.
BookText sectionBook(BookText parsed, const CharacterTable& characters);

// The tokens of a section, the end-of-book word not counted.
std::size_t sectionTokenCount(const std::vector<SectionTokens>& tokens, std::size_t section);

// Refuses, at its @section line, a section of fewer than MIN_SECTION_TOKENS.
void checkSectionSizes(const BookText& text, const std::vector<SectionTokens>& tokens);

}  // namespace korven::compiler
