// The frame as a canvas takes it: each pixel's bytes red, green, blue and
// opacity in memory order, so the page hands the module's memory to the
// canvas as it is, with no loop of its own over the pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/Renderer.h"

namespace korven::hosts {

// `canvas` is resized to the frame's pixel count.
void canvasPixelsOf(const machine::Frame& frame, std::vector<std::uint32_t>& canvas);

}  // namespace korven::hosts
