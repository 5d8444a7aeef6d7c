// The list box's selection: an entry of the list (counted from 1) and the
// window of at most LIST_ROWS rows over the list in which it is marked; the
// marked row always shows the selected entry. UP and DOWN move one entry
// and stop at the ends, HOME and END go to the first and the last, and the
// window scrolls to keep the selection in view. With a single entry there
// is nothing to move to and the four keys are refused. ENTER accepts and
// ESCAPE cancels, as in every choice; it runs in runChoice.
#pragma once

#include "common/Types.h"
#include "ui/Dialog.h"
#include "ui/VerticalChoice.h"

namespace korven::ui {

class ListChoice {
 public:
  // The window's first row is on screen row `firstRow`.
  ListChoice(DialogLine& line, const TextPage& page, const ListLabels& labels, int firstRow)
      : line_(line), page_(page), labels_(labels), window_{.top = 1, .markedRow = 1, .firstRow = firstRow} {}

  ChoiceStep step(Key key);
  int selected() const { return selected_; }
  // The window's row index (1 to LIST_ROWS) of the selection.
  int markedRow() const { return window_.markedRow; }
  // Draws `rows` rows of the window; the box comes back on the last.
  Box draw(int rows);
  // The rows the list shows: its entries up to a full window.
  Box draw();
  // After the selected entry was taken out of a list that still has
  // entries: the window keeps its rows, the one past the new last entry
  // blank; when the last entry went, the one before it is selected.
  void entryDeleted(bool wasLast);

 private:
  void move(std::uint8_t scanCode);
  void moveMark(int row);
  int count() const { return labels_.labelCount(); }

  DialogLine& line_;
  TextPage page_;
  const ListLabels& labels_;
  ListWindow window_;
  int selected_ = 1;
};

}  // namespace korven::ui
