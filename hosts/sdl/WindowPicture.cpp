#include "hosts/sdl/WindowPicture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

namespace korven::hosts {
namespace {

// Our frames' pixels, 0x00RRGGBB.
constexpr Uint32 FRAME_FORMAT = SDL_PIXELFORMAT_RGB888;
constexpr int FRAME_PIXEL_BITS = 32;
constexpr int FRAME_PIXEL_BYTES = sizeof(std::uint32_t);

bool sameSize(const machine::Frame& a, const machine::Frame& b) { return a.width == b.width && a.height == b.height; }

const std::uint32_t* rowOf(const machine::Frame& frame, int y) {
  return frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
}

// Each pixel `scale` times over, with the count known to the compiler for
// the common scales, so that it widens several pixels a step.
template <int SCALE>
void widenRowBy(const std::uint32_t* source, int width, std::uint32_t* out) {
  for (int x = 0; x < width; ++x) {
    for (int copy = 0; copy < SCALE; ++copy) out[x * SCALE + copy] = source[x];
  }
}

void widenRow(const std::uint32_t* source, int width, int scale, std::uint32_t* out) {
  switch (scale) {
    case 2:
      widenRowBy<2>(source, width, out);
      return;
    case 3:
      widenRowBy<3>(source, width, out);
      return;
    default:
      for (int x = 0; x < width; ++x) std::fill_n(out + static_cast<std::ptrdiff_t>(x) * scale, scale, source[x]);
  }
}

}  // namespace

SDL_Rect sdlRect(const PixelRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

WindowPicture::WindowPicture(SDL_Window* window, bool vgaAspect) : window_(window), vgaAspect_(vgaAspect) {
  // Without it SDL on Linux opens an OpenGL context to decide whether the
  // surface should be an OpenGL texture, and maps the whole driver.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window_) == nullptr) {
    throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  }
  shown_.pixels.reserve(static_cast<std::size_t>(machine::GRAPHICS_WIDTH) * machine::GRAPHICS_HEIGHT);
}

WindowPicture::~WindowPicture() { SDL_FreeSurface(stretched_); }

void WindowPicture::show(const machine::Frame& frame, bool lost) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const PixelSize size{surface->w, surface->h};
  const bool whole = lost || surface != surface_ || size.width != surfaceSize_.width ||
                     size.height != surfaceSize_.height || !sameSize(frame, shown_);
  surface_ = surface;
  surfaceSize_ = size;
  const FrameInWindow placed = frameInWindow(size, {frame.width, frame.height}, vgaAspect_);
  const bool wholeScale =
      placed.place.width == frame.width * placed.scale && placed.place.height == frame.height * placed.scale;
  const std::vector<RowSpan> rows = changedRows(frame, whole);
  if (whole) clear(surface);
  if (wholeScale) {
    drawAtWholeScale(surface, frame, placed, rows);
  } else if (!rows.empty()) {
    drawStretched(surface, frame, placed.place);
  }
  if (whole || (!wholeScale && !rows.empty())) {
    SDL_UpdateWindowSurface(window_);
  } else if (wholeScale && !updated_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, updated_.data(), static_cast<int>(updated_.size()));
  }
  remember(frame);
}

void WindowPicture::clear(SDL_Surface* surface) {
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

// Runs of rows that differ from what the window shows; all of them when it
// is drawn whole.
std::vector<WindowPicture::RowSpan> WindowPicture::changedRows(const machine::Frame& frame, bool whole) const {
  if (whole) return {{0, frame.height}};
  std::vector<RowSpan> spans;
  const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * FRAME_PIXEL_BYTES;
  for (int y = 0; y < frame.height; ++y) {
    if (std::memcmp(rowOf(frame, y), rowOf(shown_, y), rowBytes) == 0) continue;
    if (!spans.empty() && spans.back().end == y) {
      spans.back().end = y + 1;
    } else {
      spans.push_back({y, y + 1});
    }
  }
  return spans;
}

// Each frame row is widened once (at scale 1 taken as it is), then copied
// into the scale's window rows in the window's own pixel format; what lies
// outside a window smaller than the frame is left out.
void WindowPicture::drawAtWholeScale(SDL_Surface* surface, const machine::Frame& frame, const FrameInWindow& placed,
                                     const std::vector<RowSpan>& rows) {
  updated_.clear();
  const PixelRect& place = placed.place;
  const int scale = placed.scale;
  const int firstColumn = std::max(0, place.x);
  const int endColumn = std::min(surface->w, place.x + place.width);
  if (endColumn <= firstColumn) return;
  const int columns = endColumn - firstColumn;
  scaledRow_.resize(static_cast<std::size_t>(place.width));
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const int bytesPerPixel = surface->format->BytesPerPixel;
  for (const RowSpan& span : rows) {
    const int top = std::max(0, place.y + span.first * scale);
    const int end = std::min(surface->h, place.y + span.end * scale);
    if (end <= top) continue;
    for (int y = span.first; y < span.end; ++y) {
      const std::uint32_t* row = rowOf(frame, y);
      if (scale > 1) {
        widenRow(row, frame.width, scale, scaledRow_.data());
        row = scaledRow_.data();
      }
      const std::uint32_t* visible = row + (firstColumn - place.x);
      const int firstLine = std::max(top, place.y + y * scale);
      const int endLine = std::min(end, place.y + (y + 1) * scale);
      for (int line = firstLine; line < endLine; ++line) {
        SDL_ConvertPixels(columns, 1, FRAME_FORMAT, visible, columns * FRAME_PIXEL_BYTES, surface->format->format,
                          pixels + static_cast<std::ptrdiff_t>(line) * surface->pitch +
                              static_cast<std::ptrdiff_t>(firstColumn) * bytesPerPixel,
                          surface->pitch);
      }
    }
    updated_.push_back({firstColumn, top, columns, end - top});
  }
}

// The text screen smoothed to the 4:3 place, then put into the window
// (clipped to it, in its pixel format).
void WindowPicture::drawStretched(SDL_Surface* surface, const machine::Frame& frame, const PixelRect& place) {
  if (stretched_ == nullptr || stretched_->w != place.width || stretched_->h != place.height) {
    SDL_FreeSurface(stretched_);
    stretched_ = SDL_CreateRGBSurfaceWithFormat(0, place.width, place.height, FRAME_PIXEL_BITS, FRAME_FORMAT);
    if (stretched_ == nullptr) return;
  }
  // SDL reads the frame through the surface and never writes it.
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.pixels.data()), frame.width, frame.height,
                                         FRAME_PIXEL_BITS, frame.width * FRAME_PIXEL_BYTES, FRAME_FORMAT);
  if (source == nullptr) return;
  SDL_SoftStretchLinear(source, nullptr, stretched_, nullptr);
  SDL_FreeSurface(source);
  SDL_Rect target = sdlRect(place);
  SDL_BlitSurface(stretched_, nullptr, surface, &target);
}

void WindowPicture::remember(const machine::Frame& frame) {
  shown_.width = frame.width;
  shown_.height = frame.height;
  shown_.pixels.assign(frame.pixels.begin(), frame.pixels.end());
}

}  // namespace korven::hosts
