// The most of each book file that the reader ever reads: every section of
// the book file at the largest its 16-bit size field gives, the token file
// one byte beyond the stream store (so that a longer one is refused), the
// picture's fields and packed data, the fixed data one byte beyond its
// largest. Whoever reads a book file for the reader reads no more.
#pragma once

#include <cstddef>

#include "book/BookFields.h"
#include "book/BookFormat.h"
#include "book/FixedDataFile.h"
#include "book/LoadScratch.h"
#include "book/PictureDecoder.h"

namespace korven::compiler {

constexpr std::size_t FONT_PATCH_SIZE_BYTES = 2;
constexpr std::size_t LARGEST_SECTION = book::SECTION_BUFFER_BYTES;
constexpr std::size_t BOOK_FILE_LIMIT = FONT_PATCH_SIZE_BYTES + LARGEST_SECTION + book::BOOK_TABLES_BYTES +
                                        LARGEST_SECTION + book::LEXICON_SIZES_BYTES + 2 * LARGEST_SECTION;
constexpr std::size_t TOKEN_FILE_LIMIT = book::STREAM_CAPACITY + 1;
constexpr std::size_t PICTURE_FILE_LIMIT = book::PICTURE_FIELDS_BYTES + book::PICTURE_DATA_SIZE;
constexpr std::size_t FIXED_DATA_FILE_LIMIT = book::FIXED_DATA_MAX_BYTES + 1;

}  // namespace korven::compiler
