#include "machine/VideoPlanes.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace korven::machine {
namespace {

constexpr std::size_t ROOM_BYTES = sizeof(VideoPlanes::Plane) * PLANE_COUNT;

VideoPlanes::Plane* mapZeroPages() {
  void* room = ::mmap(nullptr, ROOM_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) throw std::bad_alloc();
  return static_cast<VideoPlanes::Plane*>(room);
}

}  // namespace

VideoPlanes::VideoPlanes() : planes_(mapZeroPages()) {}

VideoPlanes::VideoPlanes(const VideoPlanes& other) : planes_(mapZeroPages()) {
  std::copy(other.begin(), other.end(), planes_);
}

VideoPlanes& VideoPlanes::operator=(const VideoPlanes& other) {
  if (this != &other) std::copy(other.begin(), other.end(), planes_);
  return *this;
}

VideoPlanes::~VideoPlanes() { ::munmap(planes_, ROOM_BYTES); }

void VideoPlanes::clear() {
#ifdef __linux__
  // A private anonymous mapping reads as zeros again once its pages are
  // dropped.
  if (::madvise(planes_, ROOM_BYTES, MADV_DONTNEED) == 0) return;
#endif
  for (Plane& plane : *this) plane.fill(0);
}

bool operator==(const VideoPlanes& a, const VideoPlanes& b) { return std::equal(a.begin(), a.end(), b.begin()); }

}  // namespace korven::machine
