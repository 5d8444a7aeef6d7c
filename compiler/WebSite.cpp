#include "compiler/WebSite.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "common/Utf8.h"
#include "compiler/BookReader.h"
#include "compiler/CompileError.h"

namespace korven::compiler {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view TITLE_OPEN = "<title>";
constexpr std::string_view TITLE_CLOSE = "</title>";
constexpr char32_t TYPOGRAPHIC_DASH = U'\u2014';
constexpr std::string_view BY_AUTHOR = " by ";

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

// The codes as the book's characters, with what HTML would take as markup
// written as character references.
void appendHtmlText(std::string& html, std::string_view codes, const CharacterTable& characters) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(codes[i]);
    const char32_t character = characters.characterOfCode[code];
    // The font draws a dash as a line, in one cell or two; a title of the
    // browser's has the dash itself.
    if (code == book::DASH_LEFT_HALF && i + 1 < codes.size() &&
        static_cast<std::uint8_t>(codes[i + 1]) == book::DASH_RIGHT_HALF) {
      continue;
    }
    if (code == book::CODE_DASH) {
      appendUtf8(html, TYPOGRAPHIC_DASH);
    } else if (character == U'&') {
      html += "&amp;";
    } else if (character == U'<') {
      html += "&lt;";
    } else if (character == U'>') {
      html += "&gt;";
    } else {
      appendUtf8(html, character);
    }
  }
}

std::string pageTitle(const book::BookFixedData& fixedData) {
  std::string title;
  appendHtmlText(title, fixedData.title.text(), fixedData.characters);
  if (!fixedData.author.empty()) {
    title += BY_AUTHOR;
    appendHtmlText(title, fixedData.author.text(), fixedData.characters);
  }
  return title;
}

// The page with its <title> the book's title and author; a page of other
// files without one stays as it is.
std::string namedPage(const fs::path& page, const book::BookFixedData& fixedData) {
  std::ifstream in(page, std::ios::binary);
  std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t open = html.find(TITLE_OPEN);
  const std::size_t close = open == std::string::npos ? open : html.find(TITLE_CLOSE, open);
  if (close == std::string::npos) return html;
  const std::size_t text = open + TITLE_OPEN.size();
  html.replace(text, close - text, pageTitle(fixedData));
  return html;
}

}  // namespace

std::string writeWebSite(const fs::path& bookFolder, const fs::path& pageFiles, const fs::path& site) {
  requirePageFiles(pageFiles);
  const BookFolder book = readBookFolder(bookFolder);
  const std::string page = namedPage(pageFiles / WEB_PAGE_FILE, book.book->fixedData);
  std::error_code error;
  fs::create_directories(site, error);
  if (error) throw CompileError(site.string() + ": cannot make the folder (" + error.message() + ")");
  fs::directory_iterator entries(pageFiles, error);
  refuseUnreadFolder(pageFiles, error);
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    const fs::directory_entry& entry = *entries;
    if (!entry.is_regular_file(error) || entry.path().filename() == WEB_PAGE_FILE) continue;
    const fs::path copy = site / entry.path().filename();
    fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing, error);
    if (error) throw CompileError(copy.string() + ": cannot write it (" + error.message() + ")");
  }
  refuseUnreadFolder(pageFiles, error);
  std::ofstream out(site / WEB_PAGE_FILE, std::ios::binary | std::ios::trunc);
  out << page;
  if (!out) throw CompileError((site / WEB_PAGE_FILE).string() + ": cannot write it");
  writeBookFiles(book.files, site);
  return book.pictureNote;
}

}  // namespace korven::compiler
