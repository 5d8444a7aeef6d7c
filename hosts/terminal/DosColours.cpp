/*
 * Builds the escape sequences that set a terminal's default text and background colours from two
 * DAC registers, or nothing while default palette loading is on.
 */
#include "hosts/terminal/DosColours.h"

#include <cstdio>

#include "machine/Renderer.h"

namespace korven::hosts {
namespace {

constexpr int DOS_TEXT_REGISTER = 7;
constexpr int DOS_BACKGROUND_REGISTER = 0;
constexpr int OSC_FOREGROUND = 10;
constexpr int OSC_BACKGROUND = 11;

std::string setDefaultColour(int which, machine::Rgb6 colour) {
  // With two-digit components the sequence is 19 characters and a terminating null, which fits the
  // buffer.
  char sequence[40];
  std::snprintf(sequence, sizeof sequence, "\033]%d;rgb:%02x/%02x/%02x\033\\", which, machine::dacTo8Bit(colour.red),
                machine::dacTo8Bit(colour.green), machine::dacTo8Bit(colour.blue));
  return sequence;
}

}  // namespace

std::string dosColourSequence(const machine::VideoState& video) {
  if (video.defaultPaletteLoading) return "";
  return setDefaultColour(OSC_FOREGROUND, video.dac[DOS_TEXT_REGISTER]) +
         setDefaultColour(OSC_BACKGROUND, video.dac[DOS_BACKGROUND_REGISTER]);
}

}  // namespace korven::hosts
