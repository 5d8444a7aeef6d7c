// Whether the picture may have changed since a host last presented it: the
// host keeps a copy of the video state the picture is made from and
// compares, so it renders and sends a frame only when something on screen
// is different, however the program changed it.
#pragma once

#include "machine/Machine.h"

namespace korven::hosts {

class VideoChange {
 public:
  // True the first time, after `forget`, and whenever the state that makes
  // the picture (or the default palette loading, which decides the colours
  // left for DOS) differs from the state of the last call that said true.
  bool check(const machine::VideoState& video);
  void forget() { known_ = false; }

 private:
  machine::VideoState seen_;
  bool known_ = false;
};

}  // namespace korven::hosts
