// Draws the desktop entry's icon: one text cell of the emulated PC, a K in
// bright white on blue as the machine's own renderer draws it, scaled by a
// whole number and centred on a square of the cell's blue; writes it as a
// PNG of KORVEN_ICON_SIZE pixels square (the build's, which names the
// icon's folder by it). The build draws it, so no image is kept in the tree.
//
//     korven-draw-icon OUTPUT.png
#include <cstdio>

#include "machine/Machine.h"
#include "machine/Png.h"
#include "machine/Renderer.h"
#include "machine/VideoModes.h"

namespace {

using namespace korven;

constexpr int ICON_SIZE = KORVEN_ICON_SIZE;
constexpr int ICON_SCALE = 3;
constexpr char ICON_CHARACTER = 'K';
constexpr std::uint8_t ICON_ATTRIBUTE = 0x1F;  // bright white on blue
constexpr int CELL_WIDTH = machine::TEXT_FRAME_WIDTH / SCREEN_COLUMNS;
constexpr int CELL_HEIGHT = machine::TEXT_FRAME_HEIGHT / SCREEN_ROWS;
static_assert(CELL_WIDTH * ICON_SCALE <= ICON_SIZE && CELL_HEIGHT * ICON_SCALE <= ICON_SIZE);

// The screen's top left cell, rendered.
machine::Frame renderedCell() {
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  machine.video.text[0] = makeCell(ICON_CHARACTER, ICON_ATTRIBUTE);
  machine.video.cursor.startLine |= machine::CURSOR_OFF_BIT;
  machine::Frame screen;
  machine::renderFrame(machine, screen);
  machine::Frame cell{CELL_WIDTH, CELL_HEIGHT, {}};
  for (int y = 0; y < CELL_HEIGHT; ++y) {
    for (int x = 0; x < CELL_WIDTH; ++x) cell.pixels.push_back(screen.pixels[y * screen.width + x]);
  }
  return cell;
}

machine::Frame icon(const machine::Frame& cell) {
  const std::uint32_t background = cell.pixels.front();
  machine::Frame icon{ICON_SIZE, ICON_SIZE,
                      std::vector<std::uint32_t>(static_cast<std::size_t>(ICON_SIZE) * ICON_SIZE, background)};
  const int left = (ICON_SIZE - CELL_WIDTH * ICON_SCALE) / 2;
  const int top = (ICON_SIZE - CELL_HEIGHT * ICON_SCALE) / 2;
  for (int y = 0; y < CELL_HEIGHT * ICON_SCALE; ++y) {
    for (int x = 0; x < CELL_WIDTH * ICON_SCALE; ++x) {
      icon.pixels[(top + y) * ICON_SIZE + left + x] = cell.pixels[y / ICON_SCALE * CELL_WIDTH + x / ICON_SCALE];
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korven-draw-icon OUTPUT.png\n");
    return 2;
  }
  if (!machine::writePng(icon(renderedCell()), argv[1])) {
    std::fprintf(stderr, "korven-draw-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
