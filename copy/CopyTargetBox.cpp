#include "copy/CopyTargetBox.h"

#include <algorithm>
#include <string_view>

#include "common/KeyCodes.h"
#include "copy/NameField.h"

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

int printerChoice(const PrinterName& name) {
  const auto found = std::find(PRINTER_NAMES.begin(), PRINTER_NAMES.end(), printerNameText(name));
  return found == PRINTER_NAMES.end() ? FIRST_PRINTER_CHOICE : static_cast<int>(found - PRINTER_NAMES.begin());
}

void showTarget(const CopyDialogs& dialogs, const CopyState& copy) {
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

}  // namespace

bool chooseCopyTarget(const CopyDialogs& dialogs, CopyState& copy) {
  ui::DialogState& dialog = dialogs.dialog;
  ui::saveScreenRect(dialog, dialogs.page, BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_HEIGHT);
  ui::drawBoxTop(dialog, dialogs.page, BOX_WIDTH, ui::BoxPlace::topLeft);
  ui::drawBoxRow(dialog, dialogs.page, PRINTER_TEXT, BOX_WIDTH);
  ui::drawBoxRow(dialog, dialogs.page, FILE_TEXT);
  ui::drawBoxBottom(dialog, dialogs.page);
  copy.copyTarget = CopyTarget::printer;
  copy.nameCursor = 0;
  showTarget(dialogs, copy);
  for (;;) {
    const std::optional<Key> read = dialogs.input.readKey();
    if (!read) return false;
    const Key key = *read;
    switch (key.scanCode) {
      case SCAN_DOWN:
      case SCAN_UP:
        copy.copyTarget = copy.copyTarget == CopyTarget::printer ? CopyTarget::file : CopyTarget::printer;
        showTarget(dialogs, copy);
        continue;
      case SCAN_ENTER:
      case SCAN_ESCAPE:
        hideNameCursor(dialogs.platform);
        ui::restoreScreenRect(dialog, dialogs.page);
        return key.scanCode == SCAN_ENTER;
      default:
        break;
    }
    if (copy.copyTarget == CopyTarget::printer) {
      if (key.scanCode == SCAN_RIGHT || key.scanCode == SCAN_LEFT) {
        const int step = key.scanCode == SCAN_RIGHT ? 1 : PRINTER_CHOICES - 1;
        setPrinterName(copy.printerName, (printerChoice(copy.printerName) + step) % PRINTER_CHOICES);
        showTarget(dialogs, copy);
      } else {
        dialogs.input.beep();
      }
    } else if (editFileName(copy.copyFileName, copy.nameCursor, key)) {
      showTarget(dialogs, copy);
    } else {
      dialogs.input.beep();
    }
  }
}

}  // namespace korven::copy
