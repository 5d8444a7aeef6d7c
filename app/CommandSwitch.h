// The one command-line switch: m or g, in either case, after optional blanks
// and one optional '/' or '-', selects the grey colours.
#pragma once

#include <string_view>

namespace korven::app {

enum class CommandSwitch { none, grey, bad };

// Only the first letter counts ("mono" is m).
CommandSwitch readCommandSwitch(std::string_view commandTail);

}  // namespace korven::app
