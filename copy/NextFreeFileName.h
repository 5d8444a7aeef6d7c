// The name a new copy file is offered under when the chosen one exists: its
// last character stepped through 1 to 9 and A to Z.
#pragma once

#include "copy/CopyState.h"
#include "ui/platform/Platform.h"

namespace korven::copy {

// Steps the last character of `name` until no file of that name exists,
// stopping at Z whether or not it exists. The proposal stays in `name`.
void nextFreeFileName(platform::Platform& platform, CopyFileName& name);

}  // namespace korven::copy
