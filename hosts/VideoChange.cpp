/*
 * Decides whether a picture is out of date by comparing the video state with a copy of the state
 * last reported as changed. The check gathers the registers first and compares the planes or the
 * text cells only if those agree. On a difference it keeps the new state and returns true, so a
 * second call with nothing changed in between returns false.
 */
#include "hosts/VideoChange.h"

#include <algorithm>

namespace korven::hosts {

VideoChange::Registers VideoChange::registersShown(const machine::VideoState& video) const {
  Registers shown;
  shown.mode = video.mode;
  shown.screenOn = video.screenOn;
  // Not on screen, but the terminal leaves the kept colours for DOS.
  shown.defaultPaletteLoading = video.defaultPaletteLoading;
  shown.palette = video.palette;
  shown.dac = video.dac;
  // The text fields keep their defaults in graphics mode, so a change to them there counts as
  // none.
  if (video.mode == machine::MODE_GRAPHICS) return shown;
  shown.startAddress = video.startAddress;
  shown.presetRowScan = kind_ == PictureKind::frame ? video.presetRowScan : 0;
  shown.cursorLocation = video.cursorLocation;
  shown.cursorStartLine = video.cursor.startLine;
  shown.cursorEndLine = video.cursor.endLine;
  shown.fontCharacters = video.fontCharacters;
  return shown;
}

int VideoChange::rowsInView(const machine::VideoState& video) const {
  return kind_ == PictureKind::frame && video.presetRowScan > 0 ? MOST_ROWS_IN_VIEW : SCREEN_ROWS;
}

namespace {

// The rows in view run on from the start address and wrap at the end of
// the text memory: at most two runs of it.
template <typename Visit>
void visitRowsInView(const machine::VideoState& video, int cells, Visit visit) {
  const int start = video.startAddress % machine::TEXT_MEMORY_CELLS;
  // With the start 10 cells before the end and 2000 cells wanted, the first run is 10 cells and
  // the second 1990, handed over with offset 10.
  const int first = std::min(cells, machine::TEXT_MEMORY_CELLS - start);
  visit(video.text.begin() + start, first, 0);
  if (first < cells) visit(video.text.begin(), cells - first, first);
}

}  // namespace

bool VideoChange::sameText(const machine::VideoState& video) const {
  if (kind_ == PictureKind::frame && font_ != video.font) return false;
  bool same = true;
  visitRowsInView(video, rowsInView(video) * SCREEN_COLUMNS, [&](auto from, int count, int at) {
    same = same && std::equal(from, from + count, cells_.begin() + at);
  });
  return same;
}

void VideoChange::keepText(const machine::VideoState& video) {
  if (kind_ == PictureKind::frame) font_ = video.font;
  visitRowsInView(video, rowsInView(video) * SCREEN_COLUMNS,
                  [&](auto from, int count, int at) { std::copy(from, from + count, cells_.begin() + at); });
}

bool VideoChange::check(const machine::VideoState& video) {
  const Registers registers = registersShown(video);
  const bool graphics = video.mode == machine::MODE_GRAPHICS;
  if (known_ && registers == registers_) {
    // Equal registers mean the same mode, start address and row count, so the kept copy lines up
    // with what it is compared to.
    if (graphics ? planes_ == video.planes : sameText(video)) return false;
  }
  // Must be read before registers_ is overwritten below.
  const bool planesKept = known_ && registers_.mode == machine::MODE_GRAPHICS;
  registers_ = registers;
  known_ = true;
  if (graphics) {
    planes_ = video.planes;
  } else {
    if (planesKept) planes_.clear();
    keepText(video);
  }
  return true;
}

}  // namespace korven::hosts
