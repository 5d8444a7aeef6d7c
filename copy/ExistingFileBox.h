// The box shown when the copy file already exists: overwrite it, append to
// it, or use a new name (a free one is proposed and may be edited).
#pragma once

#include <optional>

#include "copy/CopyState.h"
#include "ui/DialogContext.h"

namespace korven::copy {

enum class ExistingFileChoice { overwrite = 0, append = 1, newName = 2 };

// Nothing when cancelled; copyFileName then keeps the proposal. Nothing too,
// with the box left standing, when the program ends while it waits.
std::optional<ExistingFileChoice> askExistingFile(const ui::DialogContext& dialogs, CopyState& copy);

}  // namespace korven::copy
