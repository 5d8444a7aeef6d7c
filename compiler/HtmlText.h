// Text written into the pages `korven-pack web` makes.
#pragma once

#include <string>
#include <string_view>

namespace korven::compiler {

// UTF-8 text with what HTML would take as markup (in text or in a quoted
// attribute) written as character references.
std::string escapedHtml(std::string_view text);

}  // namespace korven::compiler
