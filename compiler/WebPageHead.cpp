/*
 * Builds the texts that present a book on the web: the page's title and head elements, and the app
 * manifest. The title, author and year are turned from the book's codes into UTF-8 first, and the
 * page and the manifest share the helpers that join them, so both describe the book in the same
 * words. Escaping is left to the last step, because HTML and JSON need different kinds. The list
 * from publishedBookFiles is passed to namedPage, which embeds it in the page as JSON.
 */
#include "compiler/WebPageHead.h"

#include <nlohmann/json.hpp>

#include "book/BookFormat.h"
#include "common/Utf8.h"
#include "compiler/BookFileLimits.h"
#include "compiler/HtmlText.h"
#include "compiler/WebSite.h"

namespace korven::compiler {
namespace {

constexpr std::string_view TITLE_OPEN = "<title>";
constexpr std::string_view TITLE_CLOSE = "</title>";
constexpr char32_t TYPOGRAPHIC_DASH = U'\u2014';
constexpr std::string_view BY_AUTHOR = " by ";
// The book's files, listed for the page's first script.
constexpr std::string_view BOOK_FILES_ELEMENT = "korven-book-files";
constexpr std::string_view PAGE_BACKGROUND = "#000000";
constexpr int MANIFEST_INDENT = 2;

// The codes as the book's characters.
std::string bookText(std::string_view codes, const CharacterTable& characters) {
  std::string text;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // Where char is signed, a code from 0x80 up would be a negative index into the character table
    // without this cast.
    const auto code = static_cast<std::uint8_t>(codes[i]);
    // The font draws a dash as a line, in one cell or two; a browser's
    // text has the dash itself.
    if (code == book::DASH_LEFT_HALF && i + 1 < codes.size() &&
        static_cast<std::uint8_t>(codes[i + 1]) == book::DASH_RIGHT_HALF) {
      // Only the left half is dropped; the right half takes the next turn and gives the pair its
      // one character. A left half without its partner is looked up like other codes.
      continue;
    }
    appendUtf8(text, code == book::CODE_DASH ? TYPOGRAPHIC_DASH : characters.characterOfCode[code]);
  }
  return text;
}

std::string titleOf(const book::BookFixedData& fixedData) {
  return bookText(fixedData.title.text(), fixedData.characters);
}

std::string titleAndAuthor(const book::BookFixedData& fixedData) {
  std::string text = titleOf(fixedData);
  if (!fixedData.author.empty()) text.append(BY_AUTHOR).append(bookText(fixedData.author.text(), fixedData.characters));
  return text;
}

// Missing parts take their joining words with them: title T, author A and year 1900 give "T by A,
// 1900: the book in...", while a title alone gives "T: the book in...".
std::string description(const book::BookFixedData& fixedData) {
  std::string text = titleAndAuthor(fixedData);
  if (!fixedData.year.empty()) text.append(", ").append(bookText(fixedData.year.text(), fixedData.characters));
  return text.append(": the book in its own reader, in the browser, online or off.");
}

std::string bookFileList(const std::vector<BookFileLimit>& bookFiles) {
  nlohmann::ordered_json list = nlohmann::ordered_json::object();
  // The ordered JSON type keeps the files in the order of the vector; the plain one would sort
  // them by name.
  for (const BookFileLimit& file : bookFiles) list[file.name] = file.limit;
  return list.dump();
}

// The description is escaped because it stands in an attribute. The file list is not: browsers do
// not decode entities inside a script element, so escaped quotes would break the JSON.
std::string headElements(const book::BookFixedData& fixedData, const std::vector<BookFileLimit>& bookFiles) {
  return std::string("\n    <meta name=\"description\" content=\"")
      .append(escapedHtml(description(fixedData)))
      .append("\" />\n    <link rel=\"icon\" href=\"")
      .append(WEB_ICON_FILE)
      .append("\" type=\"image/png\" />\n    <link rel=\"manifest\" href=\"")
      .append(WEB_MANIFEST_FILE)
      .append("\" />\n    <script type=\"application/json\" id=\"")
      .append(BOOK_FILES_ELEMENT)
      .append("\">")
      .append(bookFileList(bookFiles))
      .append("</script>");
}

}  // namespace

std::vector<BookFileLimit> publishedBookFiles(const BookFiles& files) {
  std::vector<BookFileLimit> published = {{book::BOOK_FILE_NAME, BOOK_FILE_LIMIT},
                                          {book::TOKEN_FILE_NAME, TOKEN_FILE_LIMIT}};
  // The picture and fixed data files are optional in a book, and the page is told only of those
  // that exist.
  if (files.pco) published.push_back({book::PICTURE_FILE_NAME, PICTURE_FILE_LIMIT});
  if (files.fco) published.push_back({book::FIXED_DATA_FILE_NAME, FIXED_DATA_FILE_LIMIT});
  return published;
}

std::string namedPage(std::string html, const book::BookFixedData& fixedData,
                      const std::vector<BookFileLimit>& bookFiles) {
  const std::size_t open = html.find(TITLE_OPEN);
  // A missing opening tag is carried over into close, so the one test below covers both tags.
  const std::size_t close = open == std::string::npos ? open : html.find(TITLE_CLOSE, open);
  if (close == std::string::npos) return html;
  // The later position is changed first, so that open and close still hold for the title. With the
  // tags at 10 and 23, the elements go in at 31, then the 6 bytes from 17 are replaced; the other
  // way round, a longer title would shift the insertion point.
  html.insert(close + TITLE_CLOSE.size(), headElements(fixedData, bookFiles));
  const std::size_t text = open + TITLE_OPEN.size();
  html.replace(text, close - text, escapedHtml(titleAndAuthor(fixedData)));
  return html;
}

std::string webManifest(const book::BookFixedData& fixedData, int iconSide) {
  const std::string side = std::to_string(iconSide);
  // The library reads a braced list as an object when each entry is a pair led by a string, so the
  // entries here must keep that form. The relative "./" lets the site be served from any folder.
  const nlohmann::json manifest = {
      {"name", titleAndAuthor(fixedData)},
      {"short_name", titleOf(fixedData)},
      {"description", description(fixedData)},
      {"start_url", "./"},
      {"scope", "./"},
      {"display", "standalone"},
      {"background_color", PAGE_BACKGROUND},
      {"theme_color", PAGE_BACKGROUND},
      {"icons", {{{"src", WEB_ICON_FILE}, {"sizes", side + "x" + side}, {"type", "image/png"}, {"purpose", "any"}}}},
  };
  return manifest.dump(MANIFEST_INDENT).append("\n");
}

}  // namespace korven::compiler
