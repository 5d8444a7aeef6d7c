// The box shown when the copy file already exists: overwrite it, append to
// it, or use a new name (a free one is proposed and may be edited).
#pragma once

#include <optional>

#include "copy/CopyTargetBox.h"

namespace korven::copy {

enum class ExistingFileChoice { overwrite = 0, append = 1, newName = 2 };

// Nothing when cancelled; copyFileName then keeps the proposal.
std::optional<ExistingFileChoice> askExistingFile(const CopyDialogs& dialogs, CopyState& copy);

}  // namespace korven::copy
