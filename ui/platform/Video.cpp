// The VGA BIOS services and the VGA registers the reader programs directly.
#include <algorithm>

#include "machine/VideoModes.h"
#include "ui/platform/Platform.h"

namespace korven::platform {
namespace {

// Turns display requests into changes to one shared video state inside the machine, which also
// holds the font, DAC, planes and text cells. Requests by page keep a saved cursor per page and
// derive the start address and cursor location from it, while the register-style calls overwrite
// those same two fields directly, so the last writer wins. Addresses are counted in character
// cells, except where a byte offset is asked for. Nothing is drawn here; the host is called only
// to wait for a retrace.
constexpr std::uint8_t PRESET_ROW_SCAN_MASK = 0x1F;
constexpr std::uint8_t MAP_MASK_PLANES = 0x0F;
constexpr std::uint8_t CURSOR_LINE_MASK = 0x3F;
constexpr int BYTES_PER_CELL = 2;

machine::Rgb6 dacColour(const machine::Machine& machine, machine::Rgb6 colour) {
  // Masking comes first, so the grey sum works on the same intensities that a colour display would
  // store.
  const machine::Rgb6 masked{static_cast<std::uint8_t>(colour.red & DAC_INTENSITY_MASK),
                             static_cast<std::uint8_t>(colour.green & DAC_INTENSITY_MASK),
                             static_cast<std::uint8_t>(colour.blue & DAC_INTENSITY_MASK)};
  // A monochrome VGA's BIOS sums every colour it loads to grey.
  return machine.monochromeDisplay ? machine::greySummed(masked) : masked;
}

}  // namespace

DisplayCombination Platform::displayCombination() {
  return {true, machine_.monochromeDisplay ? DISPLAY_VGA_MONOCHROME : DISPLAY_VGA_COLOUR};
}

FunctionalityState Platform::functionalityState() {
  FunctionalityState state;
  if (machine_.monochromeDisplay) state.miscellaneousFlags = STATE_GREY_SUMMING | STATE_MONOCHROME_DISPLAY;
  // pageOffset counts cells, but this field is in bytes, and each cell takes two.
  state.activePageOffset = static_cast<std::uint16_t>(pageOffset(machine_.video.visiblePage) * BYTES_PER_CELL);
  return state;
}

void Platform::setVideoMode(int mode) { machine::setVideoMode(machine_, mode); }

void Platform::selectDisplayPage(int page) {
  // An invalid page leaves the current page, start address and cursor untouched.
  if (page < 0 || page >= machine::DISPLAY_PAGES) return;
  machine::VideoState& video = machine_.video;
  video.visiblePage = page;
  video.startAddress = static_cast<std::uint16_t>(pageOffset(page));
  const auto index = static_cast<std::size_t>(page);
  // The cursor returns to where this page last had it, including any move made while the page was
  // hidden.
  video.cursorLocation = static_cast<std::uint16_t>(pageOffset(page) + video.cursor.row[index] * SCREEN_COLUMNS +
                                                    video.cursor.column[index]);
}

int Platform::pageOffset(int page) const { return page * machine::PAGE_CELLS; }

void Platform::setCursorShape(std::uint8_t startLine, std::uint8_t endLine) {
  // Only the low six bits are kept: 0x47 is stored as 0x07.
  machine_.video.cursor.startLine = startLine & CURSOR_LINE_MASK;
  machine_.video.cursor.endLine = endLine & CURSOR_LINE_MASK;
}

void Platform::setCursorPosition(int page, int row, int column) {
  if (page < 0 || page >= machine::DISPLAY_PAGES) return;
  machine::VideoState& video = machine_.video;
  const auto index = static_cast<std::size_t>(page);
  video.cursor.row[index] = static_cast<std::uint8_t>(row);
  video.cursor.column[index] = static_cast<std::uint8_t>(column);
  // A hidden page only has its position saved; selectDisplayPage applies it when the page is
  // shown.
  if (page == video.visiblePage) {
    video.cursorLocation = static_cast<std::uint16_t>(pageOffset(page) + row * SCREEN_COLUMNS + column);
  }
}

void Platform::setAllPaletteRegisters(const std::array<std::uint8_t, machine::PALETTE_REGISTERS + 1>& registers) {
  machine_.video.palette = registers;
}

void Platform::setDacRegister(int index, machine::Rgb6 colour) {
  if (index < 0 || index >= machine::DAC_REGISTERS) return;
  machine_.video.dac[static_cast<std::size_t>(index)] = dacColour(machine_, colour);
}

void Platform::setDacBlock(int first, std::span<const machine::Rgb6> colours) {
  // Range checks are made per register, so a block that overruns is clipped, not refused: with
  // first at -1, colour 0 is dropped and colour 1 goes to register 0.
  for (std::size_t i = 0; i < colours.size(); ++i) setDacRegister(first + static_cast<int>(i), colours[i]);
}

// Returns the stored colours, so a monochrome display gives back greys, not the colours passed in.
// Entries outside the DAC get a default Rgb6, leaving no stale data in the caller's buffer.
void Platform::readDacBlock(int first, std::span<machine::Rgb6> colours) {
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const int index = first + static_cast<int>(i);
    colours[i] = index >= 0 && index < machine::DAC_REGISTERS ? machine_.video.dac[static_cast<std::size_t>(index)]
                                                              : machine::Rgb6{};
  }
}

void Platform::setDefaultPaletteLoading(bool enabled) { machine_.video.defaultPaletteLoading = enabled; }
void Platform::setVideoAddressing(bool enabled) { machine_.video.videoAddressing = enabled; }
void Platform::setScreenRefresh(bool enabled) { machine_.video.screenOn = enabled; }

std::span<const std::uint8_t> Platform::romFont8x16() const { return machine::ROM_FONT_8X16; }

std::span<const AlternateGlyph> Platform::romFontAlternates9x16() const { return machine::ROM_FONT_ALTERNATES_9X16; }

void Platform::loadUserFont(std::span<const std::uint8_t, machine::FONT_BYTES> font, const CharacterTable& characters) {
  // Glyphs and character table are replaced together, because the table describes this font.
  std::copy(font.begin(), font.end(), machine_.video.font.begin());
  machine_.video.fontCharacters = characters;
}

void Platform::setPresetRowScan(std::uint8_t scanLines) {
  machine_.video.presetRowScan = scanLines & PRESET_ROW_SCAN_MASK;
}
// Leaves visiblePage alone, so a later selectDisplayPage replaces this address with the page's
// own.
void Platform::setStartAddress(std::uint16_t cellOffset) { machine_.video.startAddress = cellOffset; }
void Platform::setCursorLocation(std::uint16_t cellOffset) { machine_.video.cursorLocation = cellOffset; }
void Platform::waitVerticalRetrace() {
  // Once the program has ended this returns at once, so it no longer paces a loop.
  if (!programEnded()) host_.waitForRetrace(machine_);
}
void Platform::setMapMask(std::uint8_t planes) { machine_.video.mapMask = planes & MAP_MASK_PLANES; }

void Platform::writeGraphics(std::size_t byteOffset, std::span<const std::uint8_t> bytes) {
  // This test also keeps the unsigned subtraction below from wrapping round to a huge count.
  if (byteOffset >= machine::PLANE_BYTES) return;
  const std::size_t count = std::min(bytes.size(), machine::PLANE_BYTES - byteOffset);
  for (int plane = 0; plane < machine::PLANE_COUNT; ++plane) {
    // Every selected plane gets the same bytes: mask 0x05 writes planes 0 and 2 and leaves 1 and 3
    // as they were.
    if ((machine_.video.mapMask & (1 << plane)) == 0) continue;
    auto& target = machine_.video.planes[static_cast<std::size_t>(plane)];
    std::copy_n(bytes.begin(), count, target.begin() + static_cast<std::ptrdiff_t>(byteOffset));
  }
}

// Gives a live view, not a copy: writing a cell changes the machine's text memory directly.
std::span<ScreenCell, machine::TEXT_MEMORY_CELLS> Platform::textMemory() {
  return std::span<ScreenCell, machine::TEXT_MEMORY_CELLS>(machine_.video.text);
}

}  // namespace korven::platform
