// A book larger than the reader's files hold becomes volumes at chapter
// boundaries, each a complete book whose title names its volume ("EMMA —
// Volume I"). Whether a run of chapters fits is asked of the compiler
// itself, so the split is exactly as large as the files allow.
#pragma once

#include <functional>
#include <vector>

#include "compiler/import/Document.h"

namespace korven::compiler::import {

constexpr int TITLE_CELLS = 38;

// True when the document compiles within the book files' capacities; any
// other refusal of the compiler is thrown on.
using FitCheck = std::function<bool(const Document&)>;

// The volumes, in order, each with at most 17 chapters (grouped where
// there are more). One volume keeps the book's own title. A chapter too
// long for one book is cut at a block boundary, the rest titled as
// continued. Throws CompileError when a single block does not fit.
std::vector<Document> planVolumes(const Document& book, const FitCheck& fits);

}  // namespace korven::compiler::import
