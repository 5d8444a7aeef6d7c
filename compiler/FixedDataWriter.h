// The fourth book file, KORVEN.FCO (layout in book/FixedDataFile.h): the
// fixed data of a compiled source, and its bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "book/BookFixedData.h"
#include "compiler/SourceParser.h"

namespace korven::compiler {

// The title screen's lines as the source gives them (without @title, a
// title made from the source file's name), the chapters (section 1 always
// starts the first) and the character table the text was compiled with.
book::BookFixedData fixedDataOf(const BookText& text, const CharacterTable& characters);

std::vector<std::uint8_t> encodeFixedData(const book::BookFixedData& data);

}  // namespace korven::compiler
