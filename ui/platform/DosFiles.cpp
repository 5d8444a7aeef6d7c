// DOS file services over the current directory. Each open file takes a slot
// of the fixed handle table; the printer names lead to printer ports and the
// print spooler (Printers.cpp).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "ui/platform/DosNames.h"
#include "ui/platform/FilePermissions.h"
#include "ui/platform/HostDevices.h"
#include "ui/platform/Platform.h"

namespace korven::platform {
namespace {

constexpr std::size_t DOS_MAXIMUM_COUNT = std::numeric_limits<std::uint16_t>::max();

std::uint16_t dosErrorFor(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return DOS_ERROR_FILE_NOT_FOUND;
    case EEXIST:
      return DOS_ERROR_FILE_EXISTS;
    case EMFILE:
    case ENFILE:
      return DOS_ERROR_TOO_MANY_OPEN_FILES;
    default:
      return DOS_ERROR_ACCESS_DENIED;
  }
}

int openFlagsFor(FileAccess access) {
  switch (access) {
    case FileAccess::writeOnly:
      return O_WRONLY;
    case FileAccess::readWrite:
      return O_RDWR;
    case FileAccess::readOnly:
      break;
  }
  return O_RDONLY;
}

DosResult failure(std::uint16_t error) { return {false, error}; }

bool isPlainFile(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// Only a plain file is opened: a FIFO would hold the open until a writer
// came, a device may read without end. Anything else is refused as DOS
// refuses a name it does not find; a directory as DOS refuses it.
DosResult openDescriptor(const std::string& path, int flags) {
  struct stat existing {};
  const bool found = stat(path.c_str(), &existing) == 0;
  if (found && S_ISDIR(existing.st_mode)) return failure(DOS_ERROR_ACCESS_DENIED);
  if (found && !S_ISREG(existing.st_mode)) return failure(DOS_ERROR_FILE_NOT_FOUND);
  // A link that leads nowhere would have the file made where it points.
  if (!found && (flags & O_CREAT) != 0 && lstat(path.c_str(), &existing) == 0) return failure(DOS_ERROR_ACCESS_DENIED);
  // A read-only file is not written, also not by a user the system lets
  // write anything: DOS refuses it by the attribute.
  const bool writes = (flags & O_ACCMODE) != O_RDONLY;
  if (writes && found && !writableByUs(existing)) return failure(DOS_ERROR_ACCESS_DENIED);
  // Without blocking, so that a FIFO put there since the look above cannot
  // hold the open either.
  const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, NEW_FILE_PERMISSIONS);
  if (descriptor < 0) return failure(dosErrorFor(errno));
  if (!isPlainFile(descriptor)) {
    ::close(descriptor);
    return failure(DOS_ERROR_FILE_NOT_FOUND);
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return {true, static_cast<std::uint16_t>(descriptor)};
}

}  // namespace

Platform::Platform(machine::Machine& machine, machine::Host& host, PrinterSetup printers, FileFolders folders)
    : machine_(machine), host_(host), printers_(std::move(printers)), folders_(std::move(folders)) {}

Platform::~Platform() {
  for (int slot = 0; slot < OPEN_FILE_LIMIT; ++slot) closeFile(static_cast<std::uint16_t>(FIRST_FILE_HANDLE + slot));
}

Platform::OpenFile* Platform::openFileFor(std::uint16_t handle) {
  if (handle < FIRST_FILE_HANDLE || handle >= FIRST_FILE_HANDLE + OPEN_FILE_LIMIT) return nullptr;
  OpenFile& file = files_[handle - FIRST_FILE_HANDLE];
  return file.kind == HandleKind::closed ? nullptr : &file;
}

DosResult Platform::claimHandle(const OpenFile& file) {
  const auto free =
      std::find_if(files_.begin(), files_.end(), [](const OpenFile& slot) { return slot.kind == HandleKind::closed; });
  if (free == files_.end()) return failure(DOS_ERROR_TOO_MANY_OPEN_FILES);
  *free = file;
  return {true, static_cast<std::uint16_t>(FIRST_FILE_HANDLE + (free - files_.begin()))};
}

DosResult Platform::openFile(std::string_view name, FileAccess access) {
  if (const auto port = printerPortNamed(name)) return openPrinter(*port, access);
  if (isSpoolerName(name)) return openSpooler();
  const DosResult opened = openDescriptor(pathForReading(name), openFlagsFor(access));
  if (!opened.ok) return opened;
  const DosResult handle = claimHandle({.kind = HandleKind::file, .descriptor = opened.value});
  if (!handle.ok) ::close(opened.value);
  return handle;
}

DosResult Platform::createFile(std::string_view name) {
  if (printerPortNamed(name) || isSpoolerName(name)) return openFile(name, FileAccess::writeOnly);
  const DosResult opened = openDescriptor(pathForWriting(name), O_RDWR | O_CREAT | O_TRUNC);
  if (!opened.ok) return opened;
  const DosResult handle = claimHandle({.kind = HandleKind::file, .descriptor = opened.value});
  if (!handle.ok) ::close(opened.value);
  return handle;
}

DosResult Platform::createNewFile(std::string_view name) {
  if (printerPortNamed(name) || isSpoolerName(name)) return failure(DOS_ERROR_FILE_EXISTS);
  struct stat status {};
  if (stat(pathForReading(name).c_str(), &status) == 0) return failure(DOS_ERROR_FILE_EXISTS);
  const DosResult opened = openDescriptor(pathForWriting(name), O_RDWR | O_CREAT | O_EXCL);
  if (!opened.ok) return opened;
  const DosResult handle = claimHandle({.kind = HandleKind::file, .descriptor = opened.value});
  if (!handle.ok) ::close(opened.value);
  return handle;
}

DosResult Platform::readFile(std::uint16_t handle, std::span<std::uint8_t> buffer) {
  OpenFile* file = openFileFor(handle);
  if (file == nullptr || file->kind != HandleKind::file) return failure(DOS_ERROR_INVALID_HANDLE);
  const std::size_t wanted = std::min(buffer.size(), DOS_MAXIMUM_COUNT);
  std::size_t done = 0;
  while (done < wanted) {
    const ssize_t count = ::read(file->descriptor, buffer.data() + done, wanted - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return failure(DOS_ERROR_READ_FAULT);
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return {true, static_cast<std::uint16_t>(done)};
}

DosResult Platform::writeFile(std::uint16_t handle, std::span<const std::uint8_t> bytes) {
  OpenFile* file = openFileFor(handle);
  if (file == nullptr) return failure(DOS_ERROR_INVALID_HANDLE);
  const int descriptor = file->kind == HandleKind::spooler ? fileno(file->spooler) : file->descriptor;
  const std::size_t wanted = std::min(bytes.size(), DOS_MAXIMUM_COUNT);
  std::size_t done = 0;
  while (done < wanted) {
    const ssize_t count = ::write(descriptor, bytes.data() + done, wanted - done);
    if (count < 0 && errno == EINTR) continue;
    // A full disk is a short count, as DOS reports it; anything else fails.
    if (count < 0 && errno == ENOSPC) break;
    if (count < 0) return failure(DOS_ERROR_WRITE_FAULT);
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return {true, static_cast<std::uint16_t>(done)};
}

DosResult Platform::seekToEnd(std::uint16_t handle) {
  OpenFile* file = openFileFor(handle);
  if (file == nullptr) return failure(DOS_ERROR_INVALID_HANDLE);
  if (file->kind != HandleKind::file) return {true, 0};
  const off_t end = ::lseek(file->descriptor, 0, SEEK_END);
  if (end < 0) return failure(DOS_ERROR_ACCESS_DENIED);
  return {true, static_cast<std::uint16_t>(end)};
}

DosResult Platform::closeFile(std::uint16_t handle) {
  OpenFile* file = openFileFor(handle);
  if (file == nullptr) return failure(DOS_ERROR_INVALID_HANDLE);
  bool closed = true;
  if (file->kind == HandleKind::spooler) {
    closed = closeSpoolerPipe(file->spooler);
  } else {
    closed = ::close(file->descriptor) == 0;
  }
  if (file->kind == HandleKind::replacement) ::unlink(file->workPath.c_str());
  *file = OpenFile{};
  return closed ? DosResult{true, 0} : failure(DOS_ERROR_ACCESS_DENIED);
}

DosResult Platform::getFileAttributes(std::string_view name) {
  if (printerPortNamed(name) || isSpoolerName(name)) return {true, 0};
  const std::string path = pathForReading(name);
  struct stat status {};
  if (path.empty() || stat(path.c_str(), &status) != 0) return failure(DOS_ERROR_FILE_NOT_FOUND);
  if (S_ISDIR(status.st_mode)) return {true, ATTRIBUTE_DIRECTORY};
  // A device, a FIFO or a socket is no plain file; it shows as a system file.
  if (!S_ISREG(status.st_mode)) return {true, ATTRIBUTE_SYSTEM};
  std::uint16_t attributes = ATTRIBUTE_ARCHIVE;
  if (!writableByUs(status)) attributes |= ATTRIBUTE_READ_ONLY;
  return {true, attributes};
}

void Platform::setFailCriticalErrors(bool fail) { failCriticalErrors_ = fail; }

}  // namespace korven::platform
