/*
 * Publishes an imported book as a web site by way of a temporary folder. writeImportedSite has the
 * compiled volumes written there, hands each volume's folder to writeWebSite, and adds an index
 * page when the volumes are not exactly one. The folder lives as long as the ScratchFolder object,
 * so it is removed on return and also when an exception leaves the function.
 */
#include "compiler/import/ImportedSite.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "compiler/CompileError.h"
#include "compiler/HtmlText.h"
#include "compiler/WebSite.h"

namespace korven::compiler::import {
namespace {

namespace fs = std::filesystem;

// The compiled volumes are checked and published through the same path as
// a compiled book's folder, from a folder of their own that goes away after.
class ScratchFolder {
 public:
  ScratchFolder() {
    // TMPDIR naming no folder is refused in the tool's words.
    std::error_code noTemporaryFolder;
    const fs::path temporary = fs::temp_directory_path(noTemporaryFolder);
    if (noTemporaryFolder) throw CompileError("cannot make a scratch folder: " + noTemporaryFolder.message());
    std::string pattern = (temporary / "korven-pack-XXXXXX").string();
    // mkdtemp replaces the six X in place and creates the folder, so it needs a writable string.
    // path_ is set only on success; if the constructor throws, the destructor does not run and
    // nothing is removed.
    if (!mkdtemp(pattern.data()))
      throw CompileError("cannot make a scratch folder: " + std::string(std::strerror(errno)));
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // The error code overload is used so that a failed removal is not thrown from a destructor.
    fs::remove_all(path_, ignored);
  }
  // A copy would have both objects remove the same folder.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

std::string volumeIndexPage(const ImportedBook& book) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      escapedHtml(book.title) + (book.author.empty() ? "" : " \u2014 " + escapedHtml(book.author)) +
      "</title>\n<style>body{background:#000;color:#ccc;font:1.1em/1.5 monospace;margin:2em}"
      "a{color:#8cf}</style>\n</head>\n<body>\n<h1>" +
      escapedHtml(book.title) + "</h1>\n";
  if (!book.author.empty()) page += "<p>" + escapedHtml(book.author) + "</p>\n";
  page += "<ul>\n";
  for (std::size_t v = 0; v < book.volumes.size(); ++v) {
    // The link is relative and counts from 1, to match the folders volumeFolder names.
    page += "<li><a href=\"" + std::to_string(v + 1) + "/\">" + escapedHtml(book.volumes[v].title) + "</a></li>\n";
  }
  return page + "</ul>\n</body>\n</html>\n";
}

void writeImportedSite(const ImportedBook& book, const fs::path& pageFiles, const fs::path& site) {
  const ScratchFolder scratch;
  writeImportedBook(book, scratch.path());
  // A lone volume was written straight into the scratch folder, without a numbered one.
  if (book.volumes.size() == 1) {
    writeWebSite(scratch.path(), pageFiles, site);
    return;
  }
  for (std::size_t v = 1; v <= book.volumes.size(); ++v) {
    writeWebSite(volumeFolder(scratch.path(), v), pageFiles, volumeFolder(site, v));
  }
  const fs::path index = site / VOLUME_INDEX_FILE;
  std::ofstream out(index, std::ios::binary | std::ios::trunc);
  out << volumeIndexPage(book);
  if (!out) throw CompileError("cannot write " + index.string());
}

}  // namespace korven::compiler::import
