// Turns the video state into an RGB frame: 720x400 in text mode (9-dot
// cells, 16 scan lines a row), 640x480 in mode 12h.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/Machine.h"

namespace korven::machine {

constexpr int TEXT_FRAME_WIDTH = 720;
constexpr int TEXT_FRAME_HEIGHT = 400;

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row
};

// `cursorPhaseOn` is the blink phase of the text cursor.
void renderFrame(const Machine& machine, Frame& frame, bool cursorPhaseOn = true);

// The colour index of a mode 12h pixel, from the four planes.
std::uint8_t graphicsPixel(const VideoState& video, int x, int y);

// 6-bit DAC intensity to 8 bits: (c * 255 + 31) / 63.
constexpr std::uint8_t dacTo8Bit(std::uint8_t c) { return static_cast<std::uint8_t>((c * 255 + 31) / 63); }

}  // namespace korven::machine
