// How fast the renderer turns a full screen into pixels: frames per second
// is items_per_second.
#include <benchmark/benchmark.h>

#include <memory>

#include "machine/Renderer.h"
#include "machine/VideoModes.h"

namespace {

using namespace korven;

// Both bytes of a cell change from one cell to the next: 7 is odd, so any 256 cells in a row go
// through every value of the first byte, as they do of the second.
std::unique_ptr<machine::Machine> fullTextScreen() {
  auto pc = std::make_unique<machine::Machine>();
  machine::setVideoMode(*pc, machine::MODE_TEXT);
  for (int cell = 0; cell < SCREEN_COLUMNS * SCREEN_ROWS; ++cell) {
    pc->video.text[static_cast<std::size_t>(cell)] =
        makeCell(static_cast<std::uint8_t>(cell * 7 + 33), static_cast<std::uint8_t>(cell % 256));
  }
  return pc;
}

// The screen is built before the loop, so the measured time covers renderFrame alone.
void BM_RenderFullTextScreen(benchmark::State& state) {
  const auto pc = fullTextScreen();
  machine::Frame frame;
  for (auto _ : state) {
    machine::renderFrame(*pc, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderFullTextScreen);

void BM_RenderScrolledTextScreen(benchmark::State& state) {
  const auto pc = fullTextScreen();
  // The cells are those of BM_RenderFullTextScreen; only where the display begins differs, so
  // comparing the two results shows what scrolling costs.
  pc->video.presetRowScan = 9;
  pc->video.startAddress = 80;
  machine::Frame frame;
  for (auto _ : state) {
    machine::renderFrame(*pc, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderScrolledTextScreen);

void BM_RenderGraphicsScreen(benchmark::State& state) {
  machine::Machine pc;
  machine::setVideoMode(pc, machine::MODE_GRAPHICS);
  for (int plane = 0; plane < machine::PLANE_COUNT; ++plane) {
    // The factor differs by plane, so the planes don't hold the same pattern: byte 10 is 30 in
    // plane 0 and 40 in plane 1. Products keep their low eight bits, so byte 100 of plane 0 is 300
    // - 256 = 44.
    for (int i = 0; i < machine::PLANE_BYTES; ++i)
      pc.video.planes[static_cast<std::size_t>(plane)][static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(i * (plane + 3));
  }
  machine::Frame frame;
  for (auto _ : state) {
    machine::renderFrame(pc, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderGraphicsScreen);

}  // namespace
