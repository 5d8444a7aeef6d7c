// A message in a three-row box: border, text, border.
#pragma once

#include <optional>

#include "common/Types.h"
#include "ui/Dialog.h"
#include "ui/Input.h"

namespace korven::ui {

enum class MessageBeep { no, yes };
enum class MessageClose { onKey, stayOpen };

// Failures beep; prompts do not. A box asked to stay open returns at once
// and its owner restores it later (restoreScreenRect); otherwise the box
// waits for one key or click, goes and returns that key. Nothing, with the
// box left standing, when the program ended while it waited.
std::optional<Key> showMessage(DialogState& dialog, const TextPage& page, Input& input, int row, int column,
                               const MessageRecord& message, MessageBeep beep, MessageClose close);

}  // namespace korven::ui
