/*
 * Loops over DOS reads so that a buffer larger than one piece fills in order, each piece landing
 * straight after the bytes before it.
 */
#include "book/PieceReader.h"

#include <algorithm>

#include "book/BookFormat.h"

namespace korven::book {

std::optional<std::size_t> readInPieces(platform::Platform& platform, std::uint16_t handle,
                                        std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  // An empty `bytes` returns 0 without a DOS call.
  while (done < bytes.size()) {
    const std::size_t asked = std::min(READ_PIECE, bytes.size() - done);
    const platform::DosResult result = platform.readFile(handle, bytes.subspan(done, asked));
    if (!result.ok) return std::nullopt;
    done += result.value;
    if (result.value < asked) break;
  }
  return done;
}

}  // namespace korven::book
