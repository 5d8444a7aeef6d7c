// What the copy tests share: a book whose first page holds the characters
// the copy output maps, and the reading of what was written.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "book/BookFixedData.h"
#include "compiler/Compiler.h"
#include "copy/CopyCharMap.h"
#include "support/ReaderRun.h"

namespace korven::test {

// Section 1 opens with a centred heading and a paragraph of quotation
// marks, é, á and a dash, and a rule; filler follows for pages enough to
// turn.
inline std::map<int, std::string> copyFixtureSections() {
  return {{1,
           "@centre A HEADING\n\n"
           "\u201CQuoted words open the caf\u00E9 and the dish\u2014it is \u00E1 la mode. The line ends here.\n"
           "@rule\n\n" +
               compiler::fillerText(900, 1)}};
}

// The lines of a copy, each without its CR LF; the text must end with one.
inline std::vector<std::string> crLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start != text.size()) lines.push_back("(no line end) " + text.substr(start));
  return lines;
}

inline std::string trimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A screen row as the copy output writes it.
inline std::string copiedRow(const Screen& screen, int row) {
  const copy::CopyCharMap map = copy::makeCopyCharMap(book::builtInFixedData().characters);
  std::string bytes;
  for (char c : screen.row(row)) bytes += static_cast<char>(map(static_cast<std::uint8_t>(c)));
  return bytes;
}

}  // namespace korven::test
