// `korven-pack dump`: a compiled book decoded back, as a listing for people
// or as one JSON object for tools. The JSON form is stable:
//   classBase (8), entryCount, sectionStart (19),
//   checkpoints (18 x {streamByte, byteBitsLeft, onceCount}),
//   words (hex text of word 1 to N - 1; index 0 is word 1),
//   sections (18 arrays of the WordNumbers of each section's tokens,
//             decoded from its checkpoint), hasPicture.
#pragma once

#include <string>

#include "book/Book.h"

namespace korven::compiler {

std::string dumpListing(const book::Book& book);
std::string dumpJson(const book::Book& book);

}  // namespace korven::compiler
