// Reads of a known size through DOS, asked for in pieces of READ_PIECE bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "ui/platform/Platform.h"

namespace korven::book {

// Fills `bytes` piece by piece and returns how many bytes came, stopping at
// the first short piece (the end of the file); empty when DOS reports an
// error.
std::optional<std::size_t> readInPieces(platform::Platform& platform, std::uint16_t handle,
                                        std::span<std::uint8_t> bytes);

}  // namespace korven::book
