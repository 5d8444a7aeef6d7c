// Whether the picture may have changed since a host last presented it: the
// host keeps a copy of only what its picture is made from (the registers,
// the colours, the rows in view, the planes while the picture shows) and
// compares, so it renders and sends a frame only when something on screen
// is different, however the program changed it.
#pragma once

#include <array>
#include <cstdint>

#include "machine/Machine.h"

namespace korven::hosts {

// What a host's picture shows of text mode. A frame of pixels shows the
// preset row scan, the row it brings in at the bottom and the font's
// glyphs; a screen of character cells shows none of them.
enum class PictureKind { frame, cells };

class VideoChange {
 public:
  explicit VideoChange(PictureKind kind = PictureKind::frame) : kind_(kind) {}

  // True the first time, after `forget`, and whenever the state that makes
  // the picture (or the default palette loading, which decides the colours
  // left for DOS) differs from the state of the last call that said true.
  bool check(const machine::VideoState& video);
  void forget() { known_ = false; }

 private:
  // The rows a frame shows while the preset row scan moves them up.
  static constexpr int MOST_ROWS_IN_VIEW = SCREEN_ROWS + 1;

  struct Registers {
    int mode = 0;
    bool screenOn = false;
    bool defaultPaletteLoading = false;
    std::array<std::uint8_t, machine::PALETTE_REGISTERS + 1> palette{};
    std::array<machine::Rgb6, machine::DAC_REGISTERS> dac{};
    std::uint16_t startAddress = 0;
    std::uint8_t presetRowScan = 0;
    std::uint16_t cursorLocation = 0;
    std::uint8_t cursorStartLine = 0;
    std::uint8_t cursorEndLine = 0;
    CharacterTable fontCharacters;
    friend bool operator==(const Registers&, const Registers&) = default;
  };

  Registers registersShown(const machine::VideoState& video) const;
  int rowsInView(const machine::VideoState& video) const;
  bool sameText(const machine::VideoState& video) const;
  void keepText(const machine::VideoState& video);

  PictureKind kind_;
  bool known_ = false;
  Registers registers_;
  std::array<std::uint8_t, machine::FONT_BYTES> font_{};
  std::array<ScreenCell, MOST_ROWS_IN_VIEW * SCREEN_COLUMNS> cells_{};
  // Written only while the picture shows, and given back after it: a
  // reader on a text page keeps none of it.
  machine::VideoPlanes planes_;
};

}  // namespace korven::hosts
