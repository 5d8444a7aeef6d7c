/*
 * Saves the page's first line start, note mode and margins in one of two alternating slots, and
 * sets them on the formatter again.
 */
#include "format/PositionSlots.h"

#include "format/Formatter.h"

namespace korven::format {

void storeView(const format::Formatter& formatter, PositionSlot& slot) {
  const format::FormatterState& state = formatter.state();
  const format::LineStart& top = state.lineStarts[0];
  slot = PositionSlot{top.position, top.remaining, top.flags, state.noteMode, state.leftMargin, state.rightMargin};
}

void loadView(format::Formatter& formatter, const PositionSlot& slot) {
  formatter.setPageStart(format::LineStart{slot.position, slot.remaining, slot.flags});
  formatter.setNoteMode(slot.noteMode);
}

void loadViewWithMargins(format::Formatter& formatter, const PositionSlot& slot) {
  loadView(formatter, slot);
  formatter.applyMargins(slot.leftMargin, slot.rightMargin);
}

// A spare of 0 becomes 1, making slot 0 the previous one.
void swapSlots(PositionSlots& slots) { slots.spare = 1 - slots.spare; }

void rememberPosition(const format::Formatter& formatter, PositionSlots& slots) {
  // Stored before the swap; the other order would overwrite the previous view, not the older one.
  storeView(formatter, slots.spareSlot());
  swapSlots(slots);
}

}  // namespace korven::format
