/*
 * Trims, splits and normalises short strings; the views handed back point into the caller's
 * characters and last only as long as those do.
 */
#include "compiler/import/TextPieces.h"

#include <algorithm>
#include <cctype>

namespace korven::compiler::import {
namespace {

// '\r' is not among them, so a carriage return counts as part of a word.
constexpr std::string_view BLANKS = " \t\n";

}  // namespace

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(BLANKS);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::vector<std::string_view> blankSeparatedWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    const std::size_t start = text.find_first_not_of(BLANKS, at);
    if (start == std::string_view::npos) break;
    // The last word may have no blank after it; min then turns npos into the text's size, and the
    // next search from there ends the loop.
    const std::size_t end = std::min(text.find_first_of(BLANKS, start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

std::string collapsedBlanks(std::string_view text) {
  std::string out;
  for (const std::string_view word : blankSeparatedWords(text)) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

}  // namespace korven::compiler::import
