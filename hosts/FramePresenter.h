// The picture of a host that draws every pixel itself (the window, the
// page): rendered again only when it differs from the frame last shown,
// because the video state changed or the text cursor's blink turned. The
// blink is the one thing that changes the picture by itself, so the host's
// wait ends at it while a cursor shows.
#pragma once

#include "hosts/VideoChange.h"
#include "machine/Machine.h"
#include "machine/Renderer.h"

namespace korven::hosts {

class FramePresenter {
 public:
  FramePresenter();

  // The frame to show, rendered anew when the picture differs from the one
  // last given (always the first time); nothing while that one stands.
  const machine::Frame* changedFrame(const machine::Machine& machine);
  // The same at a blink phase given (true: the blink's visible half), for
  // a picture that does not depend on the moment it is asked for.
  const machine::Frame* changedFrame(const machine::Machine& machine, bool blinkVisible);
  // The frame last given, to draw again where the host's surface lost it.
  const machine::Frame& frame() const { return frame_; }

  // Milliseconds until the picture changes by itself: the cursor's next
  // blink, or NO_DEADLINE while no cursor shows.
  static int millisecondsUntilOwnChange(const machine::Machine& machine);

 private:
  VideoChange change_;
  machine::Frame frame_;
  bool shownPhase_ = true;
};

}  // namespace korven::hosts
