// Video state to pixels, as the VGA's attribute controller and DAC produce
// them. Text mode: each of the 400 scan lines is taken from the text memory
// at the CRTC start address, moved down by the preset row scan; a glyph row
// of the font RAM gives 8 dots and the ninth repeats the eighth for the
// line-drawing codes. Mode 12h: the four planes give each pixel's colour
// index. Either way an index passes the attribute palette and then the DAC.
#include "machine/Renderer.h"

#include <algorithm>

namespace korven::machine {
namespace {

constexpr int CELL_WIDTH = 9;
constexpr int GLYPH_WIDTH = 8;
constexpr std::uint8_t LINE_DRAWING_FIRST = 0xC0;
constexpr std::uint8_t LINE_DRAWING_LAST = 0xDF;
// A palette entry reaches only DAC registers 0 to 63; higher bits in it are ignored.
constexpr std::uint8_t DAC_INDEX_MASK = 0x3F;
constexpr std::uint32_t BLACK = 0;
constexpr std::uint8_t FOREGROUND_BITS = 0x0F;
constexpr int BACKGROUND_SHIFT = 4;
constexpr std::uint8_t LEFTMOST_DOT = 0x80;
constexpr int LAST_DOT_BIT = 7;

using ColourTable = std::array<std::uint32_t, PALETTE_REGISTERS>;

std::uint32_t rgbOf(Rgb6 colour) {
  return static_cast<std::uint32_t>(dacTo8Bit(colour.red)) << 16 |
         static_cast<std::uint32_t>(dacTo8Bit(colour.green)) << 8 | dacTo8Bit(colour.blue);
}

// Resolves the 16 palette entries once per frame, so the pixel loops need a single lookup. With
// the default colours, index 6 holds 14h, whose DAC entry (42, 21, 0) widens to 0x00AA5500. The
// border entry is left out, as neither frame draws a border.
ColourTable attributeColours(const VideoState& video) {
  ColourTable colours{};
  for (int index = 0; index < PALETTE_REGISTERS; ++index) {
    const std::uint8_t dacIndex = video.palette[static_cast<std::size_t>(index)] & DAC_INDEX_MASK;
    colours[static_cast<std::size_t>(index)] = rgbOf(video.dac[dacIndex]);
  }
  return colours;
}

// Addresses past the end of text memory wrap to its start, so a high start address still reads
// valid cells. The address must not be negative.
ScreenCell cellAt(const VideoState& video, int cellAddress) {
  return video.text[static_cast<std::size_t>(cellAddress % TEXT_MEMORY_CELLS)];
}

void renderText(const VideoState& video, Frame& frame, bool cursorPhaseOn) {
  const ColourTable colours = attributeColours(video);
  const CursorState& cursor = video.cursor;
  const bool cursorShown = cursorPhaseOn && cursor.visible() && cursor.startLine <= cursor.endLine;
  for (int y = 0; y < TEXT_FRAME_HEIGHT; ++y) {
    const int memoryLine = y + video.presetRowScan;
    const int row = memoryLine / GLYPH_ROWS;
    const int glyphLine = memoryLine % GLYPH_ROWS;
    const int rowAddress = video.startAddress + row * SCREEN_COLUMNS;
    const bool cursorLine = cursorShown && glyphLine >= cursor.startLine && glyphLine <= cursor.endLine;
    std::uint32_t* out = frame.pixels.data() + static_cast<std::ptrdiff_t>(y) * TEXT_FRAME_WIDTH;
    for (int column = 0; column < SCREEN_COLUMNS; ++column, out += CELL_WIDTH) {
      const int address = rowAddress + column;
      const ScreenCell cell = cellAt(video, address);
      const std::uint8_t code = cellCharacter(cell);
      const std::uint8_t attribute = cellAttribute(cell);
      const std::uint32_t foreground = colours[attribute & FOREGROUND_BITS];
      // All four upper attribute bits choose the background, so bit 7 gives a bright background
      // and not blinking text.
      const std::uint32_t background = colours[attribute >> BACKGROUND_SHIFT];
      std::uint8_t dots = video.font[static_cast<std::size_t>(code) * GLYPH_ROWS + static_cast<std::size_t>(glyphLine)];
      // Both addresses are reduced the same way, so the cursor is still found when the display
      // wraps. The block covers all 9 dots, and the continue keeps the glyph from overwriting it.
      if (cursorLine && address % TEXT_MEMORY_CELLS == video.cursorLocation % TEXT_MEMORY_CELLS) {
        std::fill_n(out, CELL_WIDTH, foreground);
        continue;
      }
      for (int dot = 0; dot < GLYPH_WIDTH; ++dot, dots = static_cast<std::uint8_t>(dots << 1)) {
        out[dot] = (dots & LEFTMOST_DOT) ? foreground : background;
      }
      const bool ninthRepeats = code >= LINE_DRAWING_FIRST && code <= LINE_DRAWING_LAST;
      // Copying the eighth dot joins horizontal lines across neighbouring cells; for other codes
      // the background keeps characters apart.
      out[GLYPH_WIDTH] = ninthRepeats ? out[GLYPH_WIDTH - 1] : background;
    }
  }
}

// Walks the planes byte by byte, each offset giving eight pixels. Plane 0 supplies bit 0 of the
// colour index and plane 3 supplies bit 3: if only planes 0 and 2 have bit 7 set, the leftmost
// pixel has index 5.
void renderGraphics(const VideoState& video, Frame& frame) {
  const ColourTable colours = attributeColours(video);
  constexpr int bytesPerLine = GRAPHICS_WIDTH / GLYPH_WIDTH;
  for (int byte = 0; byte < PLANE_BYTES; ++byte) {
    const auto at = static_cast<std::size_t>(byte);
    const unsigned planeBits[PLANE_COUNT] = {video.planes[0][at], video.planes[1][at], video.planes[2][at],
                                             video.planes[3][at]};
    std::uint32_t* out = frame.pixels.data() + static_cast<std::ptrdiff_t>(byte / bytesPerLine) * GRAPHICS_WIDTH +
                         (byte % bytesPerLine) * GLYPH_WIDTH;
    for (int bit = LAST_DOT_BIT; bit >= 0; --bit) {
      const unsigned index = ((planeBits[0] >> bit) & 1) | ((planeBits[1] >> bit) & 1) << 1 |
                             ((planeBits[2] >> bit) & 1) << 2 | ((planeBits[3] >> bit) & 1) << 3;
      *out++ = colours[index];
    }
  }
}

}  // namespace

// Returns the index before the palette is applied. Pixel (10, 2) lies in byte 2 * 80 + 1 = 161, at
// bit 7 - 2 = 5. The coordinates are not checked, so they must lie within 640x480.
std::uint8_t graphicsPixel(const VideoState& video, int x, int y) {
  const std::size_t byte = static_cast<std::size_t>(y * (GRAPHICS_WIDTH / GLYPH_WIDTH) + x / GLYPH_WIDTH);
  const int bit = LAST_DOT_BIT - x % GLYPH_WIDTH;
  std::uint8_t index = 0;
  for (int plane = 0; plane < PLANE_COUNT; ++plane) {
    index |= static_cast<std::uint8_t>(((video.planes[static_cast<std::size_t>(plane)][byte] >> bit) & 1) << plane);
  }
  return index;
}

// A mode other than 12h is drawn as text. The frame takes the mode's size even with the screen
// off, and the black fill is needed then because resize keeps the old pixels of a reused frame.
void renderFrame(const Machine& machine, Frame& frame, bool cursorPhaseOn) {
  const VideoState& video = machine.video;
  const bool text = video.mode != MODE_GRAPHICS;
  frame.width = text ? TEXT_FRAME_WIDTH : GRAPHICS_WIDTH;
  frame.height = text ? TEXT_FRAME_HEIGHT : GRAPHICS_HEIGHT;
  frame.pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
  if (!video.screenOn) {
    std::fill(frame.pixels.begin(), frame.pixels.end(), BLACK);
  } else if (text) {
    renderText(video, frame, cursorPhaseOn);
  } else {
    renderGraphics(video, frame);
  }
}

}  // namespace korven::machine
