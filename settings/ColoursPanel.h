// The colours panel of the D key: the red, green and blue of five reading
// colours edited live in the DAC, and the stored schemes loaded with D.
// ENTER keeps what the DAC then shows as the settings colours; ESCAPE puts
// back the colours of the opening.
#pragma once

#include "settings/Settings.h"
#include "ui/Dialog.h"
#include "ui/Input.h"
#include "ui/TextPage.h"
#include "ui/platform/Platform.h"

namespace korven::settings {

// True when accepted. The page under the panel is put back either way, but
// for the end of the program while it waits (false, the panel standing).
bool editColours(platform::Platform& platform, ui::DialogState& dialog, const ui::TextPage& page, ui::Input& input,
                 SettingsColours& settingsColours, bool monochromeFlag);

}  // namespace korven::settings
