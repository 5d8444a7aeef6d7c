// Standard error sent nowhere for a while. The sound and display libraries
// SDL loads print their own complaints (no sound card, no display) before
// SDL reports failure; the reader says what it has to say itself.
#pragma once

namespace korven::hosts {

class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace korven::hosts
