// How both find commands end: the page of the occurrence found, or a
// message and the page that was shown before, with the key that closed the
// message run as a command afterwards (unless it is ESCAPE).
#pragma once

#include <optional>

#include "commands/ReaderCommandLoop.h"
#include "commands/ReaderViews.h"
#include "common/Types.h"
#include "ui/Dialog.h"
#include "ui/MessageBox.h"

namespace korven::commands {

HandlerResult showSearchResult(const FindView& view, std::optional<TextPosition> found,
                               const ui::MessageRecord& failure, ui::MessageBeep beep);

}  // namespace korven::commands
