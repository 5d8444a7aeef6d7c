// The plain forms of the screen font's special characters: shown on the
// screen while the plain-character option is on, and the first rules of the
// copy output's character map.
#pragma once

#include <cstdint>

#include "book/BookFormat.h"

namespace korven::format {

constexpr std::uint8_t plainCharacter(std::uint8_t c) {
  switch (c) {
    case book::OPEN_QUOTE:
    case book::CLOSE_QUOTE:
      return '"';
    case book::DASH_RIGHT_HALF:
    case 0xDD:
      return book::DASH_LEFT_HALF;
    case 0x9D:
      return ' ';
    case 0xDF:
      return 'A';
    case 0xDE:
      return 'O';
    case 0xE0:
      return 'E';
    default:
      return c;
  }
}

}  // namespace korven::format
