// The headless host's key script: whitespace-separated items read left to
// right. Key names (ESC, ENTER, CTRL+LEFT, SHIFT+A, F5 ...), "text" typed a
// character at a time (through the codes of the font on the screen when
// each is typed), mouse buttons (LCLICK, RCLICK, RDOWN, RUP), WAIT:n
// (hold the next item back n ticks) and DUMP:file / SHOT:file (write the
// screen at that point).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Types.h"

namespace korven::hosts {

enum class ScriptAction { key, character, leftClick, rightClick, rightDown, rightUp, wait, dump, shot };

struct ScriptItem {
  ScriptAction action = ScriptAction::key;
  Key key;                  // key
  char32_t character = 0;   // character
  std::uint32_t ticks = 0;  // wait
  std::string path;         // dump, shot
  friend bool operator==(const ScriptItem&, const ScriptItem&) = default;
};

struct KeyScript {
  std::vector<ScriptItem> items;
  std::string error;  // empty when the whole script was understood
};

KeyScript parseKeyScript(std::string_view script);

}  // namespace korven::hosts
