// A copy line to the output file: the file is made at the first line (new,
// or, when it exists, overwritten, appended to after a separator, or under
// a new name) and every failure ends the copy with one message.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "copy/CopyTargetBox.h"

namespace korven::copy {

// Written once at the end of an existing file before the appended text:
// three rule characters and a line end.
constexpr std::array<std::uint8_t, 5> APPEND_SEPARATOR = {0xC4, 0xC4, 0xC4, 0x0D, 0x0A};

// False when the file could not be made or written (the message has been
// shown) or the reader cancelled the existing-file box.
bool writeFileLine(const CopyDialogs& dialogs, CopyState& copy, std::span<const std::uint8_t> bytes);
void closeFile(platform::Platform& platform, CopyState& copy);

}  // namespace korven::copy
