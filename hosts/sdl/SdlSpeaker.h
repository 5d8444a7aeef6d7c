// The PC speaker as an SDL audio device: while on, a square wave of the
// timer's frequency. The device is open only while the speaker sounds, so
// an idle reader has no audio thread running.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace korven::hosts {

class SdlSpeaker {
 public:
  SdlSpeaker();
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void set(bool on, double frequencyHz);
  // Keeps a long tone going: queues more wave when the queue runs low.
  void keepSounding();

 private:
  void queueWave();
  void close();

  std::vector<std::int16_t> wave_;
  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 0;
  double frequencyHz_ = 0;
  double phase_ = 0;
  // No sound device here: tried once, not again at every beep.
  bool silent_ = false;
};

}  // namespace korven::hosts
