// The buttons of the user's mouse that the PC's two-button mouse has. The
// window and the page number their buttons each in their own way; both pass
// on only the left and the right one.
#pragma once

#include <optional>

#include "machine/Mouse.h"

namespace korven::hosts {

// How a host numbers the two buttons.
struct ButtonNumbers {
  int left;
  int right;
};

// The PC mouse's button for a host's button number; none for the middle
// button, the side buttons and the rest.
constexpr std::optional<machine::MouseButton> pcMouseButton(int button, ButtonNumbers numbers) {
  if (button == numbers.left) return machine::MouseButton::left;
  if (button == numbers.right) return machine::MouseButton::right;
  return std::nullopt;
}

}  // namespace korven::hosts
