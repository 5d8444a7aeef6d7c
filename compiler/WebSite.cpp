#include "compiler/WebSite.h"

#include <system_error>

#include "compiler/BookReader.h"
#include "compiler/CompileError.h"

namespace korven::compiler {
namespace {

namespace fs = std::filesystem;

// A folder that cannot be looked into counts as one without the files.
void requirePageFiles(const fs::path& pageFiles) {
  for (const char* name : {WEB_PROGRAM_FILE, WEB_PAGE_FILE}) {
    std::error_code unknown;
    if (!fs::is_regular_file(pageFiles / name, unknown)) {
      throw CompileError("no " + std::string(name) + " in " + pageFiles.string() +
                         ": build the page's files with scripts/build-web.sh, or name them with --web-files DIR");
    }
  }
}

void refuseUnreadFolder(const fs::path& folder, const std::error_code& error) {
  if (error) throw CompileError(folder.string() + ": cannot read the folder (" + error.message() + ")");
}

}  // namespace

std::string writeWebSite(const fs::path& bookFolder, const fs::path& pageFiles, const fs::path& site) {
  requirePageFiles(pageFiles);
  const BookFolder book = readBookFolder(bookFolder);
  std::error_code error;
  fs::create_directories(site, error);
  if (error) throw CompileError(site.string() + ": cannot make the folder (" + error.message() + ")");
  fs::directory_iterator entries(pageFiles, error);
  refuseUnreadFolder(pageFiles, error);
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    const fs::directory_entry& entry = *entries;
    if (!entry.is_regular_file(error)) continue;
    const fs::path copy = site / entry.path().filename();
    fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing, error);
    if (error) throw CompileError(copy.string() + ": cannot write it (" + error.message() + ")");
  }
  refuseUnreadFolder(pageFiles, error);
  writeBookFiles(book.files, site);
  return book.pictureNote;
}

}  // namespace korven::compiler
