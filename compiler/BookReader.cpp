#include "compiler/BookReader.h"

#include <fstream>
#include <iterator>

#include "book/BookFields.h"
#include "book/LoadScratch.h"
#include "book/PictureDecoder.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

void refuse(bool bad, std::string_view file, std::string_view message) {
  if (bad) throw CompileError(std::string(file) + ": " + std::string(message));
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CompileError("cannot open " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::unique_ptr<Book> readBook(const BookFiles& files) {
  auto book = std::make_unique<Book>();
  const auto scratch = std::make_unique<LoadScratch>();
  const BookFault fault = parseBookFile(files.dco, *book, *scratch);
  refuse(fault != BookFault::none, BOOK_FILE_NAME, describeBookFault(fault));

  refuse(files.tco.size() > STREAM_CAPACITY, TOKEN_FILE_NAME, "larger than the stream store");
  std::copy(files.tco.begin(), files.tco.end(), book->streamStore.begin());
  book->streamBytes = files.tco.size();

  if (files.pco) {
    const std::span<const std::uint8_t> picture(*files.pco);
    refuse(picture.size() < PICTURE_FIELDS_BYTES, PICTURE_FILE_NAME, describeBookFault(BookFault::endsEarly));
    readPictureFile(picture.first<PICTURE_FIELDS_BYTES>(), picture.subspan(PICTURE_FIELDS_BYTES), *book);
  }
  return book;
}

BookFiles readBookFiles(const std::filesystem::path& directory) {
  BookFiles files;
  files.dco = readFile(directory / BOOK_FILE_NAME);
  files.tco = readFile(directory / TOKEN_FILE_NAME);
  if (std::filesystem::exists(directory / PICTURE_FILE_NAME)) files.pco = readFile(directory / PICTURE_FILE_NAME);
  return files;
}

}  // namespace korven::compiler
