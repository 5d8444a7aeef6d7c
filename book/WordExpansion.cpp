/*
 * Writes each word as the current initial, if one is active, followed by its raw text without the
 * leading marks. The initial is carried from word to word and dropped at each class start, so
 * words must be expanded in rising order.
 */
#include "book/WordExpansion.h"

#include <algorithm>

namespace korven::book {

namespace {

constexpr std::uint8_t NO_LETTER = 0;
constexpr std::uint8_t EMPTY_WORD_STAND_IN = ' ';

// Word 1 is tested apart because word 0 is never expanded; the last entry of classBase is left out
// of the search.
bool startsClass(std::uint32_t word, const std::array<std::uint32_t, CLASS_COUNT + 1>& classBase) {
  return word == 1 ||
         std::find(classBase.begin() + 1, classBase.begin() + CLASS_COUNT, word) != classBase.begin() + CLASS_COUNT;
}

class WordTextWriter {
 public:
  explicit WordTextWriter(std::span<std::uint8_t> store) : store_(store) {}
  bool append(std::uint8_t byte) {
    if (length_ == store_.size()) return false;
    store_[length_++] = byte;
    return true;
  }
  std::uint32_t length() const { return static_cast<std::uint32_t>(length_); }

 private:
  std::span<std::uint8_t> store_;
  std::size_t length_ = 0;
};

}  // namespace

bool expandWords(std::span<const std::uint8_t> rawText, std::span<const std::uint32_t> rawOffset,
                 const std::array<std::uint32_t, CLASS_COUNT + 1>& classBase, std::span<std::uint8_t> wordTextStore,
                 std::span<std::uint32_t> wordEnd) {
  if (rawOffset.empty()) return true;
  if (wordEnd.size() < rawOffset.size()) return false;
  WordTextWriter out(wordTextStore);
  wordEnd[0] = 0;
  std::uint8_t letterCounter = NO_LETTER;
  for (std::uint32_t word = 1; word < rawOffset.size(); ++word) {
    if (startsClass(word, classBase)) letterCounter = NO_LETTER;
    // Offsets are held within the raw text, and an end below its begin gives an empty span instead
    // of a wrapped length.
    const std::size_t begin = std::min<std::size_t>(rawOffset[word - 1], rawText.size());
    const std::size_t end = std::clamp<std::size_t>(rawOffset[word], begin, rawText.size());
    std::span<const std::uint8_t> raw = rawText.subspan(begin, end - begin);

    for (; !raw.empty() && raw.front() == FRONT_CODE_MARK; raw = raw.subspan(1)) {
      // With no initial active, two marks give the letter after FIRST_INITIAL; a mark past
      // LAST_INITIAL switches the initial off, and another would start over.
      if (letterCounter == NO_LETTER) {
        letterCounter = FIRST_INITIAL;
      } else if (++letterCounter > LAST_INITIAL) {
        letterCounter = NO_LETTER;
      }
    }
    const std::uint32_t start = out.length();
    if (letterCounter != NO_LETTER && !out.append(letterCounter)) return false;
    for (const std::uint8_t byte : raw) {
      if (!out.append(byte)) return false;
    }
    if (out.length() == start && !out.append(EMPTY_WORD_STAND_IN)) return false;
    // Word w lies between wordEnd[w - 1] and wordEnd[w]: words of 3 and 2 bytes give 0, 3, 5.
    wordEnd[word] = out.length();
  }
  return true;
}

}  // namespace korven::book
