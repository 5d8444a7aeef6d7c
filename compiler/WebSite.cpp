/*
 * Builds the site folder in an order that puts the checks first: the page's files must exist and
 * the book must decode before anything is created or copied. The page's files go in next, and the
 * book's files are written last.
 */
#include "compiler/WebSite.h"

#include <system_error>

#include "book/BookFormat.h"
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

void writeWebSite(const fs::path& bookFolder, const fs::path& pageFiles, const fs::path& site) {
  requirePageFiles(pageFiles);
  const BookFiles book = readBookFiles(bookFolder);
  // The decoded book is dropped; the call is here because it throws CompileError on a book the
  // reader could not decode, while the site is still untouched.
  readBook(book);
  std::error_code error;
  fs::create_directories(site, error);
  if (error) throw CompileError("cannot make " + site.string() + ": " + error.message());
  for (const fs::directory_entry& entry : fs::directory_iterator(pageFiles)) {
    // Subfolders of pageFiles are skipped, not copied.
    if (!entry.is_regular_file()) continue;
    fs::copy_file(entry.path(), site / entry.path().filename(), fs::copy_options::overwrite_existing, error);
    if (error) throw CompileError("cannot write " + (site / entry.path().filename()).string() + ": " + error.message());
  }
  // A book without a picture must not keep the picture of one written before.
  fs::remove(site / book::PICTURE_FILE_NAME, error);
  writeBookFiles(book, site);
}

}  // namespace korven::compiler
