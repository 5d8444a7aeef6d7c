// Fuzzes the key script: any bytes are parsed, and a script that parses is
// played to a program that reads keys until the script runs out.
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "hosts/headless/KeyScript.h"
#include "hosts/headless/ScriptedHost.h"
#include "ui/platform/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korven;
  hosts::KeyScript parsed = hosts::parseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.error.empty()) return 0;
  // Dumps and shots would write files; the fuzzer plays keys, clicks and waits.
  std::erase_if(parsed.items, [](const hosts::ScriptItem& item) {
    return item.action == hosts::ScriptAction::dump || item.action == hosts::ScriptAction::shot;
  });
  machine::Machine machine;
  hosts::ScriptedHost host(std::move(parsed.items));
  platform::Platform platform(machine, host);
  try {
    while (platform.readKeyboard()) {
    }
  } catch (const std::runtime_error&) {
    // The host's documented end of a run whose script types a character
    // the screen's font has no code for.
  }
  return 0;
}
