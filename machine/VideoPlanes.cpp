#include "machine/VideoPlanes.h"

#include <algorithm>

#ifdef __linux__
#include <sys/mman.h>

#include <new>
#endif

namespace korven::machine {
namespace {

#ifdef __linux__
constexpr std::size_t ROOM_BYTES = sizeof(VideoPlanes::Plane) * PLANE_COUNT;

// A private anonymous mapping is zero pages until written, and reads as
// zeros again once its pages are dropped.
VideoPlanes::Plane* zeroedRoom() {
  void* room = ::mmap(nullptr, ROOM_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) throw std::bad_alloc();
  return static_cast<VideoPlanes::Plane*>(room);
}
void releaseRoom(VideoPlanes::Plane* room) { ::munmap(room, ROOM_BYTES); }
bool dropPages(VideoPlanes::Plane* room) { return ::madvise(room, ROOM_BYTES, MADV_DONTNEED) == 0; }
#else
// Elsewhere (the browser's memory never shrinks) the room is ordinary
// memory, zeroed by hand.
VideoPlanes::Plane* zeroedRoom() { return new VideoPlanes::Plane[PLANE_COUNT]{}; }
void releaseRoom(VideoPlanes::Plane* room) { delete[] room; }
bool dropPages(VideoPlanes::Plane*) { return false; }
#endif

}  // namespace

VideoPlanes::VideoPlanes() : planes_(zeroedRoom()) {}

VideoPlanes::VideoPlanes(const VideoPlanes& other) : planes_(zeroedRoom()) {
  std::copy(other.begin(), other.end(), planes_);
}

VideoPlanes& VideoPlanes::operator=(const VideoPlanes& other) {
  if (this != &other) std::copy(other.begin(), other.end(), planes_);
  return *this;
}

VideoPlanes::~VideoPlanes() { releaseRoom(planes_); }

void VideoPlanes::clear() {
  if (dropPages(planes_)) return;
  for (Plane& plane : *this) plane.fill(0);
}

bool operator==(const VideoPlanes& a, const VideoPlanes& b) { return std::equal(a.begin(), a.end(), b.begin()); }

}  // namespace korven::machine
