// `korven-pack import` of a plain text, UTF-8 or Latin-1, as public-domain
// texts come: paragraphs by blank lines (or by an indented first line),
// chapter headings found the way such texts write them, _italics_, [1]
// references to "[Footnote 1: ...]" notes, indented blocks of short lines as
// verse, "* * *" as a scene break, and a front matter or licence kept in a
// chapter of its own.
#pragma once

#include <string>
#include <string_view>

#include "compiler/import/Document.h"

namespace korven::compiler::import {

// `fallbackTitle` names the book when the text does not ("Title: ...").
Document readPlainText(std::string_view bytes, const std::string& fallbackTitle);

}  // namespace korven::compiler::import
