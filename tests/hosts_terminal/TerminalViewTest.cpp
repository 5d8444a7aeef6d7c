// The terminal's picture of the machine's screen and the bytes that bring
// the terminal up to date.
#include <gtest/gtest.h>

#include <string>

#include "hosts/ScreenCharacters.h"
#include "hosts/terminal/TerminalView.h"
#include "machine/VideoModes.h"

namespace korven::hosts {
namespace {

class TerminalViewTest : public ::testing::Test {
 protected:
  // The cursor starts switched off so that tests about cells get no cursor sequences in their
  // output. A test that wants a cursor overwrites startLine, which clears the bit again.
  TerminalViewTest() {
    machine::setVideoMode(machine_, machine::MODE_TEXT);
    machine_.video.cursor.startLine |= machine::CURSOR_OFF_BIT;
  }

  TerminalView compose() {
    TerminalView view;
    composeTextView(machine_.video, codePage437Characters(), view, ColourSupport::none);
    return view;
  }
  void put(int row, int column, std::uint8_t code, std::uint8_t attribute) {
    machine_.video.text[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)] = makeCell(code, attribute);
  }
  std::string changes(const TerminalView* shown, const TerminalView& next, ColourSupport colours,
                      ViewOrigin origin = {}) {
    std::string out;
    appendViewChanges(shown, next, colours, origin, out);
    return out;
  }

  machine::Machine machine_;
};

// The low four bits of an attribute choose the foreground and the high bits the background: 0x1E
// is colour 14 on colour 1. Row 24, column 79 is cell 24 * 80 + 79 = 1999, the last of the view.
TEST_F(TerminalViewTest, CellsShowCodePage437AndTheDacColours) {
  put(0, 0, 0xC9, 0x1E);  // ╔ yellow on blue
  put(0, 1, 0x03, 0x4F);  // ♥ white on red
  put(24, 79, 'z', 0x07);
  const TerminalView view = compose();
  EXPECT_EQ(view.cells[0].character, U'\u2554');
  EXPECT_EQ(view.cells[0].foreground, (Rgb8{255, 255, 85}));
  EXPECT_EQ(view.cells[0].background, (Rgb8{0, 0, 170}));
  EXPECT_EQ(view.cells[1].character, U'\u2665');
  EXPECT_EQ(view.cells[1].background, (Rgb8{170, 0, 0}));
  EXPECT_EQ(view.cells[VIEW_CELLS - 1].character, U'z');
}

// A colour takes two lookups, attribute to palette entry to DAC entry. Attribute 0x79 has
// background 7, which the palette sends to DAC entry 30. DAC levels run from 0 to 63 and are
// scaled to 0 to 255, so 32 becomes 130, 10 becomes 40, 20 becomes 81 and 30 becomes 121.
TEST_F(TerminalViewTest, ColoursFollowThePaletteAndDacChanges) {
  put(0, 0, 'A', 0x79);
  machine_.video.palette[9] = 9;
  machine_.video.dac[9] = {63, 32, 0};
  machine_.video.palette[7] = 30;
  machine_.video.dac[30] = {10, 20, 30};
  const TerminalView view = compose();
  EXPECT_EQ(view.cells[0].foreground, (Rgb8{255, 130, 0}));
  EXPECT_EQ(view.cells[0].background, (Rgb8{40, 81, 121}));
}

TEST_F(TerminalViewTest, RowsStartAtTheCrtcStartAddress) {
  put(3, 0, 'S', 0x07);
  machine_.video.startAddress = 3 * SCREEN_COLUMNS;
  EXPECT_EQ(compose().cells[0].character, U'S');
  // Past the end of the text memory the rows go on from its start.
  put(0, 0, 'W', 0x07);
  machine_.video.startAddress = machine::TEXT_MEMORY_CELLS - 1;
  EXPECT_EQ(compose().cells[1].character, U'W');
  machine_.video.startAddress = machine::TEXT_MEMORY_CELLS + 3 * SCREEN_COLUMNS;
  EXPECT_EQ(compose().cells[0].character, U'S');
}

TEST_F(TerminalViewTest, ControlCodesNeverReachTheTerminalRaw) {
  CodeTable codes = codePage437Characters();
  codes[0] = 0;
  codes[1] = 0x1B;
  codes[2] = 0x85;
  put(0, 0, 0, 0x07);
  put(0, 1, 1, 0x07);
  put(0, 2, 2, 0x07);
  TerminalView view;
  composeTextView(machine_.video, codes, view, ColourSupport::none);
  for (int column = 0; column < 3; ++column) EXPECT_EQ(view.cells[static_cast<std::size_t>(column)].character, U' ');
}

// Location 2 * 80 + 7 = 167 splits into row 2, column 7, both counted from zero. Location 2400 is
// past the 2000 cells on view, so the cursor is hidden although its off bit is clear.
TEST_F(TerminalViewTest, CursorShownWhereTheCrtcPutsItAndHiddenByBit5) {
  machine_.video.cursorLocation = 2 * SCREEN_COLUMNS + 7;
  machine_.video.cursor.startLine = 0x0D;
  machine_.video.cursor.endLine = 0x0E;
  TerminalView view = compose();
  EXPECT_TRUE(view.cursorShown);
  EXPECT_EQ(view.cursorRow, 2);
  EXPECT_EQ(view.cursorColumn, 7);
  machine_.video.cursor.startLine = 0x20;
  EXPECT_FALSE(compose().cursorShown);
  machine_.video.cursor.startLine = 0x0D;
  machine_.video.cursorLocation = 30 * SCREEN_COLUMNS;
  EXPECT_FALSE(compose().cursorShown) << "a cursor below the rows on view";
}

TEST_F(TerminalViewTest, ScreenSwitchedOffIsBlack) {
  put(0, 0, 'A', 0x4F);
  machine_.video.screenOn = false;
  const TerminalView view = compose();
  EXPECT_EQ(view.cells[0], TerminalCell{});
  EXPECT_FALSE(view.cursorShown);
}

TEST_F(TerminalViewTest, OnlyTheChangedCellIsSent) {
  const TerminalView before = compose();
  put(10, 20, 'Q', 0x1E);
  const TerminalView after = compose();
  EXPECT_EQ(changes(&before, before, ColourSupport::trueColour), "");
  EXPECT_EQ(changes(&before, after, ColourSupport::trueColour),
            "\x1b[?2026h\x1b[?25l"
            "\x1b[11;21H\x1b[38;2;255;255;85;48;2;0;0;170mQ"
            "\x1b[?2026l");
  EXPECT_EQ(changes(&before, after, ColourSupport::palette256),
            "\x1b[?2026h\x1b[?25l\x1b[11;21H\x1b[38;5;227;48;5;19mQ\x1b[?2026l");
  // Bright yellow is bright ANSI yellow, blue ANSI blue; reset first, so
  // that no bold of an earlier bright colour stays.
  EXPECT_EQ(changes(&before, after, ColourSupport::palette16),
            "\x1b[?2026h\x1b[?25l\x1b[11;21H\x1b[0;93;44mQ\x1b[?2026l");
}

// A blank shows only its background: blanks whose foreground alone changed
// are left as they are, and a colour is sent only in the half that changes.
TEST_F(TerminalViewTest, ColoursAreSentOnlyWhereTheyShow) {
  put(0, 0, ' ', 0x07);
  const TerminalView before = compose();
  put(0, 0, ' ', 0x0E);  // another foreground on the blank
  put(0, 1, 'a', 0x0E);  // yellow on black
  put(0, 2, ' ', 0x47);  // a blank on red
  put(0, 3, 'b', 0x4E);  // yellow on red
  put(0, 4, 'c', 0x4F);  // white on red
  const TerminalView after = compose();
  EXPECT_EQ(changes(&before, after, ColourSupport::palette256),
            "\x1b[?2026h\x1b[?25l\x1b[1;2H\x1b[38;5;227;48;5;16ma\x1b[48;5;124m b\x1b[38;5;231mc"
            "\x1b[?2026l");
  EXPECT_EQ(changes(&before, after, ColourSupport::trueColour).find("48;2;0;0;0m "), std::string::npos);
  // Sixteen colours reset first; without colours a blank's style shows.
  EXPECT_NE(changes(&before, after, ColourSupport::palette16).find("\x1b[0;37;41m \x1b[0;93;41mb"), std::string::npos);
  TerminalView reversed = after;
  reversed.cells[0].style = NoColourStyle::reversed;
  EXPECT_NE(changes(&after, reversed, ColourSupport::none), "");
}

TEST_F(TerminalViewTest, SixteenColoursAreTheVgasOwnInAnsiOrder) {
  put(0, 0, 'a', 0x07);  // light grey on black
  put(0, 1, 'b', 0x4E);  // yellow on red
  put(0, 2, 'c', 0x6F);  // white on brown
  put(0, 3, 'd', 0x18);  // dark grey on blue
  const std::string out = changes(nullptr, compose(), ColourSupport::palette16);
  EXPECT_NE(out.find("\x1b[0;37;40ma\x1b[0;93;41mb\x1b[0;97;43mc\x1b[0;90;44md"), std::string::npos);
  EXPECT_EQ(out.find("38;5"), std::string::npos);
  EXPECT_EQ(out.find("38;2"), std::string::npos);
}

// In a terminal larger than the screen, the screen stands in its middle:
// every move, the scrolling region and the cursor are counted from there.
TEST_F(TerminalViewTest, TheScreenStandsAtItsOrigin) {
  EXPECT_EQ(centredOrigin({100, 30}).row, 2);
  EXPECT_EQ(centredOrigin({100, 30}).column, 10);
  EXPECT_EQ(centredOrigin({101, 31}).row, 3);
  EXPECT_EQ(centredOrigin({80, 25}).column, 0);
  EXPECT_EQ(centredOrigin({60, 20}).row, 0) << "too small: the top left";
  for (int row = 0; row < 26; ++row)
    for (int column = 0; column < SCREEN_COLUMNS; ++column)
      put(row, column, static_cast<std::uint8_t>('A' + row), 0x07);
  const TerminalView before = compose();
  const ViewOrigin origin{2, 10};
  put(10, 20, 'Q', 0x07);
  machine_.video.cursorLocation = 5;
  machine_.video.cursor.startLine = 11;
  machine_.video.cursor.endLine = 13;
  EXPECT_EQ(changes(&before, compose(), ColourSupport::trueColour, origin),
            "\x1b[?2026h\x1b[?25l\x1b[13;31H\x1b[38;2;170;170;170;48;2;0;0;0mQ\x1b[3;16H\x1b[3 q\x1b[?25h\x1b[?2026l");
  put(10, 20, 'A' + 10, 0x07);
  machine_.video.cursor.startLine |= machine::CURSOR_OFF_BIT;
  machine_.video.startAddress = SCREEN_COLUMNS;
  const std::string scrolled = changes(&before, compose(), ColourSupport::trueColour, origin);
  EXPECT_NE(scrolled.find("\x1b[3;27r\x1b[1S\x1b[r"), std::string::npos);
  EXPECT_NE(scrolled.find("\x1b[27;11H"), std::string::npos) << "the row that came in";
}

TEST_F(TerminalViewTest, RowsMovedUpAreScrolledAndOnlyTheNewRowIsSent) {
  for (int row = 0; row < 26; ++row)
    for (int column = 0; column < SCREEN_COLUMNS; ++column)
      put(row, column, static_cast<std::uint8_t>('A' + row), 0x07);
  const TerminalView before = compose();
  machine_.video.startAddress = SCREEN_COLUMNS;
  const std::string out = changes(&before, compose(), ColourSupport::trueColour);
  EXPECT_EQ(out.substr(0, 32), "\x1b[?2026h\x1b[?25l\x1b[0m\x1b[1;25r\x1b[1S\x1b[r");
  // Row 25 comes in on the last row: its 80 cells, after one move.
  EXPECT_NE(out.find("\x1b[25;1H\x1b[38;2;170;170;170;48;2;0;0;0m" + std::string(80, 'Z') + "\x1b[?2026l"),
            std::string::npos);
  EXPECT_EQ(out.find("\x1b[1;1H"), std::string::npos);
  // A view that changed as well as moved is sent cell by cell.
  put(3, 3, '*', 0x07);
  EXPECT_EQ(changes(&before, compose(), ColourSupport::trueColour).find("S\x1b[r"), std::string::npos);
  // Rows alike look moved whenever one changes: no more cells differ than
  // the scroll would send, so it is not scrolled.
  machine_.video.startAddress = 0;
  for (int row = 0; row < SCREEN_ROWS; ++row)
    for (int column = 0; column < SCREEN_COLUMNS; ++column) put(row, column, 'A', 0x07);
  const TerminalView alike = compose();
  for (int column = 0; column < SCREEN_COLUMNS; ++column) put(SCREEN_ROWS - 1, column, 'B', 0x07);
  const std::string lastRow = changes(&alike, compose(), ColourSupport::trueColour);
  EXPECT_EQ(lastRow.find("S\x1b[r"), std::string::npos);
  EXPECT_NE(lastRow.find(std::string(80, 'B')), std::string::npos);
}

// The terminal's own cursor advances as it writes, so b and c need no move, and b needs no colour
// as it shares a's. Grey 170 maps to entry 248, a grey of level 168, which is nearer than the
// cube's 175.
TEST_F(TerminalViewTest, NeighbouringChangesShareOneMoveAndOneColour) {
  const TerminalView before = compose();
  put(0, 0, 'a', 0x07);
  put(0, 1, 'b', 0x07);
  put(0, 2, 'c', 0x70);
  const std::string out = changes(&before, compose(), ColourSupport::palette256);
  EXPECT_EQ(out, "\x1b[?2026h\x1b[?25l\x1b[1;1H\x1b[38;5;248;48;5;16mab\x1b[38;5;16;48;5;248mc\x1b[?2026l");
}

TEST_F(TerminalViewTest, FullRedrawClearsAndWritesEveryCell) {
  put(0, 0, 0xB0, 0x07);
  const std::string out = changes(nullptr, compose(), ColourSupport::trueColour);
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(out.find("\x1b[1;1H\x1b[38;2;170;170;170;48;2;0;0;0m\xe2\x96\x91"), std::string::npos);
  // One move per row, 2000 characters.
  std::size_t moves = 0;
  for (std::size_t at = out.find('H'); at != std::string::npos; at = out.find('H', at + 1)) ++moves;
  EXPECT_EQ(moves, static_cast<std::size_t>(SCREEN_ROWS));
}

// Moving to the cursor's place comes last because writing cells shifts the terminal's cursor.
// Shape 3 is a blinking underline and shape 1 a blinking block; the choice follows the scan lines,
// 11 to 13 against 0 to 13.
TEST_F(TerminalViewTest, CursorPlacedAndShownAfterTheCellsInItsShape) {
  const TerminalView hidden = compose();
  machine_.video.cursorLocation = 5;
  machine_.video.cursor.startLine = 11;  // the line editor's overwrite cursor, lines 11-13
  machine_.video.cursor.endLine = 13;
  const TerminalView underline = compose();
  EXPECT_EQ(changes(&hidden, underline, ColourSupport::trueColour),
            "\x1b[?2026h\x1b[?25l\x1b[1;6H\x1b[3 q\x1b[?25h\x1b[?2026l");
  machine_.video.cursor.startLine = 0;  // insert: lines 0-13
  const TerminalView block = compose();
  EXPECT_EQ(changes(&underline, block, ColourSupport::trueColour),
            "\x1b[?2026h\x1b[?25l\x1b[1;6H\x1b[1 q\x1b[?25h\x1b[?2026l");
  machine_.video.cursorLocation = 6;
  EXPECT_EQ(changes(&block, compose(), ColourSupport::trueColour), "\x1b[?2026h\x1b[?25l\x1b[1;7H\x1b[?25h\x1b[?2026l")
      << "the shape is sent only when it changes";
}

// Each style begins with a 0, which drops the style before it; otherwise y would stay reversed
// after x.
TEST_F(TerminalViewTest, WithoutColoursLightBackgroundsAreReversed) {
  const TerminalView before = compose();
  put(0, 0, 'x', 0x70);
  put(0, 1, 'y', 0x07);
  EXPECT_EQ(changes(&before, compose(), ColourSupport::none),
            "\x1b[?2026h\x1b[?25l\x1b[1;1H\x1b[0;7mx\x1b[0my\x1b[?2026l");
}

// Without colours every highlight must still show: against the commonest
// colours of its kind, a cell's other background is reverse video (bold and
// underlined where reversed already), its other foreground bold.
TEST_F(TerminalViewTest, WithoutColoursEveryHighlightStandsOut) {
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) put(row, column, 'a', 0x70);  // the page: black on grey
  }
  // The later lines overwrite cells of the dialog, so their order matters: 14 grey on black cells
  // remain, still the commonest dark pair.
  for (int column = 0; column < 20; ++column) put(1, column, 'd', 0x07);  // a dialog: grey on black
  for (int column = 5; column < 10; ++column) put(1, column, 's', 0x1F);  // its selection bar: white on blue
  put(1, 0, 'Q', 0x0E);                                                   // a hot letter: yellow on black
  put(3, 0, 'f', 0x30);                                                   // a found word: black on cyan
  put(3, 10, '<', 0x74);                                                  // a note marker: red on grey
  const TerminalView view = compose();
  const auto style = [&](int row, int column) {
    return view.cells[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)].style;
  };
  EXPECT_EQ(style(0, 0), NoColourStyle::reversed);
  EXPECT_EQ(style(1, 1), NoColourStyle::plain);
  EXPECT_EQ(style(1, 5), NoColourStyle::reversed);
  EXPECT_EQ(style(1, 0), NoColourStyle::bold);
  // Cyan counts as a light background, like the page's grey, so reversing alone would not set the
  // word apart from the page.
  EXPECT_EQ(style(3, 0), NoColourStyle::reversedMarked);
  EXPECT_EQ(style(3, 10), NoColourStyle::reversedBold);
  const std::string drawn = changes(nullptr, view, ColourSupport::none);
  // Row 1 read from the left: the hot letter in column 0, four dialog cells, the five cells of the
  // bar, then the dialog again.
  EXPECT_NE(drawn.find("\x1b[0;1mQ\x1b[0mdddd\x1b[0;7msssss\x1b[0md"), std::string::npos);
  EXPECT_NE(drawn.find("\x1b[0;1;4;7mf"), std::string::npos);
  EXPECT_NE(drawn.find("\x1b[0;1;7m<"), std::string::npos);
}

TEST(TerminalGraphicsView, PictureBecomesGreyHalfBlocksInItsOwnShape) {
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_GRAPHICS);
  machine::VideoState& video = machine.video;
  // Colour 1 white, colour 2 pure red, through the palette and the DAC.
  constexpr std::uint8_t WHITE = 1, RED = 2, WHITE_DAC = 40, RED_DAC = 41;
  video.palette[WHITE] = WHITE_DAC;
  video.palette[RED] = RED_DAC;
  video.dac[WHITE_DAC] = {63, 63, 63};
  video.dac[RED_DAC] = {63, 0, 0};
  // 4:3 on square half cells is 67 of the 80 columns, centred: columns 6
  // to 72, each 9 or 10 pixels wide. Half rows are 9 or 10 scan lines: the
  // first cell's upper half (lines 0-8) white, its lower half (lines 9-18)
  // half white; the last cell's lower half (lines 470-479) pure red.
  constexpr int FIRST_COLUMN = 6, LAST_COLUMN = 72;
  const auto fill = [&](int top, int bottom, int left, int right, std::uint8_t colour) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const auto byte = static_cast<std::size_t>(y * machine::GRAPHICS_WIDTH / 8 + x / 8);
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
        for (std::size_t plane = 0; plane < machine::PLANE_COUNT; ++plane) {
          if ((colour >> plane) & 1) video.planes[plane][byte] |= bit;
        }
      }
    }
  };
  fill(0, 14, 0, 9, WHITE);
  fill(470, 480, 630, 640, RED);
  const std::size_t first = FIRST_COLUMN;
  const std::size_t last = (SCREEN_ROWS - 1) * SCREEN_COLUMNS + LAST_COLUMN;
  TerminalView view;
  view.cursorShown = true;
  composeGraphicsView(video, view);
  EXPECT_FALSE(view.cursorShown);
  EXPECT_EQ(view.cells[first].character, UPPER_HALF_BLOCK);
  EXPECT_EQ(view.cells[first].foreground, (Rgb8{255, 255, 255}));
  EXPECT_EQ(view.cells[first].background, (Rgb8{127, 127, 127}));
  EXPECT_EQ(view.cells[last].foreground, (Rgb8{0, 0, 0}));
  EXPECT_EQ(view.cells[last].background, (Rgb8{76, 76, 76}));
  for (std::size_t outside : {first - 1, last + 1}) {
    EXPECT_EQ(view.cells[outside], TerminalCell{}) << "column " << outside % SCREEN_COLUMNS << " is black";
  }

  // Without colours, a shade a cell: light is dense.
  composeGraphicsView(video, view, PictureCells::shades);
  EXPECT_EQ(view.cells[first].character, U'#');
  EXPECT_EQ(view.cells[first + 1].character, U' ');
  EXPECT_EQ(view.cells[last].character, U'.');
  EXPECT_EQ(view.cells[first - 1].character, U' ');
}

}  // namespace
}  // namespace korven::hosts
