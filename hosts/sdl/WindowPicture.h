// The window's picture, drawn by our own code into the window's surface
// (SDL's framebuffer of the window: shared memory under X), so no OpenGL
// and none of a software renderer's threads take part. Both frames stand at
// the largest whole scale of the window's unit the window holds, centred,
// each frame pixel a square of window pixels; only the rows that differ
// from the frame last shown are drawn and sent to the display. The text
// screen stretched to 4:3, having no whole scale, is smoothed and drawn
// whole.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "hosts/sdl/WindowScale.h"
#include "machine/Renderer.h"

namespace korven::hosts {

// One of our rectangles as SDL takes it.
SDL_Rect sdlRect(const PixelRect& rect);

class WindowPicture {
 public:
  WindowPicture(SDL_Window* window, bool vgaAspect);
  ~WindowPicture();
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;

  // Shows `frame`. `lost`: the window lost what it showed (exposed,
  // resized), so it is drawn whole.
  void show(const machine::Frame& frame, bool lost);

 private:
  struct RowSpan {
    int first = 0;
    int end = 0;
  };

  void clear(SDL_Surface* surface);
  std::vector<RowSpan> changedRows(const machine::Frame& frame, bool whole) const;
  void drawAtWholeScale(SDL_Surface* surface, const machine::Frame& frame, const FrameInWindow& placed,
                        const std::vector<RowSpan>& rows);
  void drawStretched(SDL_Surface* surface, const machine::Frame& frame, const PixelRect& place);
  void remember(const machine::Frame& frame);

  SDL_Window* window_;
  bool vgaAspect_;
  SDL_Surface* surface_ = nullptr;  // the window's surface last drawn into; a new one holds nothing yet
  PixelSize surfaceSize_;
  machine::Frame shown_;                  // what the window shows, to find the rows that changed
  std::vector<std::uint32_t> scaledRow_;  // one frame row at the scale, before it goes to the window's rows
  std::vector<SDL_Rect> updated_;
  SDL_Surface* stretched_ = nullptr;  // the text screen smoothed to 4:3, at the window's size of it
};

}  // namespace korven::hosts
