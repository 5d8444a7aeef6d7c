#include "copy/CopyLine.h"

#include <algorithm>

namespace korven::copy {
namespace {

constexpr std::uint8_t LINE_BLANK = ' ';

}  // namespace

void clearCopyLineBuffer(CopyLineBuffer& line) { std::fill_n(line.bytes.begin(), SCREEN_COLUMNS, LINE_BLANK); }

std::span<const std::uint8_t> fillCopyLine(CopyLineBuffer& line, std::uint8_t leftMargin,
                                           std::span<const ScreenCell> cells, const CopyCharMap& map) {
  // A line never reaches past the screen's 80 columns; nothing after the
  // buffer's 82 bytes is touched whatever the counts say.
  const std::size_t start = std::min<std::size_t>(leftMargin, SCREEN_COLUMNS);
  const std::size_t count = std::min(cells.size(), SCREEN_COLUMNS - start);
  for (std::size_t i = 0; i < count; ++i) line.bytes[start + i] = map(cellCharacter(cells[i]));
  line.bytes[start + count] = COPY_CR;
  line.bytes[start + count + 1] = COPY_LF;
  return std::span<const std::uint8_t>(line.bytes).first(start + count + LINE_END_BYTES);
}

}  // namespace korven::copy
