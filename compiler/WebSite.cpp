#include "compiler/WebSite.h"

#include <system_error>

#include "compiler/BookReader.h"
#include "compiler/CompileError.h"

namespace korven::compiler {
namespace {

namespace fs = std::filesystem;

void requirePageFiles(const fs::path& pageFiles) {
  for (const char* name : {WEB_PROGRAM_FILE, WEB_PAGE_FILE}) {
    if (!fs::is_regular_file(pageFiles / name)) {
      throw CompileError("no " + std::string(name) + " in " + pageFiles.string() +
                         ": build the page's files with scripts/build-web.sh, or name them with --web-files DIR");
    }
  }
}

}  // namespace

std::string writeWebSite(const fs::path& bookFolder, const fs::path& pageFiles, const fs::path& site) {
  requirePageFiles(pageFiles);
  const BookFolder book = readBookFolder(bookFolder);
  std::error_code error;
  fs::create_directories(site, error);
  if (error) throw CompileError("cannot make " + site.string() + ": " + error.message());
  for (const fs::directory_entry& entry : fs::directory_iterator(pageFiles)) {
    if (!entry.is_regular_file()) continue;
    fs::copy_file(entry.path(), site / entry.path().filename(), fs::copy_options::overwrite_existing, error);
    if (error) throw CompileError("cannot write " + (site / entry.path().filename()).string() + ": " + error.message());
  }
  writeBookFiles(book.files, site);
  return book.pictureNote;
}

}  // namespace korven::compiler
