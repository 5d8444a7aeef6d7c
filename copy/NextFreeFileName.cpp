#include "copy/NextFreeFileName.h"

namespace korven::copy {
namespace {

constexpr std::uint8_t LAST_DIGIT = '9';
constexpr std::uint8_t FIRST_LETTER = 'A';
constexpr std::uint8_t LAST_LETTER = 'Z';

// One step: the next code, from past 9 on to A, and Z as the last of all.
std::uint8_t steppedCharacter(std::uint8_t c) {
  const auto next = static_cast<std::uint8_t>(c + 1);
  if (next > LAST_DIGIT && next < FIRST_LETTER) return FIRST_LETTER;
  if (next > LAST_LETTER) return LAST_LETTER;
  return next;
}

}  // namespace

void nextFreeFileName(platform::Platform& platform, CopyFileName& name) {
  std::uint8_t& last = name[EXTENSION_END];
  for (;;) {
    const bool pastZ = last >= LAST_LETTER;
    last = steppedCharacter(last);
    if (pastZ || !platform.getFileAttributes(fileNameText(name)).ok) return;
  }
}

}  // namespace korven::copy
