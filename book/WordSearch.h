// The search for a word. It never reads text: the find text is looked up in
// the lexicon, where at most a few words can match (the word and its form
// with the other case of the first letter), and the token stream is then
// decoded and compared token by token with those words' (class, value)
// pairs. Showing the occurrence is the formatter's found-word seek.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "book/Book.h"
#include "book/TokenDecoder.h"
#include "common/Types.h"

namespace korven::book {

constexpr int MAX_MATCHES = 10;

// Kept between commands, so that the next occurrence can be searched for
// after other commands have moved the page.
struct SearchState {
  std::uint16_t searchLength = 0;
  int matchCount = 0;
  std::array<std::uint32_t, MAX_MATCHES> matchValue{};
  std::array<std::uint16_t, MAX_MATCHES> matchClass{};
  // The occurrence found last; the next search continues after it.
  TextPosition lastFoundPosition = 0;
  // The once-only value of the end-of-book word; 0 until first needed.
  std::uint32_t endMarkerValue = 0;
  bool searchEndReached = false;
};

// Fills the matches from the lexicon: the words equal to `findText`, or
// equal but for the case of a first letter (not for one-byte words), in
// lexicon order and at most MAX_MATCHES. False when none matched.
bool collectMatches(const Book& book, SearchState& search, std::span<const std::uint8_t> findText);

// The find command's search: the text's capitals become small letters, and
// the lexicon is asked for it; when nothing matches, for it in capitals,
// which then stay in `findText`. The stream is decoded from its start to
// the first occurrence at or after `searchStart` outside the help text.
// Nothing when the word is not found.
std::optional<TextPosition> searchFromBeginning(const Book& book, TokenDecoder& decoder, SearchState& search,
                                                std::span<std::uint8_t> findText, TextPosition searchStart);

// The next occurrence after the one found last. Nothing when there has been
// no successful lookup or the end of the book was met, now or before.
std::optional<TextPosition> searchOnward(const Book& book, TokenDecoder& decoder, SearchState& search,
                                         TextPosition searchStart);

}  // namespace korven::book
