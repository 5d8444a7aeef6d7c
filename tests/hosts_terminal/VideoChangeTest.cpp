// A host presents only when the picture may have changed.
#include <gtest/gtest.h>

#include "hosts/VideoChange.h"
#include "machine/VideoModes.h"

namespace korven::hosts {
namespace {

// One machine and one VideoChange run through the whole test, so the order of the steps matters:
// each check compares with the state the check before it took in. The edits up to the mode change
// are judged as text mode, those after it as graphics.
TEST(VideoChange, SaysSoOnlyWhenWhatMakesThePictureChanged) {
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  VideoChange change;
  machine::VideoState& video = machine.video;
  EXPECT_TRUE(change.check(video)) << "the first look";
  EXPECT_FALSE(change.check(video));
  video.text[5] = makeCell('A', 0x07);
  EXPECT_TRUE(change.check(video));
  EXPECT_FALSE(change.check(video));
  video.planes[0][0] = 0xFF;
  video.mapMask = 0x01;
  EXPECT_FALSE(change.check(video)) << "planes do not show in text mode";
  // Makes one edit and looks at once. A check that returns true also takes the new state in, so
  // the next true must come from its own edit and not from one left over.
  const auto changes = [&](auto&& edit) {
    edit();
    return change.check(video);
  };
  EXPECT_TRUE(changes([&] { video.dac[3].red = 1; }));
  EXPECT_TRUE(changes([&] { video.palette[1] = 9; }));
  // Glyph 65 starts at byte 65 * 16 = 1040. The XOR flips a bit, so the byte differs whatever the
  // loaded font held there.
  EXPECT_TRUE(changes([&] { video.font[65 * 16] ^= 0x10; }));
  EXPECT_TRUE(changes([&] { video.fontCharacters.characterOfCode[65] = U'\u0416'; })) << "the terminal shows them";
  EXPECT_TRUE(changes([&] { video.presetRowScan = 4; }));
  EXPECT_TRUE(changes([&] { video.startAddress = 80; }));
  EXPECT_TRUE(changes([&] { video.cursor.startLine = 0x20; }));
  EXPECT_TRUE(changes([&] { video.cursorLocation = 3; }));
  EXPECT_TRUE(changes([&] { video.defaultPaletteLoading = false; }));
  EXPECT_TRUE(changes([&] { video.screenOn = false; }));
  // The field is written directly, without setVideoMode, so the rest of the video state stays as
  // it was.
  EXPECT_TRUE(changes([&] { video.mode = machine::MODE_GRAPHICS; }));
  EXPECT_TRUE(changes([&] { video.planes[2][100] = 0x01; }));
  EXPECT_FALSE(changes([&] { video.text[0] = makeCell('B', 0x07); })) << "text does not show in mode 12h";
  // The check just before returned false, so only forget() can make the next one true.
  change.forget();
  EXPECT_TRUE(change.check(video));
}

// A frame shows the preset row scan, the font's glyphs and, while the rows
// are moved up, the row below them; a screen of cells none of them. Text
// outside the rows in view shows on neither.
TEST(VideoChange, SeesOnlyWhatThePictureKindShows) {
  // The start address is set before the first check and the edit is made between the two checks,
  // so only the edit can count as a change. The edit is a plain function pointer, so its lambda
  // can capture nothing.
  struct Case {
    const char* what;
    int startAddress;
    void (*edit)(machine::VideoState&);
    bool frameChanges;
    bool cellsChange;
  };
  constexpr int ROW = SCREEN_COLUMNS;
  // With start address 0 the 25 rows in view end at cell 25 * ROW - 1, and cell 25 * ROW is the
  // first below them. In the last case the top row is the last row of the text memory, so the
  // second row wraps round to cell 0 and text[3] is in view there.
  const Case cases[] = {
      {"the preset row scan", 0, [](machine::VideoState& v) { v.presetRowScan = 8; }, true, false},
      {"a glyph", 0, [](machine::VideoState& v) { v.font[65 * 16] ^= 0x10; }, true, false},
      {"the row below the screen", 0, [](machine::VideoState& v) { v.text[25 * ROW] = makeCell('A', 7); }, false,
       false},
      {"that row while the rows move up", 0,
       [](machine::VideoState& v) {
         v.presetRowScan = 8;
         v.text[25 * ROW] = makeCell('A', 7);
       },
       true, false},
      {"the last cell in view", 0, [](machine::VideoState& v) { v.text[25 * ROW - 1] = makeCell('A', 7); }, true, true},
      {"a row past the end of the memory, from its start", machine::TEXT_MEMORY_CELLS - ROW,
       [](machine::VideoState& v) { v.text[3] = makeCell('A', 7); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each kind gets a fresh machine and a fresh VideoChange, so no edit from one round reaches
    // the next.
    for (const PictureKind kind : {PictureKind::frame, PictureKind::cells}) {
      machine::Machine machine;
      machine::setVideoMode(machine, machine::MODE_TEXT);
      machine.video.startAddress = static_cast<std::uint16_t>(c.startAddress);
      VideoChange change(kind);
      // The first check sets the state to compare with; without it the result after the edit would
      // mean nothing, hence ASSERT.
      ASSERT_TRUE(change.check(machine.video));
      c.edit(machine.video);
      EXPECT_EQ(change.check(machine.video), kind == PictureKind::frame ? c.frameChanges : c.cellsChange);
    }
  }
}

// After each switch of mode the first check must be true and the second false, which shows that
// the new mode's picture was taken in and not just the switch noticed.
TEST(VideoChange, SeesThePictureChangeAfterText) {
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  VideoChange change(PictureKind::cells);
  EXPECT_TRUE(change.check(machine.video));
  machine::setVideoMode(machine, machine::MODE_GRAPHICS);
  EXPECT_TRUE(change.check(machine.video));
  EXPECT_FALSE(change.check(machine.video));
  // The very last byte of plane 3, which a comparison that stopped short would miss.
  machine.video.planes[3][machine::PLANE_BYTES - 1] = 1;
  EXPECT_TRUE(change.check(machine.video));
  machine::setVideoMode(machine, machine::MODE_TEXT);
  EXPECT_TRUE(change.check(machine.video));
  EXPECT_FALSE(change.check(machine.video));
}

}  // namespace
}  // namespace korven::hosts
