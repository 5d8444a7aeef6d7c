#include "hosts/sdl/SdlSpeaker.h"

#include <cmath>

#include "hosts/sdl/QuietStandardError.h"

namespace korven::hosts {
namespace {

constexpr int SAMPLE_RATE = 44'100;
constexpr Uint16 BUFFER_SAMPLES = 1024;
// A quarter of a second of wave at a time; topped up while the tone lasts.
constexpr int WAVE_SAMPLES = SAMPLE_RATE / 4;
constexpr std::int16_t AMPLITUDE = 6000;

}  // namespace

SdlSpeaker::SdlSpeaker() : wave_(WAVE_SAMPLES) {}

SdlSpeaker::~SdlSpeaker() { close(); }

void SdlSpeaker::set(bool on, double frequencyHz) {
  if (!on) {
    close();
    return;
  }
  if (silent_) return;
  if (device_ == 0) {
    // No sound here: the reader goes on silent, and so do the libraries
    // that found no sound card.
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      silent_ = true;
      return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = BUFFER_SAMPLES;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      silent_ = true;
      return;
    }
    sampleRate_ = obtained.freq;
  }
  frequencyHz_ = frequencyHz;
  phase_ = 0;
  SDL_ClearQueuedAudio(device_);
  queueWave();
  SDL_PauseAudioDevice(device_, 0);
}

void SdlSpeaker::keepSounding() {
  if (device_ != 0 && SDL_GetQueuedAudioSize(device_) < wave_.size() * sizeof(std::int16_t) / 2) queueWave();
}

void SdlSpeaker::queueWave() {
  const double step = frequencyHz_ / sampleRate_;
  for (std::int16_t& sample : wave_) {
    sample = phase_ < 0.5 ? AMPLITUDE : static_cast<std::int16_t>(-AMPLITUDE);
    phase_ = std::fmod(phase_ + step, 1.0);
  }
  SDL_QueueAudio(device_, wave_.data(), static_cast<Uint32>(wave_.size() * sizeof(std::int16_t)));
}

void SdlSpeaker::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

}  // namespace korven::hosts
