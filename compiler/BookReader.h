// Reading compiled book files back into a Book through the reader's own
// decoders, for `korven-pack dump` and for the compiler's tests.
#pragma once

#include <filesystem>
#include <memory>

#include "book/Book.h"
#include "compiler/Compiler.h"

namespace korven::compiler {

// Throws CompileError when the files do not hold a book the stores take.
std::unique_ptr<book::Book> readBook(const BookFiles& files);

BookFiles readBookFiles(const std::filesystem::path& directory);

}  // namespace korven::compiler
