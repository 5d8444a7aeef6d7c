// The last layer of the lexicon: within a word class, words may share an
// initial letter that the raw text leaves out ('_' moves it on).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "book/BookFormat.h"

namespace korven::book {

// Expands the raw text of words 1 to rawOffset.size() - 1 into
// `wordTextStore`, back to back, and sets wordEnd[0 .. rawOffset.size() - 1].
// Returns false, leaving the tables partly filled, when the words do not fit
// the store. A word that would come out empty (an empty raw text while no
// initial is active, or an '_' that carried the initial past 'z') becomes a
// single blank, so that every word has at least one byte.
bool expandWords(std::span<const std::uint8_t> rawText, std::span<const std::uint32_t> rawOffset,
                 const std::array<std::uint32_t, CLASS_COUNT + 1>& classBase, std::span<std::uint8_t> wordTextStore,
                 std::span<std::uint32_t> wordEnd);

}  // namespace korven::book
