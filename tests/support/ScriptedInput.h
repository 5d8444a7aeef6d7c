// The program's input on a bare machine, driven by a key script on virtual
// time: for the parts of ui/ that read keys.
#pragma once

#include <optional>
#include <string_view>

#include "hosts/headless/ScriptedHost.h"
#include "machine/Machine.h"
#include "ui/Input.h"
#include "ui/platform/Platform.h"

namespace korven::test {

struct ScriptedInput {
  void start(std::string_view script, std::uint32_t startTick) {
    host.emplace(hosts::ScriptedHost::fromScript(script, startTick));
    platform.emplace(machine, *host);
    input.emplace(*platform, state, scrollSpeed);
  }

  machine::Machine machine;
  std::optional<hosts::ScriptedHost> host;
  std::optional<platform::Platform> platform;
  ui::InputState state;
  std::uint16_t scrollSpeed = 4;
  std::optional<ui::Input> input;
};

}  // namespace korven::test
