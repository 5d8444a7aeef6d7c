// Reading compiled book files back into a Book through the reader's own
// decoders, for `korven-pack dump` and `web`, korven-render and the
// compiler's tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "book/Book.h"
#include "compiler/Compiler.h"

namespace korven::compiler {

// Throws CompileError when the files do not hold a book the stores take. A
// picture file the reader would not show leaves the book without a picture.
std::unique_ptr<book::Book> readBook(const BookFiles& files);

// The book of a folder, read as the reader reads it: KORVEN.DCO and
// KORVEN.TCO must open as plain files and hold a book the stores take, or
// CompileError says which does not. A KORVEN.PCO that the reader could not
// open or would not show leaves the book without a picture, as it leaves the
// reader; `pictureNote` then says why, led by the file's path. A read that
// fails is refused, as the reader refuses it.
struct BookFolder {
  BookFiles files;  // pco only when the book shows it
  std::unique_ptr<book::Book> book;
  std::string pictureNote;
};

BookFolder readBookFolder(const std::filesystem::path& directory);

}  // namespace korven::compiler
