// The copy target box: a printer device or a file, and the file's name.
#pragma once

#include "copy/CopyState.h"
#include "ui/DialogContext.h"

namespace korven::copy {

// Accepted (true) with copyTarget, printerName and copyFileName set, or
// cancelled. The target starts as the printer every time. False too, with
// the box left standing, when the program ends while it waits.
bool chooseCopyTarget(const ui::DialogContext& dialogs, CopyState& copy);

}  // namespace korven::copy
