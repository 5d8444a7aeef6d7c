/*
 * Rewrites a frame's pixels one for one as opaque canvas words, into a vector the caller can keep
 * between frames.
 */
#include "hosts/web/CanvasPixels.h"

#include <algorithm>

namespace korven::hosts {
namespace {

// WebAssembly is little-endian: the word's low byte comes first in memory.
constexpr std::uint32_t OPAQUE = 0xFF000000U;
constexpr std::uint32_t CHANNEL_MASK = 0xFFU;
constexpr int RED_SHIFT = 16;
constexpr int GREEN_SHIFT = 8;
constexpr int BLUE_SHIFT = 16;

// Swaps red and blue and leaves green in bits 8 to 15; the source's top byte is dropped.
// 0x00123456 becomes 0xFF563412, in memory 12 34 56 FF.
std::uint32_t canvasPixel(std::uint32_t pixel) {
  const std::uint32_t red = (pixel >> RED_SHIFT) & CHANNEL_MASK;
  const std::uint32_t blue = pixel & CHANNEL_MASK;
  const std::uint32_t green = pixel & (CHANNEL_MASK << GREEN_SHIFT);
  return OPAQUE | (blue << BLUE_SHIFT) | green | red;
}

}  // namespace

void canvasPixelsOf(const machine::Frame& frame, std::vector<std::uint32_t>& canvas) {
  canvas.resize(frame.pixels.size());
  std::transform(frame.pixels.begin(), frame.pixels.end(), canvas.begin(), canvasPixel);
}

}  // namespace korven::hosts
