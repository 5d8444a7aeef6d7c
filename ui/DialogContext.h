// What a dialog works with: the page it draws on and the display page that
// is (for the machine's cursor), the key reads, the platform and the
// dialogs' one line and save area.
#pragma once

#include "ui/Dialog.h"
#include "ui/Input.h"
#include "ui/TextPage.h"
#include "ui/platform/Platform.h"

namespace korven::ui {

struct DialogContext {
  platform::Platform& platform;
  Input& input;
  DialogState& dialog;
  TextPage page;
  int pageNumber;  // the display page `page` is, for the cursor
};

inline DialogContext dialogContextOn(platform::Platform& platform, Input& input, DialogState& dialog, int pageNumber) {
  return DialogContext{platform, input, dialog, textPage(platform, pageNumber), pageNumber};
}

}  // namespace korven::ui
