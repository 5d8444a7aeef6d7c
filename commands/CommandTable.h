// The command keys, matched by scan code only: a letter works in either case
// and with SHIFT, CTRL or ALT; the grey and keypad forms of a key act alike.
#pragma once

#include <array>
#include <cstdint>

#include "commands/ReaderCommandLoop.h"
#include "common/KeyCodes.h"

namespace korven::commands {

// Letter keys the table and the dialogs match (the cursor keys, ESCAPE,
// ENTER and the function keys are in common/KeyCodes.h).
constexpr std::uint8_t SCAN_E = 0x12;
constexpr std::uint8_t SCAN_W = 0x11;
constexpr std::uint8_t SCAN_S = 0x1F;
constexpr std::uint8_t SCAN_F = 0x21;
constexpr std::uint8_t SCAN_G = 0x22;
constexpr std::uint8_t SCAN_H = 0x23;
constexpr std::uint8_t SCAN_C = 0x2E;

struct CommandEntry {
  std::uint8_t scanCode;
  CommandHandler handler;
};

// Every other key, SHIFT+F1 among them, beeps, also during the continuous
// scroll, which goes on.
constexpr int COMMAND_COUNT = 29;
extern const std::array<CommandEntry, COMMAND_COUNT> COMMAND_TABLE;

}  // namespace korven::commands
