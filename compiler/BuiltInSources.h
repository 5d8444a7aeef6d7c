// What korven-pack carries inside it, embedded by the build from their
// files, so that a source needs nothing else: the help page of a book whose
// source has none (compiler/help-page.txt, in the source format) and the
// glyph source used without --glyphs (the default book's,
// books/korven/glyphs.txt).
#pragma once

#include <string_view>

namespace korven::compiler {

inline constexpr char BUILT_IN_HELP_PAGE_NAME[] = "the built-in help page";

std::string_view builtInHelpPage();
std::string_view builtInGlyphSource();

}  // namespace korven::compiler
