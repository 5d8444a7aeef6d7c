// A compiled book as korven-render lays it out, for the import tests: its
// pages joined into one text and the words of a text in order.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/Utf8.h"

namespace korven::test {

struct RenderedPages {
  std::vector<std::string> rows;        // every row of every page, in order
  std::vector<std::string> attributes;  // with `withAttributes`: each row's 160 hex digits
};

inline RenderedPages renderPages(const std::filesystem::path& book, int noteMode, bool withAttributes = false) {
  const std::string command = std::string(KORVEN_RENDER_EXE) + " '" + book.string() + "' --notes " +
                              std::to_string(noteMode) + (withAttributes ? " --attrs" : "") + " 2>/dev/null";
  RenderedPages pages;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return pages;
  std::string line;
  bool attributeLine = false;
  for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (line != "\f") {
      if (withAttributes && attributeLine) {
        pages.attributes.push_back(line);
      } else {
        pages.rows.push_back(line);
      }
      attributeLine = withAttributes && !attributeLine;
    }
    line.clear();
  }
  pclose(pipe);
  return pages;
}

// The rows joined as one text, each row's trailing blanks dropped and one
// blank between rows.
inline std::string joinedText(const RenderedPages& pages) {
  std::string text;
  for (std::string row : pages.rows) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    const std::size_t first = row.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!text.empty()) text += ' ';
    text += row.substr(first);
  }
  return text;
}

// Letters and digits (ASCII and the Latin letters from U+00C0) in runs.
inline std::vector<std::string> wordsOf(std::string_view text) {
  constexpr char32_t LATIN_FIRST = 0x00C0;
  constexpr char32_t LATIN_LAST = 0x024F;
  std::vector<std::string> words;
  std::string word;
  while (!text.empty()) {
    const std::optional<char32_t> c = nextUtf8(text);
    if (!c) {
      text.remove_prefix(1);
      continue;
    }
    const bool letter = (*c >= '0' && *c <= '9') || (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') ||
                        (*c >= LATIN_FIRST && *c <= LATIN_LAST && *c != U'\u00D7' && *c != U'\u00F7');
    if (letter) {
      appendUtf8(word, *c);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace korven::test
