/*
 * Publishes a compiled book as a static site by combining the page's prepared files with the
 * book's own. The inputs are checked, the book decoded and the page text built in memory before
 * the site folder is made, so a failure there leaves the site untouched. Then the page's files are
 * copied, the generated ones and the book's are written, and their names are gathered on the way.
 * The worker comes last, because its first line holds sizes and checksums read back from the files
 * in the site.
 */
#include "compiler/WebSite.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "compiler/BookReader.h"
#include "compiler/CompileError.h"
#include "compiler/SiteIcon.h"
#include "compiler/WebPageHead.h"
#include "machine/Png.h"

namespace korven::compiler {
namespace {

namespace fs = std::filesystem;

// The worker's first line, written above the page's worker.
constexpr std::string_view PUBLICATION_OPEN = "const PUBLICATION = ";
constexpr std::string_view PUBLICATION_CLOSE = ";\n";
constexpr int CHECKSUM_DIGITS = 8;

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

// A file that cannot be opened gives an empty string, not an exception, so callers name files they
// have checked for or that were just written.
std::string readWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeWhole(const fs::path& file, std::string_view contents) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << contents;
  if (!out) throw CompileError(file.string() + ": cannot write it");
}

// Copies the page's own files but those written for the book; answers
// their names.
std::vector<std::string> copyPageFiles(const fs::path& pageFiles, const fs::path& site) {
  std::vector<std::string> copied;
  std::error_code error;
  fs::directory_iterator entries(pageFiles, error);
  refuseUnreadFolder(pageFiles, error);
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    const fs::directory_entry& entry = *entries;
    const fs::path name = entry.path().filename();
    // The page and the worker are left to writeWebSite, which writes them with added text.
    // Subfolders are not copied.
    if (!entry.is_regular_file(error) || name == WEB_PAGE_FILE || name == WEB_WORKER_FILE) continue;
    const fs::path copy = site / name;
    fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing, error);
    if (error) throw CompileError(copy.string() + ": cannot write it (" + error.message() + ")");
    copied.push_back(name.string());
  }
  // A failed increment also turns the iterator into the end one, so the loop stops as if the
  // folder were finished; only the error code tells the two apart.
  refuseUnreadFolder(pageFiles, error);
  return copied;
}

int writeIcon(const BookFolder& book, const fs::path& site) {
  const machine::Frame icon = siteIcon(*book.book, book.files.dco);
  if (!machine::writePng(icon, (site / WEB_ICON_FILE).string())) {
    throw CompileError((site / WEB_ICON_FILE).string() + ": cannot write it");
  }
  // The manifest states the icon's size from this width, taking it for both sides.
  return icon.width;
}

std::string hexOf(uLong checksum) {
  std::array<char, CHECKSUM_DIGITS + 1> digits{};
  // Zeros pad the number to a fixed width, so 0x1f becomes "0000001f"; the array has one more
  // place for the terminator.
  std::snprintf(digits.data(), digits.size(), "%08lx", checksum);
  return digits.data();
}

uLong checksumOf(uLong checksum, std::string_view bytes) {
  // Passing an earlier result as the checksum continues it, as if the pieces were one run of
  // bytes.
  return crc32(checksum, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
}

// Each file's size and checksum (CRC-32), and a version that changes with
// any file's name or contents, so that a new publication is cached apart
// from the old and no file of another is taken for one of this.
std::string publication(const fs::path& site, std::vector<std::string> names) {
  // Folders are listed in no fixed order, and the version depends on the order of the files;
  // sorting gives the same contents the same version.
  std::sort(names.begin(), names.end());
  nlohmann::json files = nlohmann::json::object();
  uLong version = crc32(0, nullptr, 0);
  for (const std::string& name : names) {
    const std::string contents = readWhole(site / name);
    files[name] = {{"size", contents.size()}, {"checksum", hexOf(checksumOf(crc32(0, nullptr, 0), contents))}};
    // The size plus one takes in the name's terminating zero, which parts it from the contents.
    // Without it, a file "ab" holding "c" and a file "a" holding "bc" would feed the same bytes to
    // the version.
    version = checksumOf(checksumOf(version, std::string_view(name.c_str(), name.size() + 1)), contents);
  }
  return nlohmann::json{{"version", hexOf(version)}, {"files", files}}.dump();
}

}  // namespace

std::string writeWebSite(const fs::path& bookFolder, const fs::path& pageFiles, const fs::path& site) {
  requirePageFiles(pageFiles);
  const BookFolder book = readBookFolder(bookFolder);
  const std::vector<BookFileLimit> bookFiles = publishedBookFiles(book.files);
  const std::string page = namedPage(readWhole(pageFiles / WEB_PAGE_FILE), book.book->fixedData, bookFiles);
  std::error_code error;
  fs::create_directories(site, error);
  if (error) throw CompileError(site.string() + ": cannot make the folder (" + error.message() + ")");
  // Copying comes before the generated files are written, so that a page file with the name of one
  // of them is replaced by it, not the reverse.
  std::vector<std::string> written = copyPageFiles(pageFiles, site);
  const int iconSide = writeIcon(book, site);
  writeWhole(site / WEB_MANIFEST_FILE, webManifest(book.book->fixedData, iconSide));
  writeWhole(site / WEB_PAGE_FILE, page);
  writeBookFiles(book.files, site);
  written.insert(written.end(), {WEB_ICON_FILE, WEB_MANIFEST_FILE, WEB_PAGE_FILE});
  // These are the same entries the page lists, so an absent optional file is named in neither
  // place.
  for (const BookFileLimit& file : bookFiles) written.push_back(file.name);
  std::error_code unknown;
  // The worker is optional, and without it no publication record is made. Its own name is not in
  // the record, which is part of its text and so could not hold its checksum.
  if (fs::is_regular_file(pageFiles / WEB_WORKER_FILE, unknown)) {
    writeWhole(site / WEB_WORKER_FILE, std::string(PUBLICATION_OPEN)
                                           .append(publication(site, written))
                                           .append(PUBLICATION_CLOSE)
                                           .append(readWhole(pageFiles / WEB_WORKER_FILE)));
  }
  return book.pictureNote;
}

}  // namespace korven::compiler
