// The PC's numbers and records that the program names through the door: the
// VGA's memory layout, registers and modes, the mouse driver's button bits
// and the kinds of wait. They are the machine's own, declared once there.
#pragma once

#include <cstdint>

#include "machine/Host.h"
#include "machine/Machine.h"
#include "machine/Mouse.h"

namespace korven::platform {

using machine::Rgb6;
using machine::WaitKind;

using machine::BORDER_REGISTER;
using machine::CURSOR_OFF_BIT;
using machine::DAC_REGISTERS;
// The DAC keeps six bits of each of red, green and blue.
constexpr std::uint8_t DAC_INTENSITY_MASK = 0x3F;
// With CURSOR_OFF_BIT in the start line, the cursor shows nowhere.
constexpr std::uint8_t HIDDEN_CURSOR_END_LINE = 0;
using machine::FONT_BYTES;
using machine::GRAPHICS_HEIGHT;
using machine::GRAPHICS_WIDTH;
using machine::LAST_SCROLL_ROW;
using machine::MODE_GRAPHICS;
using machine::MODE_TEXT;
using machine::PAGE_CELLS;
using machine::PALETTE_REGISTERS;
using machine::PLANE_COUNT;
using machine::TEXT_MEMORY_CELLS;

using machine::MOUSE_LEFT_BUTTON;
using machine::MOUSE_RIGHT_BUTTON;
using machine::MOUSE_RIGHT_RELEASED;

}  // namespace korven::platform
