// The window's whole scale: asked for, or the largest that fits the
// screen. One that would not fit is brought down, with a word for the user.
#pragma once

#include <optional>
#include <string>

namespace korven::hosts {

struct PixelSize {
  int width = 0;
  int height = 0;
};

struct WindowScale {
  int scale = 1;
  std::string warning;  // empty when the scale was not changed
};

// `askedScale` 0: the largest that fits. `screen`: the display's usable
// area, none where there is no screen to fit (a driver that shows nothing).
WindowScale chooseWindowScale(PixelSize picture, int askedScale, std::optional<PixelSize> screen);

}  // namespace korven::hosts
