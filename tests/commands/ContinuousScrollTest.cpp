// The continuous scroll through the headless contract, in virtual time: what
// the screen holds when it stops, and how fast the display start and the
// preset row scan move at each speed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"

namespace korven::commands {
namespace {

using test::readDump;
using test::runReader;
using test::Screen;

constexpr int ROW_SCAN_LINES = 16;
constexpr double TICKS_PER_SECOND = 1193182.0 / 65536.0;
constexpr double FRAMES_PER_TICK = 70.0 / TICKS_PER_SECOND;

// A long last chapter, so that the end of the book can be scrolled to.
std::map<int, std::string> fillerSections() {
  std::map<int, std::string> sections;
  for (int s = 1; s <= 17; ++s)
    sections[s] = "Section" + std::to_string(s) + " begins. " + compiler::fillerText(400, s);
  return sections;
}

struct DisplayStart {
  int scanLine;  // scan lines from the top of display memory
  int ticks;
};

DisplayStart displayStartOf(const std::string& path) {
  const nlohmann::json dump = nlohmann::json::parse(test::fileText(path));
  return {
      dump.at("startAddress").get<int>() / test::DUMP_COLUMNS * ROW_SCAN_LINES + dump.at("presetRowScan").get<int>(),
      dump.at("ticks").get<int>()};
}

class ContinuousScrollTest : public ::testing::Test {
 protected:
  ContinuousScrollTest() { test::writeFixtureBook(fillerSections()); }
  testing::TempDirectory directory;
};

TEST_F(ContinuousScrollTest, SpaceThenEscapeScrollsExactlyOneRowAndLeavesAnOrdinaryPage) {
  const test::ReaderRun run = runReader("ENTER SPACE ESC");
  EXPECT_EQ(run.exitCode, 3);  // ESCAPE only stopped the scroll: no quit menu
  EXPECT_EQ(run.screen, runReader("ENTER DOWN").screen);
  EXPECT_EQ(run.screen.beeps, 0);
  EXPECT_EQ(runReader("ENTER SPACE ESC PGDN").screen, runReader("ENTER DOWN PGDN").screen);
  const DisplayStart start = displayStartOf("final.json");
  EXPECT_EQ(start.scanLine, 0);
}

TEST_F(ContinuousScrollTest, PauseWaitsForAKeyAndSpaceResumes) {
  const test::ReaderRun run = runReader("ENTER SPACE SPACE WAIT:50 SPACE ESC");
  EXPECT_EQ(run.screen, runReader("ENTER DOWN").screen);
  EXPECT_GE(run.screen.ticks, 50);
}

// SHIFT+F1 has no command, during the scroll as on a page: it neither stops
// the scroll nor ends a pause.
TEST_F(ContinuousScrollTest, AKeyWithoutACommandBeepsAndTheScrollGoesOn) {
  const Screen oneRow = runReader("ENTER DOWN").screen;
  for (const std::string key : {"Z", "SHIFT+F1"}) {
    SCOPED_TRACE(key);
    const test::ReaderRun scrolling = runReader("ENTER SPACE " + key + " ESC");
    EXPECT_EQ(scrolling.exitCode, 3);  // ESCAPE stopped the scroll: no quit menu
    EXPECT_EQ(scrolling.screen, oneRow);
    EXPECT_EQ(scrolling.screen.beeps, 1);
    const Screen paused = runReader("ENTER SPACE SPACE " + key + " WAIT:50 SPACE ESC").screen;
    EXPECT_EQ(paused, oneRow);
    EXPECT_EQ(paused.beeps, 1);
  }
}

TEST_F(ContinuousScrollTest, ScrollingPastTheRebaseThenPageUpShowsTheLinesAbove) {
  // Speed 0 for 100 ticks: about 190 rows, past the rows of display memory.
  const std::string scroll = "ENTER SPACE EQUALS EQUALS EQUALS EQUALS WAIT:100 ESC";
  const Screen stopped = runReader(scroll).screen;
  EXPECT_EQ(displayStartOf("final.json").scanLine, 0);
  const Screen above = runReader(scroll + " PGUP").screen;
  EXPECT_NE(above, stopped);
  EXPECT_EQ(runReader(scroll + " PGUP PGDN").screen, stopped);
  EXPECT_EQ(runReader(scroll + " UP DOWN").screen, stopped);
}

TEST_F(ContinuousScrollTest, StopsByItselfAtTheEndOfTheBook) {
  const std::string lastChapter = "ENTER G END ENTER";
  const test::ReaderRun scrolled = runReader(lastChapter + " SPACE");
  const Screen end = runReader(lastChapter + " END").screen;
  EXPECT_EQ(scrolled.exitCode, 3);
  EXPECT_EQ(scrolled.screen, end);
  EXPECT_EQ(scrolled.screen.beeps, end.beeps);
  // The page then behaves as at the end of the book; SPACE does nothing.
  EXPECT_EQ(runReader(lastChapter + " SPACE WAIT:1000 DOWN PGDN SPACE").screen, end);
  // A SPACE within three frames of a resume is ignored, and a key without a
  // command beeps while the scroll goes on.
  const Screen resumed = runReader(lastChapter + " SPACE SPACE SPACE SPACE Z").screen;
  EXPECT_EQ(resumed, end);
  EXPECT_EQ(resumed.beeps, end.beeps + 1);
}

TEST_F(ContinuousScrollTest, ACommandKeyAtSpeedNineFinishesTheRowFastAndKeepsTheSpeed) {
  const std::string slowest = "ENTER SPACE MINUS MINUS MINUS MINUS MINUS WAIT:100 DUMP:before.json";
  const test::ReaderRun run = runReader(slowest + " PGDN");
  // The key comes one frame's wait (15 ticks) after the dump; the row and
  // the move back to the top take four frames at top speed.
  EXPECT_LE(run.screen.ticks - readDump("before.json").ticks, 15 + 2);
  EXPECT_EQ(run.screen.beeps, 0);
  runReader(slowest + " PGDN SPACE WAIT:2 DUMP:a.json WAIT:150 DUMP:b.json");
  const DisplayStart a = displayStartOf("a.json");
  const DisplayStart b = displayStartOf("b.json");
  EXPECT_NEAR(b.scanLine - a.scanLine, (b.ticks - a.ticks) / 15.0, 1.0);
}

// Each speed as its keys reach it from the default 4: the scan lines the
// display start moves against the time, a frame's worth either way.
TEST_F(ContinuousScrollTest, TheDisplayStartMovesAsTheSpeedSays) {
  struct Case {
    int speed;
    std::string keys;
    double scanLinesPerFrame;  // speeds 0 to 3
    int delayTicks;            // speeds 4 to 9: ticks waited a scan line
    std::string start = "SPACE";
  };
  const std::vector<Case> cases = {
      {0, "EQUALS EQUALS EQUALS EQUALS EQUALS EQUALS", 8, 0},  // no faster than 0
      {1, "EQUALS KP_PLUS EQUALS", 4, 0},
      {1, "", 4, 0, "LCLICK"},     // a first left click, with no speed chosen yet, starts at 1
      {2, "RCLICK RCLICK", 2, 0},  // a right click is '+'
      {3, "EQUALS", 1, 0},
      {4, "", 0, 1},
      {5, "MINUS", 0, 2},
      {6, "MINUS KP_MINUS", 0, 3},
      {7, "MINUS MINUS MINUS", 0, 6},
      {8, "MINUS MINUS MINUS MINUS", 0, 10},
      {9, "MINUS MINUS MINUS MINUS MINUS MINUS MINUS", 0, 15},  // no slower than 9
  };
  for (const Case& c : cases) {
    // A hundred scan lines at the slow speeds: a delay that ends even a
    // little late shows as scan lines short.
    const int window = c.delayTicks == 0 ? 10 : 100 * c.delayTicks;
    runReader("ENTER " + c.start + " " + c.keys + " WAIT:2 DUMP:a.json WAIT:" + std::to_string(window) +
              " DUMP:b.json");
    const DisplayStart a = displayStartOf("a.json");
    const DisplayStart b = displayStartOf("b.json");
    const int ticks = b.ticks - a.ticks;
    ASSERT_GE(ticks, window) << c.speed;
    const double expected =
        c.delayTicks == 0 ? ticks * FRAMES_PER_TICK * c.scanLinesPerFrame : static_cast<double>(ticks) / c.delayTicks;
    const double slack = c.delayTicks == 0 ? c.scanLinesPerFrame * 1.5 : 1.0;
    EXPECT_NEAR(b.scanLine - a.scanLine, expected, slack) << "speed " << c.speed;
  }
}

}  // namespace
}  // namespace korven::commands
