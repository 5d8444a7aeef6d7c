#include "book/Book.h"

#include <algorithm>

namespace korven::book {

int findCheckpoint(const SectionTable& sections, TextPosition position, std::uint8_t remaining) {
  int result = 0;
  for (int i = 0; i < SECTION_COUNT; ++i) {
    const TextPosition start = sections.sectionStart[static_cast<std::size_t>(i)];
    if (position < start) break;
    if (position == start && remaining != 1) break;
    result = i;
  }
  return result;
}

WordTextRef Book::wordText(WordNumber w) const {
  const std::uint32_t entries = std::min<std::uint32_t>(entryCount, WORD_END_TABLE_CAPACITY);
  if (entries < 2) return {};
  // A number that names no word (a token beyond its class in a damaged
  // stream) reads as the last word, the end of the book.
  if (w == 0 || w >= entries) w = entries - 1;
  const std::uint32_t begin = wordEnd[w - 1];
  const std::uint32_t end = wordEnd[w];
  if (begin > end || end > WORD_TEXT_STORE_CAPACITY) return {};
  return {begin, end - begin};
}

std::span<const std::uint8_t> Book::wordBytes(WordNumber w) const {
  const WordTextRef ref = wordText(w);
  return std::span<const std::uint8_t>(wordTextStore).subspan(ref.offset, ref.length);
}

}  // namespace korven::book
