// Lays a book out page by page with the real formatter, the way the reader
// does after start-up: the help text first, at margins 0, then the reading
// pages from the line after it, each printed as 25 lines of 80 characters.
//
// Output form (stable; tools outside the formatter read it): every row as 80
// characters in UTF-8 (code page 437 with the book's own codes), with
// --attrs a line of 160 hex digits of the row's attributes after each row,
// and a line holding only a form feed between two pages.
#pragma once

#include <cstdint>
#include <ostream>

#include "book/Book.h"
#include "format/FormatterState.h"

namespace korven::render {

struct RenderOptions {
  std::uint8_t leftMargin = 12;
  std::uint8_t rightMargin = 12;
  std::uint8_t noteMode = format::storedNoteMode(format::NoteMode::marker);  // as the --notes number
  int pages = 0;                                                             // 0: every page to the end of the book
  bool attributes = false;
};

// Returns the number of pages printed.
int renderBook(const book::Book& book, const RenderOptions& options, std::ostream& out);

}  // namespace korven::render
