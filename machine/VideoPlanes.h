// The four bit planes of mode 12h's display memory (150 KB), which a
// reader on a text page never touches. Their room is mapped once, at
// start-up, as zero pages the system fills only where they are written,
// and a clear gives the written pages back: in text mode they take no
// memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace korven::machine {

constexpr int GRAPHICS_WIDTH = 640;
constexpr int GRAPHICS_HEIGHT = 480;
constexpr int PLANE_COUNT = 4;
constexpr int PLANE_BYTES = GRAPHICS_WIDTH / 8 * GRAPHICS_HEIGHT;

class VideoPlanes {
 public:
  using Plane = std::array<std::uint8_t, PLANE_BYTES>;

  VideoPlanes();
  VideoPlanes(const VideoPlanes& other);
  VideoPlanes& operator=(const VideoPlanes& other);
  ~VideoPlanes();

  static constexpr std::size_t size() { return PLANE_COUNT; }
  Plane& operator[](std::size_t plane) { return planes_[plane]; }
  const Plane& operator[](std::size_t plane) const { return planes_[plane]; }
  Plane* begin() { return planes_; }
  Plane* end() { return planes_ + PLANE_COUNT; }
  const Plane* begin() const { return planes_; }
  const Plane* end() const { return planes_ + PLANE_COUNT; }

  // Every byte 0 again.
  void clear();

  friend bool operator==(const VideoPlanes& a, const VideoPlanes& b);

 private:
  Plane* planes_;
};

}  // namespace korven::machine
