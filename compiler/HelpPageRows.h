// The help page must fill exactly one screen: the reader lays section 0 out
// into the help page at margins 0 and shows its first 25 rows, and reading
// begins with the row after them, so a shorter help page shows the book's
// first lines on it and a longer one begins the book with its own last rows.
#pragma once

#include <cstdint>

#include "book/Book.h"
#include "compiler/Compiler.h"
#include "compiler/SourceParser.h"
#include "format/FormatterState.h"

namespace korven::compiler {

// The rows section 0 fills in the note mode given, laid out by the reader's
// own formatter as start-up lays it out: up to the row where section 1
// begins.
int helpPageRows(const book::Book& book, format::NoteMode noteMode);

// Refuses, at the help page's @section line, a help page of other than 25
// rows in any of the note modes (the reader's settings choose one).
void checkHelpPageRows(const BookFiles& files, const BookText& text);

}  // namespace korven::compiler
