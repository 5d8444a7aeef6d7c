// Writing a compiled book into its folder so that the folder holds either
// the whole new book or the old one as it was. Each file is written beside
// its final name; every write, the flush to the disk and the close are
// checked; only when all of them are complete are they renamed over the old
// files. A build that fails on a full disk or at a file size limit removes
// what it wrote and leaves the old book untouched.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <tuple>
#include <vector>

#include "common/SyncFolder.h"
#include "compiler/Compiler.h"

namespace korven::compiler {
namespace {

namespace fs = std::filesystem;
using namespace korven::book;

constexpr char WORK_SUFFIX[] = ".new";
// As any new file: read and write for all, less the umask.
constexpr mode_t NEW_FILE_PERMISSIONS = 0666;

std::string reason(int error) { return std::generic_category().message(error); }

struct Output {
  fs::path final;
  fs::path work;
  const std::vector<std::uint8_t>& bytes;
};

// Removes the work files of a build that did not put them in place.
class WorkFiles {
 public:
  explicit WorkFiles(const std::vector<Output>& outputs) : outputs_(outputs) {}
  ~WorkFiles() {
    if (!keep_) {
      for (const Output& output : outputs_) ::unlink(output.work.c_str());
    }
  }
  WorkFiles(const WorkFiles&) = delete;
  WorkFiles& operator=(const WorkFiles&) = delete;
  void keep() { keep_ = true; }

 private:
  const std::vector<Output>& outputs_;
  bool keep_ = false;
};

bool isFolder(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The output's bytes into a new file at its work name. Whatever stood there
// (the leftover of a build that did not finish, a link) is removed first,
// never written through. The refusals name the file the author asked for.
void writeWorkFile(const Output& output) {
  const fs::path& path = output.work;
  const std::vector<std::uint8_t>& bytes = output.bytes;
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    throw CompileError(path.string() + ": cannot remove it (" + reason(errno) + ")");
  }
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NEW_FILE_PERMISSIONS);
  if (file < 0) throw CompileError(output.final.string() + ": cannot write it (" + reason(errno) + ")");
  int error = 0;
  std::size_t done = 0;
  while (done < bytes.size() && error == 0) {
    const ssize_t count = ::write(file, bytes.data() + done, bytes.size() - done);
    if (count >= 0) {
      done += static_cast<std::size_t>(count);
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  // A file renamed over the old one before its bytes reach the disk could
  // come back empty after a power cut.
  if (error == 0 && fsync(file) != 0) error = errno;
  if (::close(file) != 0 && error == 0) error = errno;
  if (error != 0) throw CompileError(output.final.string() + ": cannot write it (" + reason(error) + ")");
}

}  // namespace

void writeBookFiles(const BookFiles& files, const fs::path& directory) {
  std::error_code made;
  fs::create_directories(directory, made);
  if (made) throw CompileError(directory.string() + ": cannot make the folder (" + made.message() + ")");
  auto output = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
    const fs::path final = directory / name;
    return Output{final, fs::path(final) += WORK_SUFFIX, bytes};
  };
  std::vector<Output> outputs = {output(BOOK_FILE_NAME, files.dco), output(TOKEN_FILE_NAME, files.tco)};
  if (files.pco) outputs.push_back(output(PICTURE_FILE_NAME, *files.pco));
  if (files.fco) outputs.push_back(output(FIXED_DATA_FILE_NAME, *files.fco));
  // A folder at one of the names would stop the renames half way.
  for (const char* name : {BOOK_FILE_NAME, TOKEN_FILE_NAME, PICTURE_FILE_NAME, FIXED_DATA_FILE_NAME}) {
    if (isFolder(directory / name))
      throw CompileError((directory / name).string() + ": is a folder; the book is not written");
  }

  WorkFiles work(outputs);
  for (const Output& each : outputs) writeWorkFile(each);
  for (const Output& each : outputs) {
    if (std::rename(each.work.c_str(), each.final.c_str()) != 0) {
      throw CompileError(each.final.string() + ": cannot replace it (" + reason(errno) + ")");
    }
  }
  work.keep();
  // A book without a picture or fixed data must not keep those of one
  // written before.
  for (const auto& [name, written, what] : {std::tuple{PICTURE_FILE_NAME, files.pco.has_value(), "picture"},
                                            std::tuple{FIXED_DATA_FILE_NAME, files.fco.has_value(), "fixed data"}}) {
    const fs::path old = directory / name;
    if (!written && ::unlink(old.c_str()) != 0 && errno != ENOENT) {
      throw CompileError(old.string() + ": cannot remove the old " + what + " (" + reason(errno) + ")");
    }
  }
  syncFolder(directory.string());
}

}  // namespace korven::compiler
