#include "hosts/VideoChange.h"

namespace korven::hosts {
namespace {

bool samePicture(const machine::VideoState& a, const machine::VideoState& b) {
  if (a.mode != b.mode || a.screenOn != b.screenOn || a.palette != b.palette || a.dac != b.dac) return false;
  // Not on screen, but the terminal leaves the kept colours for DOS.
  if (a.defaultPaletteLoading != b.defaultPaletteLoading) return false;
  if (a.mode == machine::MODE_GRAPHICS) return a.planes == b.planes;
  return a.startAddress == b.startAddress && a.presetRowScan == b.presetRowScan &&
         a.cursorLocation == b.cursorLocation && a.cursor.startLine == b.cursor.startLine &&
         a.cursor.endLine == b.cursor.endLine && a.font == b.font && a.fontCharacters == b.fontCharacters &&
         a.text == b.text;
}

}  // namespace

bool VideoChange::check(const machine::VideoState& video) {
  if (known_ && samePicture(seen_, video)) return false;
  seen_ = video;
  known_ = true;
  return true;
}

}  // namespace korven::hosts
