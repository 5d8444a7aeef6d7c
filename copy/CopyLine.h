// One line of the copy output as plain bytes: the left margin's blanks, the
// line's characters through the copy character map, CR LF.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/Types.h"
#include "copy/CopyCharMap.h"

namespace korven::copy {

constexpr std::uint8_t COPY_CR = 0x0D;
constexpr std::uint8_t COPY_LF = 0x0A;
constexpr int LINE_END_BYTES = 2;
constexpr int COPY_LINE_BYTES = SCREEN_COLUMNS + LINE_END_BYTES;

struct CopyLineBuffer {
  std::array<std::uint8_t, COPY_LINE_BYTES> bytes{};
};

// At the start of a run: 80 blanks.
void clearCopyLineBuffer(CopyLineBuffer& line);
// The line's cells through the map from column `leftMargin` on and CR LF
// after them; the margin's positions keep their blanks. Returns the bytes to
// write.
std::span<const std::uint8_t> fillCopyLine(CopyLineBuffer& line, std::uint8_t leftMargin,
                                           std::span<const ScreenCell> cells, const CopyCharMap& map);

}  // namespace korven::copy
