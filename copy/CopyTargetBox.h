// The copy target box: a printer device or a file, and the file's name.
#pragma once

#include "copy/CopyState.h"
#include "ui/Dialog.h"
#include "ui/Input.h"

namespace korven::copy {

// What the boxes of the copy output work with: the screen, the keys and the
// machine's cursor.
struct CopyDialogs {
  platform::Platform& platform;
  ui::Input& input;
  ui::DialogState& dialog;
  ui::TextPage page;
  int pageNumber;  // the display page `page` is, for the cursor
};

// Accepted (true) with copyTarget, printerName and copyFileName set, or
// cancelled. The target starts as the printer every time.
bool chooseCopyTarget(const CopyDialogs& dialogs, CopyState& copy);

}  // namespace korven::copy
