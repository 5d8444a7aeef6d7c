// A copy output that drops every line: for the tools that lay pages out
// without a reader around them (the page renderer, the benchmarks, the
// fuzzer). The reader's own is copy/CopyRunOutput.
#pragma once

#include "format/CopyOutput.h"

namespace korven::format {

class NoCopyOutput final : public CopyOutput {
 public:
  void clearCopyLine() override {}
  bool writeCopyLine(std::uint8_t, std::span<const ScreenCell>) override { return true; }
  void closeCopyOutput() override {}
};

}  // namespace korven::format
