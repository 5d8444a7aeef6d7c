/*
 * Scans the ascending section starts for the checkpoint that leads to a text position.
 */
#include "book/Book.h"

namespace korven::book {

int findCheckpoint(const SectionTable& sections, TextPosition position, std::uint8_t remaining) {
  // Remains 0 when the first start already stops the loop.
  int result = 0;
  for (int i = 0; i < SECTION_COUNT; ++i) {
    const TextPosition start = sections.sectionStart[static_cast<std::size_t>(i)];
    if (position < start) break;
    if (position == start && remaining != 1) break;
    result = i;
  }
  return result;
}

}  // namespace korven::book
