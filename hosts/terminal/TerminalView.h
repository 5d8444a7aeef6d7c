// What the terminal shows: 80x25 cells of a Unicode character with 24-bit
// foreground and background colours, and the cursor. Composed from the
// machine's video state, compared with what is on the terminal already, and
// sent as the escape sequences that change only the cells that differ.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/Types.h"
#include "hosts/terminal/ColourSupport.h"
#include "hosts/terminal/TerminalSession.h"
#include "hosts/terminal/Xterm256.h"
#include "machine/Machine.h"

namespace korven::hosts {

constexpr int VIEW_CELLS = SCREEN_COLUMNS * SCREEN_ROWS;
constexpr char32_t UPPER_HALF_BLOCK = U'\u2580';
// Without colours, a grey level is a glyph, from the darkest to the lightest.
constexpr std::u32string_view GREY_SHADES = U" .:-=+*#%@";

// How a cell shows where there are no colours: light and dark by reverse
// video, and what stands out from the cells around it by reverse video, or
// by bold and underline when the cell is reversed already.
enum class NoColourStyle : std::uint8_t {
  plain,
  reversed,
  bold,            // a foreground that stands out
  reversedBold,    // the same on a reversed cell
  reversedMarked,  // a background that stands out on a reversed cell: bold and underlined
};

struct TerminalCell {
  char32_t character = U' ';
  Rgb8 foreground;
  Rgb8 background;
  NoColourStyle style = NoColourStyle::plain;
  // Fills the cell up: with no padding, cells are equal exactly when their
  // bytes are, and rows of them compare as memory.
  std::uint8_t unused = 0;
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};
static_assert(std::has_unique_object_representations_v<TerminalCell>);

struct TerminalView {
  std::array<TerminalCell, VIEW_CELLS> cells{};
  bool cursorShown = false;
  bool cursorBlock = false;  // the cursor fills most of the cell (else an underline)
  int cursorRow = 0;
  int cursorColumn = 0;
  friend bool operator==(const TerminalView&, const TerminalView&) = default;
};

// The character shown for each of the 256 codes of the screen font.
using CodeTable = std::array<char32_t, machine::GLYPH_COUNT>;

// Text mode: the 25 rows from the CRTC start address, colours through the
// attribute palette and the DAC, the cursor where the CRTC puts it. The
// preset row scan cannot move a terminal's rows by scan lines and is left
// out. A screen switched off is black. Without colours (`support` none)
// each cell's style sets it against the commonest colours of its kind
// (light on dark, or dark on light): a selection bar, a found word, a note
// marker stand out; with colours every cell is plain.
void composeTextView(const machine::VideoState& video, const CodeTable& codes, TerminalView& view,
                     ColourSupport support);

// Mode 12h: the picture in its own shape, centred between black columns, on cells twice as high as wide: with colours
// as grey squares two to a cell (the upper half block in the upper grey on the lower grey), without them as one of
// GREY_SHADES a cell.
enum class PictureCells { halfBlocks, shades };
void composeGraphicsView(const machine::VideoState& video, TerminalView& view,
                         PictureCells cells = PictureCells::halfBlocks);

// What DOS leaves on its screen when a program ends: the text screen with
// the cursor below the program's last output, where the prompt follows.
struct ScreenLeftToShell {
  bool text = false;  // a text screen in view (a graphics screen leaves nothing)
  int cursorRow = 0;  // where the cursor stands, shown or hidden
  int cursorColumn = 0;
  // Ordinary DOS text, attribute 07h: the terminal's own colours play it.
  Rgb8 dosForeground;
  Rgb8 dosBackground;
};

ScreenLeftToShell screenLeftToShell(const machine::VideoState& video);

// The rows of `view` above the cursor, and its row up to the cursor, as
// lines for the terminal's ordinary screen, so that the shell's prompt
// follows them as it follows a DOS program. Cells in the DOS text colours
// take the terminal's own; blanks on the DOS background at a line's end are
// left out.
void appendScreenLines(const TerminalView& view, const ScreenLeftToShell& screen, ColourSupport colours,
                       std::string& out);

// Where the view's top left cell stands on the terminal, 0-based.
struct ViewOrigin {
  int row = 0;
  int column = 0;
};

// The view in the middle of a terminal of `size` (at the top left of one too
// small for it).
ViewOrigin centredOrigin(TerminalSize size);

// Appends the escape sequences that turn the terminal from `shown` into
// `next`, the view standing at `origin`; every cell after a clear when
// `shown` is null. Appends nothing when they are equal.
void appendViewChanges(const TerminalView* shown, const TerminalView& next, ColourSupport colours, ViewOrigin origin,
                       std::string& out);

}  // namespace korven::hosts
