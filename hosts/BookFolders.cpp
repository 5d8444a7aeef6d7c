#include "hosts/BookFolders.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/ProgramFolder.h"
#include "ui/platform/DosNames.h"
#include "ui/platform/FilePermissions.h"

namespace korven::hosts {
namespace {

constexpr char BOOK_FILE[] = "KORVEN.DCO";
constexpr char STATE_FROM_HOME[] = "/.local/state";
constexpr char STATE_SUBFOLDER[] = "/korven";

// Only asks whether the file name can be found; whether the book can be read or is sound is not
// tested.
bool holdsBook(const std::string& folder) {
  struct stat status {};
  return stat(platform::hostFileName(BOOK_FILE, folder).c_str(), &status) == 0;
}

// $XDG_STATE_HOME/korven, or ~/.local/state/korven; a relative
// XDG_STATE_HOME counts as unset. Empty when neither can be found.
std::string stateFolder(const BookPlaces& places) {
  // With a state home of /var/me the result is /var/me/korven; with "state", which has no leading
  // slash, the home folder decides.
  if (!places.stateHome.empty() && places.stateHome.front() == '/') return places.stateHome + STATE_SUBFOLDER;
  if (!places.home.empty()) return places.home + STATE_FROM_HOME + STATE_SUBFOLDER;
  return {};
}

// The folder as a whole path, without "." or a closing '/'; as given when
// the system cannot tell where it lies.
std::string wholeFolderName(const std::string& folder) {
  std::error_code failed;
  const std::filesystem::path whole =
      folder.empty() ? std::filesystem::current_path(failed) : std::filesystem::absolute(folder, failed);
  if (failed) return folder.empty() ? std::string("the current folder") : folder;
  std::string name = whole.lexically_normal().string();
  if (name.size() > 1 && name.back() == '/') name.pop_back();
  return name;
}

}  // namespace

bool namesFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

platform::FileFolders chooseBookFolders(const BookPlaces& places) {
  if (!places.askedFolder.empty()) {
    if (!namesFolder(places.askedFolder)) throw std::runtime_error("--book: '" + places.askedFolder + "' is no folder");
    return {places.askedFolder, {}};
  }
  // The current folder also when no book is anywhere, so the reader says
  // which file it misses.
  if (holdsBook(".") || places.installedBook.empty() || !holdsBook(places.installedBook)) return {};
  platform::FileFolders folders{places.installedBook, {}};
  if (!platform::folderWritableByUs(places.installedBook)) folders.writableFolder = stateFolder(places);
  return folders;
}

std::string bookFailureLine(const std::string& report, const std::string& bookFolder) {
  return report + " in " + wholeFolderName(bookFolder) + "; name the book's folder with --book DIR";
}

std::string installedBookFolder(const std::string& fromProgram) { return folderFromProgram(fromProgram); }

}  // namespace korven::hosts
