// The emulated PC the reader runs on: VGA state, keyboard buffer, mouse
// driver, speaker and printer ports. Plain data plus small helpers; the BIOS
// and DOS semantics live in ui/platform/, presentation lives in the hosts.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "common/CharacterTable.h"
#include "common/Types.h"
#include "machine/VideoPlanes.h"

namespace korven::machine {

constexpr int DISPLAY_PAGES = 8;
// Mode 3 pages are 4 KiB apart; page 0's rows run on through the memory of
// pages 1 to 6 (continuous scrolling uses rows up to 178).
constexpr int PAGE_CELLS = 2048;
constexpr int TEXT_MEMORY_CELLS = DISPLAY_PAGES * PAGE_CELLS;
constexpr int LAST_SCROLL_ROW = 178;

constexpr int GLYPH_COUNT = 256;
constexpr int GLYPH_ROWS = 16;
constexpr int FONT_BYTES = GLYPH_COUNT * GLYPH_ROWS;

constexpr int DAC_REGISTERS = 256;
constexpr int PALETTE_REGISTERS = 16;
constexpr int BORDER_REGISTER = 16;

constexpr int MODE_TEXT = 0x03;
constexpr int MODE_GRAPHICS = 0x12;

// Cursor start line bit that hides the cursor.
constexpr std::uint8_t CURSOR_OFF_BIT = 0x20;

struct Rgb6 {
  std::uint8_t red = 0, green = 0, blue = 0;  // 6-bit intensities, 0 to 63
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

struct CursorState {
  std::uint8_t startLine = 0x06;
  std::uint8_t endLine = 0x07;
  std::array<std::uint8_t, DISPLAY_PAGES> row{};
  std::array<std::uint8_t, DISPLAY_PAGES> column{};
  bool visible() const { return (startLine & CURSOR_OFF_BIT) == 0; }
};

struct VideoState {
  int mode = MODE_TEXT;
  int visiblePage = 0;
  std::array<ScreenCell, TEXT_MEMORY_CELLS> text{};
  VideoPlanes planes;
  std::uint8_t mapMask = 0x0F;
  bool screenOn = true;
  bool defaultPaletteLoading = true;
  bool videoAddressing = true;
  // 16 attribute palette registers and the border (overscan) register.
  std::array<std::uint8_t, PALETTE_REGISTERS + 1> palette{};
  std::array<Rgb6, DAC_REGISTERS> dac{};
  std::array<std::uint8_t, FONT_BYTES> font{};
  // What each glyph of the font stands for, for the hosts that show the
  // screen as text and type characters into it: code page 437 for the ROM
  // font, the book's characters for its font, told with the font.
  CharacterTable fontCharacters;
  CursorState cursor;
  // CRTC registers: start address in cells, preset row scan in scan lines.
  std::uint16_t startAddress = 0;
  std::uint8_t presetRowScan = 0;
  std::uint16_t cursorLocation = 0;
};

// The BIOS keyboard buffer: it holds 15 keys, and a key typed into a full
// buffer is lost. Keys are taken from the front in the order typed.
constexpr std::size_t KEYBOARD_BUFFER_KEYS = 15;

class KeyboardBuffer {
 public:
  // False when the buffer was full and the key is lost.
  bool push_back(Key key) {
    if (count_ == keys_.size()) return false;
    keys_[count_++] = key;
    return true;
  }
  // The oldest key; only while not empty.
  const Key& front() const { return keys_[0]; }
  void pop_front() {
    if (count_ == 0) return;
    std::copy(keys_.begin() + 1, keys_.begin() + static_cast<std::ptrdiff_t>(count_), keys_.begin());
    --count_;
  }
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  void clear() { count_ = 0; }
  const Key* begin() const { return keys_.data(); }
  const Key* end() const { return keys_.data() + count_; }

 private:
  std::array<Key, KEYBOARD_BUFFER_KEYS> keys_{};
  std::size_t count_ = 0;
};

struct MouseDriver {
  bool present = true;
  std::uint16_t eventMask = 0;
  // Called with (event bits, button state) as the driver reports them.
  std::function<void(std::uint16_t, std::uint16_t)> handler;
};

struct Machine {
  VideoState video;
  KeyboardBuffer keyboard;
  MouseDriver mouse;
  bool monochromeDisplay = false;  // a VGA with an analog monochrome monitor
  std::uint32_t beepCount = 0;
};

}  // namespace korven::machine
