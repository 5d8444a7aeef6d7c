/*
 * Turns a key into a selection change or an outcome, testing movement first, then closing keys,
 * then hot letters.
 */
#include "ui/VerticalChoice.h"

#include <algorithm>

namespace korven::ui {

ChoiceStep VerticalChoice::step(Key key) {
  switch (key.scanCode) {
    case SCAN_DOWN:
    case SCAN_UP:
      if (itemCount_ == 1) return ChoiceStep::refused;
      // UP adds `itemCount_ - 1` to avoid a negative remainder: with 3 items, UP from 0 gives (0 +
      // 2) % 3 = 2.
      select((selected_ + (key.scanCode == SCAN_DOWN ? 1 : itemCount_ - 1)) % itemCount_);
      return ChoiceStep::taken;
    default:
      break;
  }
  if (const ChoiceStep closing = closingStep(key); closing != ChoiceStep::other) return closing;
  const auto hot = std::find(hotLetters_.begin(), hotLetters_.end(), key.scanCode);
  if (hot == hotLetters_.end()) return ChoiceStep::other;
  select(static_cast<int>(hot - hotLetters_.begin()));
  return ChoiceStep::accepted;
}

void VerticalChoice::select(int item) {
  marks_.markItem(selected_, false);
  selected_ = item;
  marks_.markItem(selected_, true);
}

}  // namespace korven::ui
