// The one limit of the reader's line layout that the book's text must keep:
// no run of text between two break opportunities may be wider than the
// narrowest text width, or the reader could not break the line.
#pragma once

#include "compiler/SourceParser.h"

namespace korven::compiler {

// Throws CompileError at the first run wider than 42 cells.
void checkUnbreakableRuns(const BookText& book);

}  // namespace korven::compiler
