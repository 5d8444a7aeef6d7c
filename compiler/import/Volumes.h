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

// What compiling a volume on trial gave: it fits (and how full its fullest
// store is, 0 to 1), it is too large for the files, or it is too short to
// be a book of 17 sections. Any other refusal of the compiler is thrown on.
struct Trial {
  enum class Outcome { Fits, TooLarge, TooShort };
  Outcome outcome = Outcome::Fits;
  double fill = 0;
};
using FitCheck = std::function<Trial(const Document&)>;

// The volumes, in order, each with at most 17 chapters (grouped where
// there are more). One volume keeps the book's own title. A chapter too
// long for one book is cut at a block boundary, the rest titled as
// continued; a last volume too short to be a book takes chapters from the
// one before. Throws CompileError when a single block does not fit.
std::vector<Document> planVolumes(const Document& book, const FitCheck& fits);

}  // namespace korven::compiler::import
