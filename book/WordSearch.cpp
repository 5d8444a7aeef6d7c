#include "book/WordSearch.h"

#include <algorithm>

namespace korven::book {
namespace {

constexpr std::uint8_t CASE_BIT = 'a' - 'A';
constexpr int FIRST_BOOK_SECTION = 1;

bool isSmallLetter(std::uint8_t c) { return c >= 'a' && c <= 'z'; }
bool isCapital(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }

void toSmallLetters(std::span<std::uint8_t> text) {
  for (std::uint8_t& c : text)
    if (isCapital(c)) c = static_cast<std::uint8_t>(c + CASE_BIT);
}

void toCapitals(std::span<std::uint8_t> text) {
  for (std::uint8_t& c : text)
    if (isSmallLetter(c)) c = static_cast<std::uint8_t>(c - CASE_BIT);
}

// The first bytes differ only in the case of a letter.
bool otherCaseOf(std::uint8_t findFirst, std::uint8_t wordFirst) {
  if (isSmallLetter(findFirst)) return wordFirst == findFirst - CASE_BIT;
  if (isCapital(findFirst)) return wordFirst == findFirst + CASE_BIT;
  return false;
}

bool wordMatches(std::span<const std::uint8_t> word, std::span<const std::uint8_t> findText) {
  if (word.size() != findText.size() || word.empty()) return false;
  if (!std::equal(word.begin() + 1, word.end(), findText.begin() + 1)) return false;
  return word[0] == findText[0] || (word.size() > 1 && otherCaseOf(findText[0], word[0]));
}

bool isMatch(const SearchState& search, Token token) {
  for (int i = 0; i < search.matchCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (token.wordClass == search.matchClass[index] && token.value == search.matchValue[index]) return true;
  }
  return false;
}

// An occurrence's position counts its own token, so the word that ends the
// help text stands at the very position where the book begins.
bool inHelpText(const Book& book, TextPosition position) {
  return position <= book.sections.sectionStart[FIRST_BOOK_SECTION];
}

std::uint32_t findEndMarkerValue(const Book& book) {
  const std::uint32_t entries = std::min<std::uint32_t>(book.entryCount, WORD_END_TABLE_CAPACITY);
  for (WordNumber w = book.classBase[ONCE_CLASS] + 1; w < entries; ++w) {
    const std::span<const std::uint8_t> text = book.wordBytes(w);
    if (text.size() == 1 && text[0] == CODE_END_OF_BOOK) return w - book.classBase[ONCE_CLASS];
  }
  return 0;
}

// The next token that can be a match, its position counted into p. With
// one matching word the stream is passed over by class, without decoding
// the other classes' values; a once-only word, like the end-of-book word,
// is met only among the once-only words.
Token nextCandidate(TokenDecoder& decoder, const SearchState& search, TextPosition& p) {
  if (search.matchCount != 1) {
    ++p;
    return decoder.fetchToken();
  }
  if (search.matchClass[0] == ONCE_CLASS) return decoder.skipToOnceWord(p);
  return decoder.skipToClass(search.matchClass[0], p);
}

// Decodes on from the checkpoint of the occurrence found last. Occurrences
// in the help text or before `searchStart` are passed over.
std::optional<TextPosition> continueOnward(const Book& book, TokenDecoder& decoder, SearchState& search,
                                           TextPosition searchStart) {
  if (search.endMarkerValue == 0) search.endMarkerValue = findEndMarkerValue(book);
  const Token endMarker{ONCE_CLASS, search.endMarkerValue};
  const int checkpoint = findCheckpoint(book.sections, search.lastFoundPosition, 1);
  decoder.seekCheckpoint(checkpoint);
  TextPosition p = book.sections.sectionStart[static_cast<std::size_t>(checkpoint)];
  // The end of the loaded stream ends the search as well: a search by a
  // class other than 0 passes over the end-of-book word.
  while (!decoder.pastEndOfStream()) {
    const Token token = nextCandidate(decoder, search, p);
    if (token == endMarker) break;
    if (p <= search.lastFoundPosition || !isMatch(search, token)) continue;
    search.lastFoundPosition = p;
    if (!inHelpText(book, p) && p >= searchStart) return p;
  }
  search.searchEndReached = true;
  return std::nullopt;
}

// The first token equal to a match.
std::optional<TextPosition> firstOccurrence(TokenDecoder& decoder, const SearchState& search) {
  TextPosition p = 0;
  while (!decoder.pastEndOfStream())
    if (isMatch(search, nextCandidate(decoder, search, p))) return p;
  return std::nullopt;
}

}  // namespace

bool collectMatches(const Book& book, SearchState& search, std::span<const std::uint8_t> findText) {
  const std::uint32_t entries = std::min<std::uint32_t>(book.entryCount, WORD_END_TABLE_CAPACITY);
  for (WordNumber w = 1; w < entries && search.matchCount < MAX_MATCHES; ++w) {
    if (!wordMatches(book.wordBytes(w), findText)) continue;
    const Token token = tokenForWord(book, w);
    const auto index = static_cast<std::size_t>(search.matchCount++);
    search.matchValue[index] = token.value;
    search.matchClass[index] = static_cast<std::uint16_t>(token.wordClass);
  }
  return search.matchCount > 0;
}

std::optional<TextPosition> searchFromBeginning(const Book& book, TokenDecoder& decoder, SearchState& search,
                                                std::span<std::uint8_t> findText, TextPosition searchStart) {
  search.searchLength = static_cast<std::uint16_t>(findText.size());
  toSmallLetters(findText);
  search.searchEndReached = false;
  search.matchCount = 0;
  if (!collectMatches(book, search, findText)) {
    toCapitals(findText);
    if (!collectMatches(book, search, findText)) {
      toSmallLetters(findText);
      return std::nullopt;
    }
  }
  // Every occurrence before searchStart would be passed over, one by one:
  // the search may as well begin with the section that holds it.
  if (searchStart > book.sections.sectionStart[FIRST_BOOK_SECTION]) {
    search.lastFoundPosition = searchStart - 1;
    return continueOnward(book, decoder, search, searchStart);
  }
  decoder.seekCheckpoint(0);
  const std::optional<TextPosition> first = firstOccurrence(decoder, search);
  if (!first) {
    search.searchEndReached = true;
    return std::nullopt;
  }
  search.lastFoundPosition = *first;
  if (!inHelpText(book, *first) && *first >= searchStart) return first;
  return continueOnward(book, decoder, search, searchStart);
}

std::optional<TextPosition> searchOnward(const Book& book, TokenDecoder& decoder, SearchState& search,
                                         TextPosition searchStart) {
  if (search.matchCount == 0 || search.searchEndReached) return std::nullopt;
  return continueOnward(book, decoder, search, searchStart);
}

}  // namespace korven::book
