// `korven-pack import` of Markdown (CommonMark with footnotes, read by
// cmark-gfm): the headings of the top level used are the chapters (a lone
// first heading above them is the book's title), emphasis and strong
// emphasis are italics, footnotes the book's notes, a paragraph whose lines
// all end in hard line breaks (and a code block) verse, other markup its
// text. A pandoc title block ("% Title", "% Author") names the book.
#pragma once

#include <string>
#include <string_view>

#include "compiler/import/Document.h"

namespace korven::compiler::import {

Document readMarkdown(std::string_view bytes, const std::string& fallbackTitle);

}  // namespace korven::compiler::import
