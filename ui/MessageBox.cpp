/*
 * Saves the cells under the message before drawing over them, then leaves the box to its owner or
 * waits for a key.
 */
#include "ui/MessageBox.h"

#include "ui/Input.h"
#include "ui/SavedScreen.h"

namespace korven::ui {
namespace {

constexpr int MESSAGE_HEIGHT = 3;

}  // namespace

std::optional<Key> showMessage(DialogState& dialog, const TextPage& page, Input& input, int row, int column,
                               const MessageRecord& message, MessageBeep beep, MessageClose close) {
  SavedScreen saved(dialog, page, input, ScreenRect{row, column, message.width, MESSAGE_HEIGHT});
  Box box = drawBoxTop(dialog.line, page, message.width, row, column);
  drawBoxRow(box, message.text, message.width);
  drawBoxBottom(box);
  if (beep == MessageBeep::yes) input.beep();
  if (close == MessageClose::stayOpen) {
    saved.leaveOpen();
    // An empty key, not nothing, which would mean the program ended.
    return Key{};
  }
  // The key is read before `saved` goes out of scope and restores the cells.
  return input.waitInput();
}

}  // namespace korven::ui
