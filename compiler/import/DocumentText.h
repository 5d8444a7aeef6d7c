// What the structure's text amounts to: its plain characters, its words,
// and where the front matter before the first chapter heading goes.
#pragma once

#include <string>
#include <vector>

#include "compiler/import/Document.h"

namespace korven::compiler::import {

// The characters of the inlines without their notes, blanks for line breaks.
std::string plainTextOf(const Inlines& inlines);
int wordCount(const Inlines& inlines);
int wordCount(const std::vector<Block>& blocks);

// Blanks taken off the start of the first text and the end of the last.
void trimInlines(Inlines& inlines);

// The text before the first chapter heading: a short one opens the first
// chapter; a long one, or one the book marks off (`ownChapter`), is a
// chapter of its own, "Front Matter". Without chapters it is the one chapter.
void placeFrontMatter(std::vector<Chapter>& chapters, std::vector<Block> front, bool ownChapter);

}  // namespace korven::compiler::import
