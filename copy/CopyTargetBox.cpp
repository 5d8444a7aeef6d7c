/*
 * Lets the reader pick a printer or type a file name, writing the answer straight into the
 * caller's CopyState. chooseCopyTarget saves the screen, draws the box and passes keys to
 * ui::runChoice, which works through a VerticalChoice over the two rows. A newly selected row sets
 * copyTarget in markItem; keys offered to edit change the printer or the name, and both paths
 * repaint through showTarget. Since changes are made as keys arrive, a cancelled box leaves them
 * in CopyState.
 */
#include "copy/CopyTargetBox.h"

#include <algorithm>
#include <string_view>

#include "common/KeyCodes.h"
#include "copy/NameField.h"
#include "ui/SavedScreen.h"
#include "ui/VerticalChoice.h"

namespace korven::copy {
namespace {

constexpr std::string_view PRINTER_TEXT = "Copy text to printer:";
constexpr std::string_view FILE_TEXT = "Copy text to a file:";
constexpr int BOX_ROW = 1;
constexpr int BOX_COLUMN = 1;
constexpr int BOX_WIDTH = 48;
constexpr int BOX_HEIGHT = 4;
constexpr int PRINTER_ROW = 2;
constexpr int FILE_ROW = 3;
constexpr int NAME_COLUMN = 25;
constexpr int PRINTER_CHOICES = static_cast<int>(PRINTER_NAMES.size());
constexpr int TARGET_COUNT = 2;  // the printer and the file

// A name that is not in PRINTER_NAMES counts as FIRST_PRINTER_CHOICE, so the arrows have an index
// to step from.
int printerChoice(const PrinterName& name) {
  const auto found = std::find(PRINTER_NAMES.begin(), PRINTER_NAMES.end(), printerNameText(name));
  return found == PRINTER_NAMES.end() ? FIRST_PRINTER_CHOICE : static_cast<int>(found - PRINTER_NAMES.begin());
}

void showTarget(const ui::DialogContext& dialogs, const CopyState& copy) {
  const bool printer = copy.copyTarget == CopyTarget::printer;
  ui::putText(dialogs.page, PRINTER_ROW, NAME_COLUMN, printerNameText(copy.printerName),
              printer ? ATTR_SELECTED : ATTR_VALUE);
  showFileName(dialogs.page, FILE_ROW, NAME_COLUMN, copy.copyFileName, printer ? ATTR_VALUE : ATTR_SELECTED);
  if (printer) {
    hideNameCursor(dialogs.platform);
  } else {
    showNameCursor(dialogs.platform, dialogs.pageNumber, FILE_ROW, NAME_COLUMN, copy.nameCursor);
  }
}

// The printer row and the file row: the one selected is the target, and
// both rows show which it is. RIGHT and LEFT choose the printer; the file
// row edits the name.
class TargetRows : public ui::ChoiceMarks {
 public:
  TargetRows(const ui::DialogContext& dialogs, CopyState& copy) : dialogs_(dialogs), copy_(copy) {}

  void markItem(int item, bool selected) override {
    // The row losing the selection needs no drawing of its own, because showTarget paints both
    // rows when the other one gains it.
    if (!selected) return;
    // The row number is used as the enum value, so the order of the rows and the values of
    // CopyTarget must agree.
    copy_.copyTarget = static_cast<CopyTarget>(item);
    showTarget(dialogs_, copy_);
  }

  bool edit(Key key) {
    if (copy_.copyTarget == CopyTarget::file) {
      if (!editFileName(copy_.copyFileName, copy_.nameCursor, key)) return false;
    } else if (key.scanCode == SCAN_RIGHT || key.scanCode == SCAN_LEFT) {
      // LEFT adds one less than the count instead of subtracting 1, which keeps the sum from going
      // negative before the remainder is taken. With four names, LEFT from 0 would give (0 + 3) %
      // 4 = 3.
      const int step = key.scanCode == SCAN_RIGHT ? 1 : PRINTER_CHOICES - 1;
      setPrinterName(copy_.printerName, (printerChoice(copy_.printerName) + step) % PRINTER_CHOICES);
    } else {
      return false;
    }
    showTarget(dialogs_, copy_);
    return true;
  }

 private:
  const ui::DialogContext& dialogs_;
  CopyState& copy_;
};

}  // namespace

bool chooseCopyTarget(const ui::DialogContext& dialogs, CopyState& copy) {
  ui::DialogState& dialog = dialogs.dialog;
  const ui::SavedScreen saved(dialog, dialogs.page, dialogs.input,
                              ui::ScreenRect{BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_HEIGHT});
  ui::Box box = ui::drawBoxTop(dialog.line, dialogs.page, BOX_WIDTH, ui::BoxPlace::topLeft);
  ui::drawBoxRow(box, PRINTER_TEXT, BOX_WIDTH);
  ui::drawBoxRow(box, FILE_TEXT);
  ui::drawBoxBottom(box);
  copy.nameCursor = 0;
  TargetRows rows(dialogs, copy);
  ui::VerticalChoice choice(rows, TARGET_COUNT, static_cast<int>(CopyTarget::printer));
  choice.show();
  const std::optional<ui::ChoiceEnd> end =
      ui::runChoice(dialogs.input, ui::KeyRead::plain, choice, [&](Key key) { return ui::takenIf(rows.edit(key)); });
  if (!end) return false;
  // The file row may have left the cursor and text entry on, so both are turned off whether the
  // box was accepted or cancelled.
  hideNameCursor(dialogs.platform);
  return end == ui::ChoiceEnd::accepted;
}

}  // namespace korven::copy
