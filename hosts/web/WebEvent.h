// One input event as the page hands it to the host: the glue writes the
// fields at the offsets given here (page/korven.js reads them off the
// exported layout), so the record is plain and its layout fixed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korven::hosts {

enum class WebEventKind : std::int32_t { keyDown = 1, keyUp = 2, buttonDown = 3, buttonUp = 4, focusLost = 5 };

constexpr std::int32_t WEB_SHIFT = 1;
constexpr std::int32_t WEB_CTRL = 2;
constexpr std::int32_t WEB_ALT = 4;
constexpr std::int32_t WEB_ALT_GRAPH = 8;
constexpr std::int32_t WEB_NUM_LOCK = 16;

// The browser's mouse button numbers.
constexpr std::int32_t WEB_BUTTON_LEFT = 0;
constexpr std::int32_t WEB_BUTTON_RIGHT = 2;

// KeyboardEvent.code and .key, NUL-terminated UTF-8; longer names do not
// belong to keys the reader takes and arrive cut.
constexpr std::size_t WEB_KEY_NAME_SIZE = 32;

struct WebEvent {
  WebEventKind kind;
  std::int32_t modifiers;  // WEB_SHIFT ...
  std::int32_t button;     // the mouse events' button
  char code[WEB_KEY_NAME_SIZE];
  char key[WEB_KEY_NAME_SIZE];
};

constexpr std::size_t WEB_EVENT_KIND_OFFSET = 0;
constexpr std::size_t WEB_EVENT_MODIFIERS_OFFSET = 4;
constexpr std::size_t WEB_EVENT_BUTTON_OFFSET = 8;
constexpr std::size_t WEB_EVENT_CODE_OFFSET = 12;
constexpr std::size_t WEB_EVENT_KEY_OFFSET = WEB_EVENT_CODE_OFFSET + WEB_KEY_NAME_SIZE;
static_assert(offsetof(WebEvent, kind) == WEB_EVENT_KIND_OFFSET);
static_assert(offsetof(WebEvent, modifiers) == WEB_EVENT_MODIFIERS_OFFSET);
static_assert(offsetof(WebEvent, button) == WEB_EVENT_BUTTON_OFFSET);
static_assert(offsetof(WebEvent, code) == WEB_EVENT_CODE_OFFSET);
static_assert(offsetof(WebEvent, key) == WEB_EVENT_KEY_OFFSET);

}  // namespace korven::hosts
