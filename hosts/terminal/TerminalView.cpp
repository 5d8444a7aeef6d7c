#include "hosts/terminal/TerminalView.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/Utf8.h"
#include "machine/Renderer.h"

namespace korven::hosts {
namespace {

constexpr std::uint8_t DAC_INDEX_MASK = 0x3F;
constexpr std::uint8_t FOREGROUND_BITS = 0x0F;
constexpr int BACKGROUND_SHIFT = 4;
constexpr int HALF_ROWS = SCREEN_ROWS * 2;
// Luminance weights in thousandths.
constexpr int RED_LUMA = 299, GREEN_LUMA = 587, BLUE_LUMA = 114, LUMA_SCALE = 1000;
constexpr char32_t FIRST_PRINTABLE = 0x20;
constexpr char32_t DELETE = 0x7F;
constexpr char32_t LAST_C1_CONTROL = 0x9F;
constexpr int DOS_TEXT_COLOUR = 7;
constexpr int DOS_BACKGROUND_COLOUR = 0;
constexpr int GREY_LEVELS = 256;
constexpr int REVERSED_KINDS = 2;  // light on dark, dark on light
constexpr int ATTRIBUTE_VALUES = 256;
// SGR parameters that give the foreground or the background in 24 bits or
// by xterm's 256.
constexpr int SGR_LAYER_FOREGROUND = 38, SGR_LAYER_BACKGROUND = 48;
// SGR parameters of the 16 colours: the first of the dark and of the bright
// eight, in front and behind.
constexpr int SGR_FOREGROUND = 30, SGR_BACKGROUND = 40, SGR_BRIGHT_FOREGROUND = 90, SGR_BRIGHT_BACKGROUND = 100;

// Control characters would act on the terminal instead of showing.
char32_t printable(char32_t character) {
  if (character < FIRST_PRINTABLE || (character >= DELETE && character <= LAST_C1_CONTROL)) return U' ';
  return character;
}

// The weights add up to 1000, so the result stays within 0 to 255: pure red gives 299 * 255 / 1000
// = 76.
int luminance(Rgb8 colour) {
  return (RED_LUMA * colour.red + GREEN_LUMA * colour.green + BLUE_LUMA * colour.blue) / LUMA_SCALE;
}

void appendNumber(std::string& out, int value) {
  // Enough for a sign and the ten digits of a 32-bit int, so the conversion cannot run out of
  // room.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void appendCursorMove(std::string& out, ViewOrigin origin, int row, int column) {
  out += "\x1b[";
  appendNumber(out, origin.row + row + 1);
  out += ';';
  appendNumber(out, origin.column + column + 1);
  out += 'H';
}

void appendRgb(std::string& out, Rgb8 colour) {
  appendNumber(out, colour.red);
  out += ';';
  appendNumber(out, colour.green);
  out += ';';
  appendNumber(out, colour.blue);
}

// One half of the colours in 24 bits or xterm's 256: `layer` is 38 for the
// foreground, 48 for the background.
void appendLayerColour(std::string& out, int layer, Rgb8 colour, ColourSupport colours) {
  out += "\x1b[";
  appendNumber(out, layer);
  if (colours == ColourSupport::trueColour) {
    out += ";2;";
    appendRgb(out, colour);
  } else {
    out += ";5;";
    appendNumber(out, nearestXtermColour(colour));
  }
  out += 'm';
}

void appendColours(std::string& out, const TerminalCell& cell, ColourSupport colours) {
  switch (colours) {
    case ColourSupport::trueColour:
      out += "\x1b[38;2;";
      appendRgb(out, cell.foreground);
      out += ";48;2;";
      appendRgb(out, cell.background);
      out += 'm';
      return;
    case ColourSupport::palette16: {
      // Reset first: a bright colour is bold on some terminals (the Linux
      // console), which a dark one would not undo.
      const int foreground = nearestAnsiColour(cell.foreground);
      const int background = nearestAnsiColour(cell.background);
      out += "\x1b[0;";
      appendNumber(out, foreground < ANSI_BRIGHT_FIRST ? SGR_FOREGROUND + foreground
                                                       : SGR_BRIGHT_FOREGROUND + foreground - ANSI_BRIGHT_FIRST);
      out += ';';
      appendNumber(out, background < ANSI_BRIGHT_FIRST ? SGR_BACKGROUND + background
                                                       : SGR_BRIGHT_BACKGROUND + background - ANSI_BRIGHT_FIRST);
      out += 'm';
      return;
    }
    case ColourSupport::palette256:
      out += "\x1b[38;5;";
      appendNumber(out, nearestXtermColour(cell.foreground));
      out += ";48;5;";
      appendNumber(out, nearestXtermColour(cell.background));
      out += 'm';
      return;
    case ColourSupport::none:
      switch (cell.style) {
        case NoColourStyle::plain:
          out += "\x1b[0m";
          return;
        case NoColourStyle::reversed:
          out += "\x1b[0;7m";
          return;
        case NoColourStyle::bold:
          out += "\x1b[0;1m";
          return;
        case NoColourStyle::reversedBold:
          out += "\x1b[0;1;7m";
          return;
        case NoColourStyle::reversedMarked:
          out += "\x1b[0;1;4;7m";
          return;
      }
      return;
  }
}

bool sameCells(const TerminalCell* a, const TerminalCell* b, std::size_t count) {
  return std::memcmp(a, b, count * sizeof(TerminalCell)) == 0;
}

// A blank shows its background alone.
bool isBlank(const TerminalCell& cell) { return cell.character == U' '; }

// Whether the terminal shows `a` and `b` alike: with colours, two blanks on
// one background are the same whatever their foreground.
bool showAlike(const TerminalCell& a, const TerminalCell& b, ColourSupport colours) {
  if (a == b) return true;
  return colours != ColourSupport::none && isBlank(a) && isBlank(b) && a.background == b.background;
}

bool viewsShowAlike(const TerminalView& a, const TerminalView& b, ColourSupport colours) {
  if (a.cursorShown != b.cursorShown || a.cursorBlock != b.cursorBlock || a.cursorRow != b.cursorRow ||
      a.cursorColumn != b.cursorColumn)
    return false;
  return sameCells(a.cells.data(), b.cells.data(), a.cells.size()) ||
         std::equal(a.cells.begin(), a.cells.end(), b.cells.begin(),
                    [colours](const TerminalCell& x, const TerminalCell& y) { return showAlike(x, y, colours); });
}

// The colours the terminal writes with, as the view changes have set them.
struct Pen {
  bool known = false;
  TerminalCell colours;
};

// Sets the pen for `cell`, sending only what it lacks: nothing for a blank
// on the background it has, one half of the colours where the other is
// right already.
void appendPenFor(std::string& out, Pen& pen, const TerminalCell& cell, ColourSupport colours) {
  if (pen.known && colours == ColourSupport::none && pen.colours.style == cell.style) return;
  const bool sameForeground = pen.known && (pen.colours.foreground == cell.foreground || isBlank(cell));
  const bool sameBackground = pen.known && pen.colours.background == cell.background;
  const bool halves = colours == ColourSupport::trueColour || colours == ColourSupport::palette256;
  if (colours != ColourSupport::none && sameForeground && sameBackground) return;
  if (halves && sameForeground) {
    appendLayerColour(out, SGR_LAYER_BACKGROUND, cell.background, colours);
    pen.colours.background = cell.background;
    return;
  }
  if (halves && sameBackground) {
    appendLayerColour(out, SGR_LAYER_FOREGROUND, cell.foreground, colours);
    pen.colours.foreground = cell.foreground;
    return;
  }
  appendColours(out, cell, colours);
  pen = {true, cell};
}

// Without colours only the style is sent, so cells whose RGB values differ can still share one
// sequence.
bool sameColours(const TerminalCell& a, const TerminalCell& b, ColourSupport colours) {
  if (colours == ColourSupport::none) return a.style == b.style;
  return a.foreground == b.foreground && a.background == b.background;
}

// Without colours, a cell lighter behind than in front is reversed, so the
// page keeps its light and dark.
bool lightBehind(const TerminalCell& cell) { return luminance(cell.background) > luminance(cell.foreground); }

struct ColourPair {
  Rgb8 foreground;
  Rgb8 background;
};

// Each cell against the commonest colours of its kind on the screen.
void setNoColourStyles(std::array<TerminalCell, VIEW_CELLS>& cells,
                       const std::array<std::uint8_t, VIEW_CELLS>& attributes) {
  // Cells with the same attribute have the same colours on one screen, so one example cell stands
  // for all of them.
  std::array<int, ATTRIBUTE_VALUES> uses{};
  std::array<const TerminalCell*, ATTRIBUTE_VALUES> example{};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    ++uses[attributes[i]];
    example[attributes[i]] = &cells[i];
  }
  std::array<ColourPair, REVERSED_KINDS> usual{};
  std::array<int, REVERSED_KINDS> mostUses{};
  for (int attribute = 0; attribute < ATTRIBUTE_VALUES; ++attribute) {
    const TerminalCell* cell = example[static_cast<std::size_t>(attribute)];
    if (cell == nullptr) continue;
    const std::size_t kind = lightBehind(*cell) ? 1 : 0;
    // Strictly more, so of two equally common attributes the lower one is kept.
    if (uses[static_cast<std::size_t>(attribute)] > mostUses[kind]) {
      mostUses[kind] = uses[static_cast<std::size_t>(attribute)];
      usual[kind] = {cell->foreground, cell->background};
    }
  }
  for (TerminalCell& cell : cells) {
    const bool reversed = lightBehind(cell);
    const ColourPair& around = usual[reversed ? 1 : 0];
    // With the standard VGA colours and a page mostly in 0x07, a 0x0F cell differs only in front
    // and becomes bold, while 0x1F has another background and becomes reversed. A 0x70 cell is
    // lighter behind, so it is measured against the commonest reversed pair instead; if that is
    // its own, it is simply reversed.
    if (!(cell.background == around.background)) {
      cell.style = reversed ? NoColourStyle::reversedMarked : NoColourStyle::reversed;
    } else if (!(cell.foreground == around.foreground)) {
      cell.style = reversed ? NoColourStyle::reversedBold : NoColourStyle::bold;
    } else {
      cell.style = reversed ? NoColourStyle::reversed : NoColourStyle::plain;
    }
  }
}

// The cursor's distance from the first cell in view, going round the end of text memory. Adding
// the memory size keeps the remainder from being negative: start 100 and cursor 90 give the memory
// size less 10.
int cursorOffset(const machine::VideoState& video) {
  return (video.cursorLocation - video.startAddress + machine::TEXT_MEMORY_CELLS) % machine::TEXT_MEMORY_CELLS;
}

Rgb8 paletteColour(const machine::VideoState& video, int index) {
  return rgbOfDac(video.dac[video.palette[static_cast<std::size_t>(index)] & DAC_INDEX_MASK]);
}

// Beyond Unicode: a cell that no view holds, so that it is always sent.
constexpr TerminalCell NEVER_SHOWN{0x110000, {}, {}};

// How many rows higher `next` shows the rows of `shown` below its top, when
// scrolling them there and sending the rows that come in is less to send
// than the cells that differ; 0 otherwise.
int rowsMovedUp(const TerminalView& shown, const TerminalView& next) {
  for (int rows = 1; rows < SCREEN_ROWS; ++rows) {
    const auto moved = static_cast<std::size_t>(rows * SCREEN_COLUMNS);
    if (!sameCells(shown.cells.data() + moved, next.cells.data(), next.cells.size() - moved)) continue;
    // The fewest rows that moved; the cells that differ are counted only
    // for them, and only until there are more than those rows hold.
    int differing = 0;
    for (std::size_t cell = 0; cell < shown.cells.size(); ++cell) {
      if (shown.cells[cell] != next.cells[cell] && ++differing > rows * SCREEN_COLUMNS) return rows;
    }
    return 0;
  }
  return 0;
}

}  // namespace

ScreenLeftToShell screenLeftToShell(const machine::VideoState& video) {
  ScreenLeftToShell screen;
  screen.text = video.mode == machine::MODE_TEXT && video.screenOn;
  // A cursor beyond the rows in view leaves every row above it.
  const int offset = std::min(cursorOffset(video), VIEW_CELLS);
  // The capped offset of 2000 becomes row 25, column 0, one below the view; `appendScreenLines`
  // then writes rows 0 to 24 in full.
  screen.cursorRow = offset / SCREEN_COLUMNS;
  screen.cursorColumn = offset % SCREEN_COLUMNS;
  screen.dosForeground = paletteColour(video, DOS_TEXT_COLOUR);
  screen.dosBackground = paletteColour(video, DOS_BACKGROUND_COLOUR);
  return screen;
}

void appendScreenLines(const TerminalView& view, const ScreenLeftToShell& screen, ColourSupport colours,
                       std::string& out) {
  if (!screen.text) return;
  // The cursor's own row counts only if something stands left of the cursor: at row 5, column 0
  // the last row written is 4, and at row 0, column 0 nothing is written.
  const int lastRow = screen.cursorColumn > 0 ? screen.cursorRow : screen.cursorRow - 1;
  for (int row = 0; row <= lastRow; ++row) {
    const auto first = view.cells.begin() + row * SCREEN_COLUMNS;
    auto end = first + (row == screen.cursorRow ? screen.cursorColumn : SCREEN_COLUMNS);
    while (end != first && (end - 1)->character == U' ' && (end - 1)->background == screen.dosBackground) --end;
    bool dosColours = true;
    const TerminalCell* lastColours = nullptr;
    for (auto cell = first; cell != end; ++cell) {
      if (cell->foreground == screen.dosForeground && cell->background == screen.dosBackground) {
        if (!dosColours) out += "\x1b[0m";
        dosColours = true;
      } else if (dosColours || !sameColours(*lastColours, *cell, colours)) {
        // `dosColours` is still true at the first cell, so `lastColours` is not read while null.
        // After a reset it is true again, which forces a new sequence even for the colours used
        // before.
        appendColours(out, *cell, colours);
        dosColours = false;
      }
      lastColours = &*cell;
      appendUtf8(out, cell->character);
    }
    if (!dosColours) out += "\x1b[0m";
    // Colours are reset before the line ends, so they do not run on into the next line or the
    // prompt. The CR is needed because the host hands these lines to a terminal that is still raw.
    out += "\r\n";
  }
}

void composeTextView(const machine::VideoState& video, const CodeTable& codes, TerminalView& view,
                     ColourSupport support) {
  if (!video.screenOn) {
    view = TerminalView{};
    return;
  }
  std::array<Rgb8, machine::PALETTE_REGISTERS> colours{};
  for (std::size_t index = 0; index < colours.size(); ++index)
    colours[index] = paletteColour(video, static_cast<int>(index));
  CodeTable shownCharacters{};
  std::transform(codes.begin(), codes.end(), shownCharacters.begin(), printable);
  std::array<std::uint8_t, VIEW_CELLS> attributes{};
  // The rows run on from the start address and wrap at the end of the memory.
  const int start = video.startAddress % machine::TEXT_MEMORY_CELLS;
  const int firstCells = std::min(VIEW_CELLS, machine::TEXT_MEMORY_CELLS - start);
  for (int offset = 0; offset < VIEW_CELLS; ++offset) {
    const int address = offset < firstCells ? start + offset : offset - firstCells;
    const ScreenCell cell = video.text[static_cast<std::size_t>(address)];
    const std::uint8_t attribute = cellAttribute(cell);
    attributes[static_cast<std::size_t>(offset)] = attribute;
    TerminalCell& shown = view.cells[static_cast<std::size_t>(offset)];
    shown.character = shownCharacters[cellCharacter(cell)];
    shown.foreground = colours[attribute & FOREGROUND_BITS];
    shown.background = colours[attribute >> BACKGROUND_SHIFT];
    shown.style = NoColourStyle::plain;
  }
  if (support == ColourSupport::none) setNoColourStyles(view.cells, attributes);
  const machine::CursorState& cursor = video.cursor;
  const int offset = cursorOffset(video);
  view.cursorShown = cursor.visible() && cursor.startLine <= cursor.endLine && offset < VIEW_CELLS;
  view.cursorBlock = view.cursorShown && cursor.endLine - cursor.startLine + 1 > machine::GLYPH_ROWS / 2;
  view.cursorRow = view.cursorShown ? offset / SCREEN_COLUMNS : 0;
  view.cursorColumn = view.cursorShown ? offset % SCREEN_COLUMNS : 0;
}

void composeGraphicsView(const machine::VideoState& video, TerminalView& view, PictureCells cells) {
  view = TerminalView{};
  constexpr int width = machine::GRAPHICS_WIDTH, height = machine::GRAPHICS_HEIGHT;
  // The picture is read from the planes a pixel at a time, through the grey
  // of each of the 16 colours: no frame of it is made.
  std::array<int, machine::PALETTE_REGISTERS> greyOf{};
  for (std::size_t index = 0; index < greyOf.size(); ++index)
    greyOf[index] = luminance(paletteColour(video, static_cast<int>(index)));
  // Half cells are square: the picture's shape gives its width in them.
  const int columns = std::min(SCREEN_COLUMNS, (HALF_ROWS * width + height / 2) / height);
  const int firstColumn = (SCREEN_COLUMNS - columns) / 2;
  for (int half = 0; half < HALF_ROWS; ++half) {
    const int top = half * height / HALF_ROWS;
    const int bottom = (half + 1) * height / HALF_ROWS;
    for (int column = 0; column < columns; ++column) {
      const int left = column * width / columns;
      const int right = (column + 1) * width / columns;
      long sum = 0;
      for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) sum += greyOf[machine::graphicsPixel(video, x, y)];
      }
      const int pixels = (bottom - top) * (right - left);
      const auto grey = static_cast<std::uint8_t>(pixels > 0 ? sum / pixels : 0);
      TerminalCell& cell = view.cells[static_cast<std::size_t>(half / 2 * SCREEN_COLUMNS + firstColumn + column)];
      cell.character = UPPER_HALF_BLOCK;
      (half % 2 == 0 ? cell.foreground : cell.background) = {grey, grey, grey};
    }
  }
  if (cells == PictureCells::halfBlocks) return;
  for (int column = firstColumn; column < firstColumn + columns; ++column) {
    for (int row = 0; row < SCREEN_ROWS; ++row) {
      TerminalCell& cell = view.cells[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)];
      const int grey = (cell.foreground.red + cell.background.red) / 2;
      cell.character = GREY_SHADES[static_cast<std::size_t>(grey * static_cast<int>(GREY_SHADES.size()) / GREY_LEVELS)];
      cell.foreground = cell.background = {};
    }
  }
}

ViewOrigin centredOrigin(TerminalSize size) {
  return {std::max(0, (size.rows - SCREEN_ROWS) / 2), std::max(0, (size.columns - SCREEN_COLUMNS) / 2)};
}

void appendViewChanges(const TerminalView* shown, const TerminalView& next, ColourSupport colours, ViewOrigin origin,
                       std::string& out) {
  if (shown != nullptr && viewsShowAlike(*shown, next, colours)) return;
  // Synchronized output (ignored where unknown): the terminal shows the
  // whole change at once.
  out += "\x1b[?2026h\x1b[?25l";
  if (shown == nullptr) out += "\x1b[0m\x1b[2J";
  // Rows that moved up (the continuous scroll) are scrolled on the
  // terminal: only the rows that came in below are sent.
  const int rows = shown != nullptr ? rowsMovedUp(*shown, next) : 0;
  if (rows > 0) {
    // In the terminal's own colours: a wider terminal's columns beyond the
    // view stay as they were.
    out += "\x1b[0m\x1b[";
    appendNumber(out, origin.row + 1);
    out += ';';
    appendNumber(out, origin.row + SCREEN_ROWS);
    out += "r\x1b[";
    appendNumber(out, rows);
    out += "S\x1b[r";
  }
  // What the terminal shows at each cell once the rows have moved up; the
  // rows that came in below hold nothing yet.
  const int movedCells = rows * SCREEN_COLUMNS;
  const auto shownAt = [&](int offset) -> const TerminalCell& {
    return offset + movedCells < VIEW_CELLS ? shown->cells[static_cast<std::size_t>(offset + movedCells)] : NEVER_SHOWN;
  };
  // A row the terminal has already, byte for byte, is passed at once.
  const auto rowShownAlready = [&](int first) {
    return shown != nullptr && first + movedCells + SCREEN_COLUMNS <= VIEW_CELLS &&
           sameCells(&shown->cells[static_cast<std::size_t>(first + movedCells)],
                     &next.cells[static_cast<std::size_t>(first)], SCREEN_COLUMNS);
  };
  int atRow = -1, atColumn = -1;
  Pen pen;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    if (rowShownAlready(row * SCREEN_COLUMNS)) continue;
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      const int offset = row * SCREEN_COLUMNS + column;
      const TerminalCell& cell = next.cells[static_cast<std::size_t>(offset)];
      if (shown != nullptr && showAlike(shownAt(offset), cell, colours)) continue;
      if (row != atRow || column != atColumn) appendCursorMove(out, origin, row, column);
      appendPenFor(out, pen, cell, colours);
      appendUtf8(out, cell.character);
      atRow = row;
      atColumn = column + 1;
    }
  }
  if (next.cursorShown) {
    appendCursorMove(out, origin, next.cursorRow, next.cursorColumn);
    // The VGA cursor blinks: a blinking block or underline.
    if (shown == nullptr || !shown->cursorShown || shown->cursorBlock != next.cursorBlock) {
      out += next.cursorBlock ? "\x1b[1 q" : "\x1b[3 q";
    }
    out += "\x1b[?25h";
  }
  out += "\x1b[?2026l";
}

}  // namespace korven::hosts
