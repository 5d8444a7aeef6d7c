// One column of items of which one is selected, and the key loop every menu
// and two-row box shares. UP and DOWN move the selection one item, wrapping
// from the last to the first and back (in a box of two rows both toggle);
// with a single item there is nowhere to move and they are refused. ENTER
// accepts, ESCAPE cancels, and a hot letter, matched by scan code, chooses
// its item as ENTER would. The dialog says how an item looks selected and
// takes the keys that mean something else to it; every other key beeps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "common/KeyCodes.h"
#include "common/Types.h"
#include "ui/Input.h"

namespace korven::ui {

// How the dialog shows one of its items selected or not.
class ChoiceMarks {
 public:
  virtual ~ChoiceMarks() = default;
  virtual void markItem(int item, bool selected) = 0;
};

// What a key did: `other` is a key the choice leaves to its dialog.
enum class ChoiceStep { taken, accepted, cancelled, refused, other };
enum class ChoiceEnd { accepted, cancelled };
// Menus and panels read the plain keyboard; the go-to box and the bookmark
// list also take the mouse.
enum class KeyRead { plain, mouseAware };

// ENTER accepts and ESCAPE cancels, in every choice.
constexpr ChoiceStep closingStep(Key key) {
  if (key.scanCode == SCAN_ENTER) return ChoiceStep::accepted;
  if (key.scanCode == SCAN_ESCAPE) return ChoiceStep::cancelled;
  return ChoiceStep::other;
}

class VerticalChoice {
 public:
  // `hotLetters[i]` is the scan code that chooses item i.
  VerticalChoice(ChoiceMarks& marks, int itemCount, int selected, std::span<const std::uint8_t> hotLetters = {})
      : marks_(marks),
        itemCount_(itemCount),
        selected_(selected),
        hotLetters_(hotLetters.first(hotCount(hotLetters))) {}

  // Marks the selected item; the dialog calls it once its box is drawn.
  void show() { marks_.markItem(selected_, true); }
  ChoiceStep step(Key key);
  int selected() const { return selected_; }
  void select(int item);

 private:
  std::size_t hotCount(std::span<const std::uint8_t> hotLetters) const {
    return std::min(hotLetters.size(), static_cast<std::size_t>(itemCount_));
  }

  ChoiceMarks& marks_;
  int itemCount_;
  int selected_;
  std::span<const std::uint8_t> hotLetters_;
};

// Reads keys into `choice` (a VerticalChoice, or a view with the same
// step) until it ends. `otherKey(key)` gets the keys that are not the
// choice's and says what came of them: taken, refused (the beep), or the
// end of the dialog. Nothing when the program ends while the loop waits.
template <typename Choice, typename OtherKey>
std::optional<ChoiceEnd> runChoice(Input& input, KeyRead read, Choice& choice, OtherKey&& otherKey) {
  for (;;) {
    const std::optional<Key> key = read == KeyRead::plain ? input.readKey() : input.waitInput();
    if (!key) return std::nullopt;
    ChoiceStep step = choice.step(*key);
    if (step == ChoiceStep::other) step = otherKey(*key);
    if (step == ChoiceStep::refused) input.beep();
    if (step == ChoiceStep::accepted) return ChoiceEnd::accepted;
    if (step == ChoiceStep::cancelled) return ChoiceEnd::cancelled;
  }
}

constexpr ChoiceStep takenIf(bool taken) { return taken ? ChoiceStep::taken : ChoiceStep::refused; }
// For a dialog that has no keys of its own.
constexpr ChoiceStep refuseKey(Key) { return ChoiceStep::refused; }

}  // namespace korven::ui
