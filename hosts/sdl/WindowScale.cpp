/*
 * Works out window geometry in whole-number arithmetic, without calling SDL. The unit, the
 * window's size at scale 1, is the base: a frame is placed inside it, then place and unit are
 * multiplied by one scale and centred. The same division of available size by unit picks the scale
 * for an opening window and for one already resized.
 */
#include "hosts/sdl/WindowScale.h"

#include <algorithm>

#include "machine/Renderer.h"

namespace korven::hosts {
namespace {

constexpr char TIMES[] = " \u00d7 ";

std::string sizeText(int width, int height) { return std::to_string(width) + TIMES + std::to_string(height); }

}  // namespace

PixelSize windowUnit(bool vgaAspect) {
  if (vgaAspect) return {machine::GRAPHICS_WIDTH, machine::GRAPHICS_HEIGHT};
  return {std::max(machine::TEXT_FRAME_WIDTH, machine::GRAPHICS_WIDTH),
          std::max(machine::TEXT_FRAME_HEIGHT, machine::GRAPHICS_HEIGHT)};
}

PixelRect framePlace(PixelSize frame, bool vgaAspect) {
  const PixelSize unit = windowUnit(vgaAspect);
  // The whole unit whatever the frame: a 720x400 text frame gets 640x480, no whole multiple of its
  // size, which makes WindowPicture stretch it.
  if (vgaAspect) return {0, 0, unit.width, unit.height};
  return {(unit.width - frame.width) / 2, (unit.height - frame.height) / 2, frame.width, frame.height};
}

FrameInWindow frameInWindow(PixelSize window, PixelSize frame, bool vgaAspect) {
  const PixelSize unit = windowUnit(vgaAspect);
  // In 1920x1080 with the 720x480 unit both divisions give 2, so left is 240 and top 60; a 720x400
  // frame, 40 down in the unit, starts at 60 + 40 * 2 = 140. In a window smaller than the unit the
  // scale stays 1, and left or top turns negative.
  const int scale = std::max(1, std::min(window.width / unit.width, window.height / unit.height));
  const PixelRect inUnit = framePlace(frame, vgaAspect);
  const int left = (window.width - unit.width * scale) / 2;
  const int top = (window.height - unit.height * scale) / 2;
  return {{left + inUnit.x * scale, top + inUnit.y * scale, inUnit.width * scale, inUnit.height * scale}, scale};
}

WindowScale chooseWindowScale(PixelSize unit, int askedScale, std::optional<PixelSize> screen) {
  // With no screen to measure, an asked scale of 0 becomes 1.
  if (!screen) return {std::max(1, askedScale), {}};
  const int fitting = std::max(1, std::min(screen->width / unit.width, screen->height / unit.height));
  if (askedScale == 0) return {fitting, {}};
  if (askedScale <= fitting) return {askedScale, {}};
  return {fitting, "--scale=" + std::to_string(askedScale) + " makes a window of " +
                       sizeText(unit.width * askedScale, unit.height * askedScale) + ", larger than the room of " +
                       sizeText(screen->width, screen->height) +
                       " on the screen; using --scale=" + std::to_string(fitting)};
}

PixelSize roomInside(const PixelRect& usable, const WindowBorders& borders) {
  return {usable.width - borders.left - borders.right, usable.height - borders.top - borders.bottom};
}

PixelRect centredWindow(const PixelRect& usable, PixelSize size, const WindowBorders& borders) {
  const PixelSize room = roomInside(usable, borders);
  return {usable.x + borders.left + (room.width - size.width) / 2,
          usable.y + borders.top + (room.height - size.height) / 2, size.width, size.height};
}

}  // namespace korven::hosts
