#include "ui/MessageBox.h"

#include "ui/Input.h"

namespace korven::ui {
namespace {

constexpr int MESSAGE_HEIGHT = 3;

}  // namespace

std::optional<Key> showMessage(DialogState& dialog, const TextPage& page, Input& input, int row, int column,
                               const MessageRecord& message, MessageBeep beep, MessageClose close) {
  saveScreenRect(dialog, page, row, column, message.width, MESSAGE_HEIGHT);
  Box box = drawBoxTop(dialog.line, page, message.width, row, column);
  drawBoxRow(box, message.text, message.width);
  drawBoxBottom(box);
  if (beep == MessageBeep::yes) input.beep();
  if (close == MessageClose::stayOpen) return Key{};
  const std::optional<Key> key = input.waitInput();
  if (key) restoreScreenRect(dialog, page);
  return key;
}

}  // namespace korven::ui
