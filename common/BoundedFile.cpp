#include "common/BoundedFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace korven {

namespace {

constexpr std::size_t READ_CHUNK = 64 * 1024;
constexpr std::size_t KIB = 1024;
constexpr std::size_t MIB = KIB * KIB;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string reason(int error) { return std::generic_category().message(error); }

}  // namespace

std::string describeSize(std::size_t bytes) {
  if (bytes >= MIB && bytes % MIB == 0) return std::to_string(bytes / MIB) + " MiB";
  if (bytes >= KIB && bytes % KIB == 0) return std::to_string(bytes / KIB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

BoundedFile readBoundedFile(const std::string& name, std::size_t limit) {
  // Asked of the system rather than of the standard library's file system
  // part, which the browser's build lacks.
  struct stat status {};
  if (stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return {{}, name + ": is a folder, not a file"};
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb"));
  if (!file) return {{}, name + ": cannot open it (" + reason(errno) + ")"};
  BoundedFile read;
  std::array<char, READ_CHUNK> chunk{};
  // One byte past the limit is enough to know the file is too large; the
  // rest is never asked for, so an endless input costs nothing.
  while (read.bytes.size() <= limit) {
    const std::size_t asked = std::min(chunk.size(), limit + 1 - read.bytes.size());
    const std::size_t got = std::fread(chunk.data(), 1, asked, file.get());
    read.bytes.append(chunk.data(), got);
    if (got < asked) break;
  }
  if (std::ferror(file.get())) return {{}, name + ": cannot read it (" + reason(errno) + ")"};
  if (read.bytes.size() > limit) return {{}, name + ": larger than " + describeSize(limit)};
  return read;
}

}  // namespace korven
