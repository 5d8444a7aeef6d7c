// The memory of the previous reading view: two slots, one holding the view
// to go back to and one to be written next. Storing a view and swapping the
// roles keeps the two most recent places.
#pragma once

#include <array>
#include <cstdint>

#include "common/Types.h"
#include "format/FormatterState.h"

namespace korven::format {
class Formatter;
}

namespace korven::format {

struct PositionSlot {
  TextPosition position = 0;
  std::uint8_t remaining = 0;
  std::uint16_t flags = format::FLAGS_SENTENCE_START;
  NoteMode noteMode = NoteMode::hidden;
  std::uint8_t leftMargin = 0;
  std::uint8_t rightMargin = 0;
};

struct PositionSlots {
  std::array<PositionSlot, 2> slots{};
  int spare = 0;  // the other is the previous slot

  PositionSlot& spareSlot() { return slots[static_cast<std::size_t>(spare)]; }
  PositionSlot& previousSlot() { return slots[static_cast<std::size_t>(1 - spare)]; }
};

void storeView(const format::Formatter& formatter, PositionSlot& slot);
void loadView(format::Formatter& formatter, const PositionSlot& slot);
void loadViewWithMargins(format::Formatter& formatter, const PositionSlot& slot);
void swapSlots(PositionSlots& slots);
// Called before a command moves the reading position away from the page.
void rememberPosition(const format::Formatter& formatter, PositionSlots& slots);

}  // namespace korven::format
