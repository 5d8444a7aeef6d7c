// `korven-pack dump`: a compiled book decoded back, as a listing for people
// or as one JSON object for tools. The JSON form is stable:
//   classBase (8), entryCount, sectionStart (19),
//   checkpoints (18 x {streamByte, byteBitsLeft, onceCount}),
//   words (hex text of word 1 to N - 1; index 0 is word 1),
//   sections (18 arrays of the WordNumbers of each section's tokens,
//             decoded from its checkpoint), hasPicture,
//   fixedData {fromFile (whether the book has KORVEN.FCO; without it the
//             built-in data), title, author, year (texts as the book's
//             characters show them), chapterNumberBase,
//             chapters (chapterCount x {firstCheckpoint, title}),
//             characterOfCode (256 Unicode scalar values),
//             aliases (x {character, code})}.
#pragma once

#include <string>

#include "book/Book.h"

namespace korven::compiler {

// `fixedDataFile`: whether the book's fixed data came from its KORVEN.FCO.
std::string dumpListing(const book::Book& book, bool fixedDataFile);
std::string dumpJson(const book::Book& book, bool fixedDataFile);

}  // namespace korven::compiler
