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

enum class ChoiceStep { moved, accepted, cancelled, refused, other };
enum class ChoiceEnd { accepted, cancelled };
// Menus and panels read the plain keyboard; the go-to box and the bookmark
// list also take the mouse.
enum class KeyRead { plain, mouseAware };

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

// Reads keys into `choice` until it ends. `otherKey(key)` gets the keys that
// are not the choice's and says whether it took them; a key it does not take
// beeps. Nothing when the program ends while the loop waits.
template <typename OtherKey>
std::optional<ChoiceEnd> runChoice(Input& input, KeyRead read, VerticalChoice& choice, OtherKey&& otherKey) {
  for (;;) {
    const std::optional<Key> key = read == KeyRead::plain ? input.readKey() : input.waitInput();
    if (!key) return std::nullopt;
    switch (choice.step(*key)) {
      case ChoiceStep::accepted:
        return ChoiceEnd::accepted;
      case ChoiceStep::cancelled:
        return ChoiceEnd::cancelled;
      case ChoiceStep::moved:
        break;
      case ChoiceStep::refused:
        input.beep();
        break;
      case ChoiceStep::other:
        if (!otherKey(*key)) input.beep();
        break;
    }
  }
}

// For a dialog that has no keys of its own.
inline bool refuseKey(Key) { return false; }

}  // namespace korven::ui
