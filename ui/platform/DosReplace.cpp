// Replacing a file of DOS's current directory by one written beside it. The
// new file is made exclusively, never through a link or over whatever
// stands at its name, so nothing placed there can send the writes elsewhere;
// it reaches the disk before it is renamed over the old file, and the rename
// before the call returns, so a power cut leaves the old file or the new one.
// A name that is a link is followed, but the caller may say what the file
// at its end must be before it goes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <vector>

#include "common/SyncFolder.h"
#include "ui/platform/DosNames.h"
#include "ui/platform/FilePermissions.h"
#include "ui/platform/Platform.h"

namespace korven::platform {
namespace {

// The links followed from a name to the file it stands for, as the kernel
// follows them; a longer chain is a loop.
constexpr int LINK_LIMIT = 40;
constexpr mode_t PERMISSION_BITS = S_IRWXU | S_IRWXG | S_IRWXO;
// A file of our own until its permission bits are the old file's; a first
// file gets what the user's umask leaves.
constexpr mode_t PRIVATE_PERMISSIONS = S_IRUSR | S_IWUSR;
constexpr char SEPARATOR = '/';

DosResult failure(std::uint16_t error) { return {false, error}; }

std::string folderOf(const std::string& path) {
  const std::size_t separator = path.rfind(SEPARATOR);
  if (separator == std::string::npos) return ".";
  return separator == 0 ? std::string(1, SEPARATOR) : path.substr(0, separator);
}

// The file a name stands for: the end of its chain of symbolic links (which
// may not exist yet), or empty for a loop.
std::string linkTarget(std::string path) {
  for (int links = 0; links < LINK_LIMIT; ++links) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::array<char, PATH_MAX> target{};
    const ssize_t length = readlink(path.c_str(), target.data(), target.size() - 1);
    if (length < 0) return {};
    const std::string named(target.data(), static_cast<std::size_t>(length));
    path = named.front() == SEPARATOR ? named : folderOf(path) + SEPARATOR + named;
  }
  return {};
}

// Makes room for the new file: a plain file of that name is a leftover of a
// save that did not finish; anything else is not ours to remove.
bool clearWorkName(const std::string& workPath) {
  struct stat status {};
  if (lstat(workPath.c_str(), &status) != 0) return errno == ENOENT;
  return S_ISREG(status.st_mode) && ::unlink(workPath.c_str()) == 0;
}

// The whole of a plain file of at most `limit` bytes; nothing for a larger
// one or one that cannot be read. (The platform is also built where the
// standard library has no file system part, so this is read by hand.)
std::optional<std::vector<std::uint8_t>> boundedContents(const std::string& path, std::size_t limit) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  std::vector<std::uint8_t> bytes(limit + 1);
  std::size_t done = 0;
  bool failed = fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode);
  // One byte past the limit tells a larger file.
  while (!failed && done < bytes.size()) {
    const ssize_t count = ::read(descriptor, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    failed = count < 0;
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  ::close(descriptor);
  if (failed || done > limit) return std::nullopt;
  bytes.resize(done);
  return bytes;
}

bool linkedFileMayGo(const std::string& path, const struct stat& status, const LinkedFileRule& rule) {
  if (status.st_size == 0) return true;
  const std::optional<std::vector<std::uint8_t>> old = boundedContents(path, rule.byteLimit);
  return old && rule.accepts(*old);
}

}  // namespace

DosResult Platform::createReplacement(std::string_view name, std::string_view workName,
                                      const std::optional<LinkedFileRule>& linkedFile) {
  if (printerPortNamed(name) || isSpoolerName(name)) return failure(DOS_ERROR_ACCESS_DENIED);
  const std::string namePath = pathForWriting(name);
  const std::string targetPath = linkTarget(namePath);
  if (targetPath.empty()) return failure(DOS_ERROR_ACCESS_DENIED);
  struct stat old {};
  const bool replacing = stat(targetPath.c_str(), &old) == 0;
  // DOS empties no read-only file, and neither does a replacement.
  if (replacing && (!S_ISREG(old.st_mode) || !writableByUs(old))) return failure(DOS_ERROR_ACCESS_DENIED);
  const bool throughLink = targetPath != namePath;
  if (replacing && throughLink && linkedFile && !linkedFileMayGo(targetPath, old, *linkedFile))
    return failure(DOS_ERROR_ACCESS_DENIED);
  const std::string workPath = folderOf(targetPath) + SEPARATOR + trimmedDosName(workName);
  if (!clearWorkName(workPath)) return failure(DOS_ERROR_ACCESS_DENIED);
  const int descriptor = ::open(workPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                replacing ? PRIVATE_PERMISSIONS : NEW_FILE_PERMISSIONS);
  if (descriptor < 0) return failure(errno == EEXIST ? DOS_ERROR_FILE_EXISTS : DOS_ERROR_ACCESS_DENIED);
  if (replacing && !setPermissionBits(descriptor, old.st_mode & PERMISSION_BITS)) {
    ::close(descriptor);
    ::unlink(workPath.c_str());
    return failure(DOS_ERROR_ACCESS_DENIED);
  }
  const DosResult handle = claimHandle(
      {.kind = HandleKind::replacement, .descriptor = descriptor, .workPath = workPath, .targetPath = targetPath});
  if (!handle.ok) {
    ::close(descriptor);
    ::unlink(workPath.c_str());
  }
  return handle;
}

DosResult Platform::commitReplacement(std::uint16_t handle) {
  OpenFile* file = openFileFor(handle);
  if (file == nullptr || file->kind != HandleKind::replacement) return failure(DOS_ERROR_INVALID_HANDLE);
  const bool synced = fsync(file->descriptor) == 0;
  const bool closed = ::close(file->descriptor) == 0;
  const bool renamed = synced && closed && std::rename(file->workPath.c_str(), file->targetPath.c_str()) == 0;
  if (renamed) {
    syncFolder(folderOf(file->targetPath));
  } else {
    ::unlink(file->workPath.c_str());
  }
  *file = OpenFile{};
  return renamed ? DosResult{true, 0} : failure(DOS_ERROR_WRITE_FAULT);
}

}  // namespace korven::platform
