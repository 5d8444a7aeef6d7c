/*
 * Saves the cells a box will cover, draws it and, unless it stays open, restores them after a key.
 */
#include "ui/MessageBox.h"

#include "ui/Input.h"

namespace korven::ui {
namespace {

constexpr int MESSAGE_HEIGHT = 3;

}  // namespace

std::optional<Key> showMessage(DialogState& dialog, const TextPage& page, Input& input, int row, int column,
                               const MessageRecord& message, MessageBeep beep, MessageClose close) {
  // Before the drawing, or the restore would bring back the box.
  saveScreenRect(dialog, page, row, column, message.width, MESSAGE_HEIGHT);
  dialog.boxRow = row;
  dialog.boxColumn = column;
  drawBoxTop(dialog, page, message.width, BoxPlace::current);
  drawBoxRow(dialog, page, message.text, message.width);
  drawBoxBottom(dialog, page);
  if (beep == MessageBeep::yes) input.beep();
  // A default Key: an empty result means the program ended.
  if (close == MessageClose::stayOpen) return Key{};
  const std::optional<Key> key = input.waitInput();
  if (key) restoreScreenRect(dialog, page);
  return key;
}

}  // namespace korven::ui
