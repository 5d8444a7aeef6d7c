// The copy output while the copy command is not built: the formatter never
// enters copy mode, so no line ever reaches it.
#pragma once

#include "format/CopyOutput.h"

namespace korven::commands {

class NoCopyOutput : public format::CopyOutput {
 public:
  void clearCopyLine() override {}
  bool writeCopyLine(std::uint8_t, std::span<const ScreenCell>) override { return false; }
  void closeCopyOutput() override {}
};

}  // namespace korven::commands
