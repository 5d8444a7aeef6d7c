// Fuzzes the terminal's input decoder: any bytes, read as the host reads
// them, must be used up without a step past their end, and settled input
// must always move on.
#include <cstdint>
#include <string_view>

#include "hosts/terminal/InputDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  while (!bytes.empty()) {
    korven::hosts::DecodeStep step = korven::hosts::decodeTerminalInput(bytes, false);
    if (step.consumed == 0) step = korven::hosts::decodeTerminalInput(bytes, true);
    if (step.consumed == 0 || step.consumed > bytes.size()) __builtin_trap();
    bytes.remove_prefix(step.consumed);
  }
  return 0;
}
