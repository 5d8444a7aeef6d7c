// The window's shape, size and place. It holds both of the VGA's frames,
// the text screen's 720x400 and the picture's 640x480, at one whole scale:
// asked for, or the largest that fits the screen's usable area with the
// window's decorations. One that would not fit is brought down, with a
// word for the user.
#pragma once

#include <optional>
#include <string>

namespace korven::hosts {

struct PixelSize {
  int width = 0;
  int height = 0;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What the window manager adds around the window.
struct WindowBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// The window at scale 1. With square pixels, 720x480: the text screen with
// bands above and below, the picture with bands at its sides. With
// `vgaAspect`, a VGA monitor's 4:3 as the picture's square pixels make it,
// 640x480, which both frames fill.
PixelSize windowUnit(bool vgaAspect);

// Where a frame of `frame`'s size is drawn in the window at scale 1.
PixelRect framePlace(PixelSize frame, bool vgaAspect);

struct FrameInWindow {
  PixelRect place;  // in the window's pixels; partly outside a window smaller than the unit
  int scale = 1;
};

// Where a frame stands in a window of `window`'s size, resized or on the
// whole screen: the unit at the largest whole scale the window holds (at
// least 1), centred.
FrameInWindow frameInWindow(PixelSize window, PixelSize frame, bool vgaAspect);

struct WindowScale {
  int scale = 1;
  std::string warning;  // empty when the scale was not changed
};

// `askedScale` 0: the largest that fits. `screen`: the room for the
// window's own pixels (the usable area less the decorations), none where
// there is no screen to fit (a driver that shows nothing).
WindowScale chooseWindowScale(PixelSize unit, int askedScale, std::optional<PixelSize> screen);

// The room `usable` leaves a window with `borders`.
PixelSize roomInside(const PixelRect& usable, const WindowBorders& borders);

// The window's own pixels for a window of `size` whose decorated frame is
// centred in `usable`.
PixelRect centredWindow(const PixelRect& usable, PixelSize size, const WindowBorders& borders);

}  // namespace korven::hosts
