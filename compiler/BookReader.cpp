#include "compiler/BookReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "book/FixedDataFile.h"
#include "book/LoadScratch.h"
#include "book/PictureDecoder.h"
#include "compiler/BookFileLimits.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

void refuse(bool bad, const std::filesystem::path& file, std::string_view message) {
  if (bad) throw CompileError(file.string() + ": " + std::string(message));
}

constexpr std::size_t READ_CHUNK = 1 << 16;
constexpr char NO_PICTURE[] = "; the book has no picture";

std::string reason(int error) { return std::generic_category().message(error); }

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// A book file as the reader's DOS opens it: the bytes, or why it could not
// be opened.
struct PlainFile {
  std::vector<std::uint8_t> bytes;
  std::string cannotOpen;  // led by the path; empty when the file was read
};

std::string notPlain(const std::string& name, const struct stat& status) {
  return name + (S_ISDIR(status.st_mode) ? ": is a folder, not a file" : ": not a plain file");
}

// Reads at most `limit` bytes of a plain file, so that a FIFO cannot hold
// the open and a device or a huge file cannot make the read endless. Throws
// CompileError when a read fails.
PlainFile readPlainFile(const std::filesystem::path& path, std::size_t limit) {
  const std::string name = path.string();
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return {{}, notPlain(name, status)};
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return {{}, name + ": cannot open it (" + reason(errno) + ")"};
  if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {{}, notPlain(name, status)};
  PlainFile read;
  std::vector<std::uint8_t>& bytes = read.bytes;
  while (bytes.size() < limit) {
    const std::size_t done = bytes.size();
    bytes.resize(std::min(limit, done + READ_CHUNK));
    const ssize_t count = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) {
      bytes.resize(done);
      continue;
    }
    if (count < 0) throw CompileError(name + ": cannot read it (" + reason(errno) + ")");
    bytes.resize(done + static_cast<std::size_t>(count));
    if (count == 0) break;
  }
  return read;
}

std::vector<std::uint8_t> requirePlainFile(const std::filesystem::path& path, std::size_t limit) {
  PlainFile read = readPlainFile(path, limit);
  if (!read.cannotOpen.empty()) throw CompileError(read.cannotOpen);
  return std::move(read.bytes);
}

// Whether anything, even a link that leads nowhere, stands at the name.
bool standsThere(const std::filesystem::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

// `directory`, where the files were read (empty for files in memory), names
// them in a refusal.
std::unique_ptr<Book> decodeBook(const BookFiles& files, const std::filesystem::path& directory,
                                 PictureFault& pictureFault) {
  auto book = std::make_unique<Book>();
  const auto scratch = std::make_unique<LoadScratch>();
  const BookFault fault = parseBookFile(files.dco, *book, *scratch);
  refuse(fault != BookFault::none, directory / BOOK_FILE_NAME, describeBookFault(fault));

  refuse(files.tco.size() > STREAM_CAPACITY, directory / TOKEN_FILE_NAME, "larger than the stream store");
  std::copy(files.tco.begin(), files.tco.end(), book->streamStore.begin());
  book->streamBytes = files.tco.size();

  if (files.fco) {
    const FixedDataFault fixed = parseFixedData(*files.fco, book->fixedData);
    refuse(fixed != FixedDataFault::none, directory / FIXED_DATA_FILE_NAME, describeFixedDataFault(fixed));
  }

  if (files.pco) {
    const std::span<const std::uint8_t> picture(*files.pco);
    const std::size_t fields = std::min(picture.size(), PICTURE_FIELDS_BYTES);
    pictureFault = readPictureFile(picture.first(fields), picture.subspan(fields), *book);
  }
  return book;
}

}  // namespace

std::unique_ptr<Book> readBook(const BookFiles& files) {
  PictureFault ignored = PictureFault::none;
  return decodeBook(files, {}, ignored);
}

BookFolder readBookFolder(const std::filesystem::path& directory) {
  BookFolder folder;
  BookFiles& files = folder.files;
  files.dco = requirePlainFile(directory / BOOK_FILE_NAME, BOOK_FILE_LIMIT);
  files.tco = requirePlainFile(directory / TOKEN_FILE_NAME, TOKEN_FILE_LIMIT);
  const std::filesystem::path picturePath = directory / PICTURE_FILE_NAME;
  if (standsThere(picturePath)) {
    PlainFile picture = readPlainFile(picturePath, PICTURE_FILE_LIMIT);
    if (picture.cannotOpen.empty()) {
      files.pco = std::move(picture.bytes);
    } else {
      folder.pictureNote = picture.cannotOpen + NO_PICTURE;
    }
  }
  // The reader ends with "Cannot open KORVEN.FCO" where this refuses.
  const std::filesystem::path fixedDataPath = directory / FIXED_DATA_FILE_NAME;
  if (standsThere(fixedDataPath)) files.fco = requirePlainFile(fixedDataPath, FIXED_DATA_FILE_LIMIT);
  PictureFault pictureFault = PictureFault::none;
  folder.book = decodeBook(files, directory, pictureFault);
  if (pictureFault != PictureFault::none) {
    folder.pictureNote = picturePath.string() + ": " + std::string(describePictureFault(pictureFault)) + NO_PICTURE;
    files.pco.reset();
  }
  return folder;
}

}  // namespace korven::compiler
