// A copy line to the output file: the file is made at the first line (new,
// or, when it exists, overwritten, appended to after a separator, or under
// a new name) and every failure ends the copy with one message. An
// overwrite is written beside the old file and takes its place only at the
// end of a copy whose every line was written, so a copy that fails (a full
// disk) leaves the old file as it was.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "copy/CopyState.h"
#include "ui/DialogContext.h"

namespace korven::copy {

// Written once at the end of an existing file before the appended text:
// three rule characters and a line end.
constexpr std::array<std::uint8_t, 5> APPEND_SEPARATOR = {0xC4, 0xC4, 0xC4, 0x0D, 0x0A};
// The overwriting copy's name until it is complete; no name typed in the
// box can be it, as the box takes no '$'.
constexpr char COPY_WORK_FILE_NAME[] = "COPIED.$$$";

// False when the file could not be made or written (the message has been
// shown, the file closed) or the reader cancelled the existing-file box.
bool writeFileLine(const ui::DialogContext& dialogs, CopyState& copy, std::span<const std::uint8_t> bytes);
// The end of the run: an overwrite still open has had every line written
// and takes the old file's place now; a failure of that is told.
void closeFile(const ui::DialogContext& dialogs, CopyState& copy);

}  // namespace korven::copy
