#include "compiler/BookReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "book/BookFields.h"
#include "book/FixedDataFile.h"
#include "book/LoadScratch.h"
#include "book/PictureDecoder.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

void refuse(bool bad, std::string_view file, std::string_view message) {
  if (bad) throw CompileError(std::string(file) + ": " + std::string(message));
}

// The most each file can hold that the reader reads: every section of the
// book file at the largest its 16-bit size field gives, the token file one
// byte beyond the stream store (so that a longer one is refused), the
// picture's fields and packed data, the fixed data one byte beyond its
// largest.
constexpr std::size_t SIZE_FIELD_BYTES = 2;
constexpr std::size_t LARGEST_SECTION = SECTION_BUFFER_BYTES;
constexpr std::size_t BOOK_FILE_LIMIT = SIZE_FIELD_BYTES + LARGEST_SECTION + BOOK_TABLES_BYTES + LARGEST_SECTION +
                                        LEXICON_SIZES_BYTES + 2 * LARGEST_SECTION;
constexpr std::size_t TOKEN_FILE_LIMIT = STREAM_CAPACITY + 1;
constexpr std::size_t PICTURE_FILE_LIMIT = PICTURE_FIELDS_BYTES + PICTURE_DATA_SIZE;
constexpr std::size_t FIXED_DATA_FILE_LIMIT = FIXED_DATA_MAX_BYTES + 1;
constexpr std::size_t READ_CHUNK = 1 << 16;

// Reads at most `limit` bytes of a plain file, so that a FIFO cannot hold
// the open and a device or a huge file cannot make the read endless.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path, std::size_t limit) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    throw CompileError(path.string() + ": not a plain file");
  }
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) throw CompileError("cannot open " + path.string());
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    throw CompileError(path.string() + ": not a plain file");
  }
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < limit) {
    const std::size_t done = bytes.size();
    bytes.resize(std::min(limit, done + READ_CHUNK));
    const ssize_t count = ::read(descriptor, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) {
      bytes.resize(done);
      continue;
    }
    if (count < 0) {
      ::close(descriptor);
      throw CompileError("cannot read " + path.string());
    }
    bytes.resize(done + static_cast<std::size_t>(count));
    if (count == 0) break;
  }
  ::close(descriptor);
  return bytes;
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

  if (files.fco) {
    const FixedDataFault fixed = parseFixedData(*files.fco, book->fixedData);
    refuse(fixed != FixedDataFault::none, FIXED_DATA_FILE_NAME, describeFixedDataFault(fixed));
  }

  if (files.pco) {
    const std::span<const std::uint8_t> picture(*files.pco);
    refuse(picture.size() < PICTURE_FIELDS_BYTES, PICTURE_FILE_NAME, describeBookFault(BookFault::endsEarly));
    readPictureFile(picture.first<PICTURE_FIELDS_BYTES>(), picture.subspan(PICTURE_FIELDS_BYTES), *book);
  }
  return book;
}

BookFiles readBookFiles(const std::filesystem::path& directory) {
  BookFiles files;
  files.dco = readFile(directory / BOOK_FILE_NAME, BOOK_FILE_LIMIT);
  files.tco = readFile(directory / TOKEN_FILE_NAME, TOKEN_FILE_LIMIT);
  if (std::filesystem::exists(directory / PICTURE_FILE_NAME)) {
    files.pco = readFile(directory / PICTURE_FILE_NAME, PICTURE_FILE_LIMIT);
  }
  if (std::filesystem::exists(directory / FIXED_DATA_FILE_NAME)) {
    files.fco = readFile(directory / FIXED_DATA_FILE_NAME, FIXED_DATA_FILE_LIMIT);
  }
  return files;
}

}  // namespace korven::compiler
