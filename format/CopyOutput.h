// Where the formatter sends the lines of a copy run while copyMode is on.
// The copy subsystem implements it (printer or file, with its own messages).
#pragma once

#include <cstdint>
#include <span>

#include "common/Types.h"

namespace korven::format {

class CopyOutput {
 public:
  virtual ~CopyOutput() = default;

  // The first line of a run is about to be written: the output line is
  // filled with blanks.
  virtual void clearCopyLine() = 0;
  // One completed line: `cells` are the lineCellCount cells of the line from
  // its first text cell on, already aligned and with the cells outside the
  // selection blanked; the line starts at column `leftMargin`. False when the
  // write failed (the failure has been reported to the user).
  virtual bool writeCopyLine(std::uint8_t leftMargin, std::span<const ScreenCell> cells) = 0;
  virtual void closeCopyOutput() = 0;
};

}  // namespace korven::format
