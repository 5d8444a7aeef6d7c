/*
 * Picks a whole-number window scale from the picture, the wish and the screen, and words the
 * warning when the wish is too large.
 */
#include "hosts/sdl/WindowScale.h"

#include <algorithm>

namespace korven::hosts {
namespace {

constexpr char TIMES[] = " \u00d7 ";

std::string sizeText(int width, int height) { return std::to_string(width) + TIMES + std::to_string(height); }

}  // namespace

WindowScale chooseWindowScale(PixelSize picture, int askedScale, std::optional<PixelSize> screen) {
  if (!screen) return {std::max(1, askedScale), {}};
  // Whole division on each axis, the tighter one deciding: 640 by 400 on 1920 by 1080 gives min(3,
  // 2) = 2. A picture larger than the screen still gets 1; its sides must not be 0.
  const int fitting = std::max(1, std::min(screen->width / picture.width, screen->height / picture.height));
  if (askedScale == 0) return {fitting, {}};
  if (askedScale <= fitting) return {askedScale, {}};
  return {fitting, "--scale=" + std::to_string(askedScale) + " makes a window of " +
                       sizeText(picture.width * askedScale, picture.height * askedScale) +
                       ", larger than the screen's " + sizeText(screen->width, screen->height) +
                       "; using --scale=" + std::to_string(fitting)};
}

}  // namespace korven::hosts
