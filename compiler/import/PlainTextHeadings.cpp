/*
 * Decides whether a line of plain text is a heading and what title it carries.
 * recurringHeadingWords first goes over the standalone lines for words that keep coming with a
 * number; matchHeading then takes that set and tests one line at a time. A result with an empty
 * title is still a heading, while no result means ordinary text.
 */
#include "compiler/import/PlainTextHeadings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "compiler/import/Numerals.h"
#include "compiler/import/TextPieces.h"

namespace korven::compiler::import {
namespace {

// Compared with the size of the line, so it counts bytes, not characters.
constexpr std::size_t LONGEST_HEADING = 60;
constexpr int RECURRING_HEADINGS = 3;

constexpr std::array<std::string_view, 13> NUMBERED_WORDS = {"chapter", "book",   "part",    "volume", "canto",
                                                             "stave",   "letter", "section", "act",    "scene",
                                                             "psalm",   "chap.",  "chap"};
constexpr std::array<std::string_view, 9> STANDALONE_WORDS = {
    "preface", "introduction", "prologue", "epilogue", "conclusion", "appendix", "afterword", "foreword", "postscript"};

std::string_view withoutTrailingPunctuation(std::string_view word) {
  while (!word.empty() && (word.back() == '.' || word.back() == ':' || word.back() == ',')) word.remove_suffix(1);
  return word;
}

// The words after the number, without the punctuation that joins them to it.
std::string restAfter(const std::vector<std::string_view>& words, std::size_t first) {
  // For "Chapter 4 - The Road" the words from the third on give "- The Road", and the title is
  // "The Road".
  std::string rest;
  for (std::size_t i = first; i < words.size(); ++i) {
    if (!rest.empty()) rest += ' ';
    rest += words[i];
  }
  const std::size_t start = rest.find_first_not_of(".:-\xE2\x80\x94 ");
  return start == std::string::npos ? std::string() : rest.substr(start);
}

bool isNumberedWord(std::string_view word) {
  return std::find(NUMBERED_WORDS.begin(), NUMBERED_WORDS.end(), lowerAscii(word)) != NUMBERED_WORDS.end();
}

bool isStandaloneWord(std::string_view word) {
  return std::find(STANDALONE_WORDS.begin(), STANDALONE_WORDS.end(), lowerAscii(withoutTrailingPunctuation(word))) !=
         STANDALONE_WORDS.end();
}

// Both words must exist before their letters are looked at, so the count is tested first.
bool isNameAndNumber(const std::vector<std::string_view>& words) {
  return words.size() == 2 && std::isupper(static_cast<unsigned char>(words[0][0])) &&
         isHeadingNumber(withoutTrailingPunctuation(words[1]));
}

}  // namespace

std::set<std::string> recurringHeadingWords(const std::vector<std::string>& standaloneLines) {
  std::map<std::string, int> counts;
  for (const std::string& line : standaloneLines) {
    const auto words = blankSeparatedWords(line);
    // Words count by their exact spelling: "Fytte 1", "Fytte 2" and "Fytte 3" make "Fytte"
    // recurring, but "FYTTE 3" would be counted apart.
    if (line.size() <= LONGEST_HEADING && isNameAndNumber(words)) ++counts[std::string(words[0])];
  }
  std::set<std::string> recurring;
  for (const auto& [word, count] : counts) {
    if (count >= RECURRING_HEADINGS) recurring.insert(word);
  }
  return recurring;
}

std::optional<HeadingLine> matchHeading(std::string_view line, const std::set<std::string>& recurringWords) {
  if (line.empty() || line.size() > LONGEST_HEADING) return std::nullopt;
  const auto words = blankSeparatedWords(line);
  if (words.empty()) return std::nullopt;
  if (isNumberedWord(words[0]) && words.size() >= 2) {
    std::size_t number = 1;
    // In "Book the First" the number is the third word. "Book the" alone keeps to the second,
    // which is no number.
    if (lowerAscii(words[1]) == "the" && words.size() >= 3) number = 2;
    if (isHeadingNumber(withoutTrailingPunctuation(words[number]))) return HeadingLine{restAfter(words, number + 1)};
    // A line that starts with a numbered word but has no number after it is settled here; the
    // later tests do not see it.
    return std::nullopt;
  }
  // "IV." or "12." (the full stop tells a number from a word like "I").
  if (words[0].size() > 1 && words[0].back() == '.' && isHeadingNumber(withoutTrailingPunctuation(words[0]))) {
    return HeadingLine{restAfter(words, 1)};
  }
  // The word has to stand alone: "Preface." is a heading, "Preface to the poems" is not.
  if (words.size() == 1 && isStandaloneWord(words[0])) return HeadingLine{};
  if (isNameAndNumber(words) && recurringWords.contains(std::string(words[0]))) return HeadingLine{};
  return std::nullopt;
}

}  // namespace korven::compiler::import
