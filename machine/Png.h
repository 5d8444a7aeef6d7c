// Frames as PNG files.
#pragma once

#include <string>

#include "machine/Renderer.h"

namespace korven::machine {

// Writes the frame as an 8-bit RGB PNG; false when the file cannot be written.
bool writePng(const Frame& frame, const std::string& path);

}  // namespace korven::machine
