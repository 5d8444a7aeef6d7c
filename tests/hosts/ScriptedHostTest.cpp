#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../platform/TempDirectory.h"
#include "hosts/headless/ScreenDump.h"
#include "hosts/headless/ScriptedHost.h"
#include "machine/VideoModes.h"
#include "support/JsonFields.h"
#include "ui/platform/Delay.h"
#include "ui/platform/Platform.h"

namespace korven::hosts {
namespace {

using Json = nlohmann::ordered_json;
using test::fieldsOf;

// A file that cannot be opened gives an empty string, which then fails in the JSON parser.
std::string contentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

TEST(ScriptedHost, KeysComeOneAtATimeAndWaitHoldsThemBack) {
  machine::Machine machine;
  ScriptedHost host = ScriptedHost::fromScript("A WAIT:10 B");
  platform::Platform platform(machine, host);
  EXPECT_EQ(platform.readKeyboard(), (Key{0x1E, 'a'}));
  EXPECT_EQ(host.readTicks(), 0u);
  EXPECT_FALSE(platform.keyboardHasKey());  // B is held for 10 ticks
  EXPECT_EQ(platform.readKeyboard(), (Key{0x30, 'b'}));
  EXPECT_EQ(host.readTicks(), 10u);
  EXPECT_EQ(platform.readKeyboard(), std::nullopt) << "the used-up script should end the run";
  EXPECT_EQ(host.runEnd(), SCRIPT_USED_UP_EXIT_CODE);
}

// A key is typed when the program has waited since the one before, so a
// check right after a key (a flush of the keyboard) finds none.
TEST(ScriptedHost, AKeyComesOnlyAfterTheProgramHasWaited) {
  machine::Machine machine;
  ScriptedHost host = ScriptedHost::fromScript("A B C");
  platform::Platform platform(machine, host);
  EXPECT_FALSE(platform.keyboardHasKey());
  EXPECT_EQ(platform.readKeyboard(), (Key{0x1E, 'a'}));
  EXPECT_FALSE(platform.keyboardHasKey());
  EXPECT_EQ(platform.readKeyboard(), (Key{0x30, 'b'}));
  // Waiting for a frame counts as waiting, so the check after it finds C. One frame is only about
  // a quarter of a tick, so the clock still reads 0 at the end.
  platform.waitVerticalRetrace();
  EXPECT_TRUE(platform.keyboardHasKey());
  EXPECT_EQ(platform.readKeyboard(), (Key{0x2E, 'c'}));
  EXPECT_EQ(host.readTicks(), 0u);
}

TEST(ScriptedHost, ClockWaitsAndFramesTakeNoRealTime) {
  machine::Machine machine;
  ScriptedHost host = ScriptedHost::fromScript("", 50);
  platform::Platform platform(machine, host);
  // An idle call moves the clock on by one tick, from the starting 50 to 51.
  platform.idle(machine::WaitKind::delay);
  EXPECT_EQ(platform.tickCount(), 51u);
  // 700 frames at 70 a second are 10 seconds, and at 18.2 ticks a second that makes 182 ticks.
  for (int i = 0; i < 70 * 10; ++i) platform.waitVerticalRetrace();
  EXPECT_EQ(platform.tickCount(), 51u + 182u);
  EXPECT_EQ(host.framesShown(), 700u);
  // Waiting for the clock with the script used up is no key wait.
  EXPECT_NO_THROW(host.wait(machine, machine::WaitKind::delay, 300));
  // The last argument of wait is the tick to reach, not a length: the clock goes from 233 to 300,
  // not to 533.
  EXPECT_EQ(platform.tickCount(), 300u);
}

// A delay ends as the count reaches its tick, so a frame wait after it stays
// within that tick: n ticks and a frame, again and again, take n ticks each
// (the continuous scroll's pace at its slow speeds).
TEST(ScriptedHost, ADelayEndsAtTheTickItWaitsFor) {
  for (const std::uint32_t delay : {1u, 3u, 15u}) {
    machine::Machine machine;
    ScriptedHost host = ScriptedHost::fromScript("");
    platform::Platform platform(machine, host);
    constexpr std::uint32_t ROUNDS = 100;
    for (std::uint32_t round = 0; round < ROUNDS; ++round) {
      platform::delayTicks(platform, delay);
      platform.waitVerticalRetrace();
    }
    EXPECT_EQ(platform.tickCount(), ROUNDS * delay) << delay << " ticks a round";
    EXPECT_EQ(host.framesShown(), ROUNDS);
  }
}

TEST(ScriptedHost, DumpIsWrittenAtItsPointOfTheScript) {
  korven::testing::TempDirectory directory;
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  ScriptedHost host = ScriptedHost::fromScript("A DUMP:one.json B");
  platform::Platform platform(machine, host);
  platform.readKeyboard();
  // The K is written after A has been read and before B is asked for. The dump stands between the
  // two keys and is written during the second read, so it must show the K.
  platform.textMemory()[0] = makeCell('K', 0x1F);
  platform.readKeyboard();
  const Json dump = Json::parse(contentsOf("one.json"));
  EXPECT_EQ(dump.at("text").at(0).get<std::string>().substr(0, 2), "K ");
  // Each cell gives two hex digits: 4B is K and 20 the blank beside it. The blank keeps attribute
  // 07 from setting the mode.
  EXPECT_EQ(dump.at("chars").at(0).get<std::string>().substr(0, 4), "4B20");
  EXPECT_EQ(dump.at("attrs").at(0).get<std::string>().substr(0, 4), "1F07");
}

// A missing folder, and a full disk (/dev/full), for a dump and a shot.
TEST(ScriptedHost, AnUnwritableDumpOrShotEndsTheRunNamingTheFile) {
  for (const std::string item :
       {"DUMP:/nonexistent/dir/a.json", "SHOT:/nonexistent/b.png", "DUMP:/dev/full", "SHOT:/dev/full"}) {
    machine::Machine machine;
    machine::setVideoMode(machine, machine::MODE_TEXT);
    ScriptedHost host = ScriptedHost::fromScript(item + " A");
    // The file item stands before the key, so the first read comes to it. /dev/full can be opened
    // and fails only when data is written, so this also covers errors that show up after the
    // opening.
    platform::Platform platform(machine, host);
    try {
      platform.readKeyboard();
      // Records the failure without leaving the test, so the remaining items are still tried.
      ADD_FAILURE() << item << " did not end the run";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "cannot write " + item.substr(item.find(':') + 1));
    }
  }
}

TEST(ScreenDump, HoldsEveryFieldOfTheContractInItsOrder) {
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  machine.video.text[80] = makeCell(0xC4, 0x79);
  machine.video.text[81] = makeCell('"', 0x07);
  machine.video.text[82] = makeCell('\\', 0x07);
  // The view now starts at cell 80, so the three cells set above become columns 0 to 2 of the
  // first dumped row, followed by 77 blanks.
  machine.video.startAddress = 80;
  machine.beepCount = 2;
  const Json dump = Json::parse(screenDumpJson(machine, 1234));
  // Json is the ordered kind, which keeps the fields as they stand in the text. The plain kind
  // would sort them by name and hide a change of order.
  ASSERT_EQ(fieldsOf(dump), (std::vector<std::string>{"mode", "visiblePage", "text", "chars", "attrs", "presetRowScan",
                                                      "startAddress", "cursor", "dac", "palette", "ticks", "beeps"}));
  EXPECT_EQ(dump["mode"], 3);
  EXPECT_EQ(dump["visiblePage"], 0);
  ASSERT_EQ(dump["text"].size(), 25u);
  // C4h as Unicode on the first row on view, and the characters JSON escapes.
  EXPECT_EQ(dump["text"][0], "\u2500\"\\" + std::string(77, ' '));
  for (const char* rows : {"chars", "attrs"}) {
    ASSERT_EQ(dump[rows].size(), 25u) << rows;
    // 80 cells at two hex digits each.
    for (const Json& row : dump[rows]) EXPECT_EQ(row.get<std::string>().size(), 160u) << rows;
  }
  EXPECT_EQ(dump["chars"][0].get<std::string>().substr(0, 8), "C4225C20");
  EXPECT_EQ(dump["attrs"][0].get<std::string>().substr(0, 4), "7907");
  EXPECT_EQ(dump["presetRowScan"], 0);
  EXPECT_EQ(dump["startAddress"], 80);
  ASSERT_EQ(fieldsOf(dump["cursor"]), (std::vector<std::string>{"visible", "row", "col", "start", "end"}));
  EXPECT_EQ(dump["cursor"]["visible"], true);
  EXPECT_EQ(dump["cursor"]["row"], 0);
  EXPECT_EQ(dump["cursor"]["col"], 0);
  ASSERT_EQ(dump["dac"].size(), 256u);
  // DAC values run from 0 to 63, so 42 is two thirds of full blue.
  EXPECT_EQ(dump["dac"][1], Json({0, 0, 42}));
  EXPECT_EQ(dump["palette"], Json({0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63, 0}));
  EXPECT_EQ(dump["ticks"], 1234);
  EXPECT_EQ(dump["beeps"], 2);

  machine::setVideoMode(machine, machine::MODE_GRAPHICS);
  // The top bit of a plane's first byte is the leftmost pixel, and plane 3 counts 8 in its colour.
  // The row therefore starts with 8, at one hex digit per pixel.
  machine.video.planes[3][0] = 0x80;
  const Json graphics = Json::parse(screenDumpJson(machine, 0));
  EXPECT_EQ(graphics["mode"], 18);
  const std::vector<std::string> fields = fieldsOf(graphics);
  ASSERT_EQ(fields.size(), 13u);
  ASSERT_EQ(fields[11], "pixels");  // between the ticks and the beeps
  ASSERT_EQ(graphics["pixels"].size(), 480u);
  EXPECT_EQ(graphics["pixels"][0].get<std::string>().size(), 640u);
  EXPECT_EQ(graphics["pixels"][0].get<std::string>().substr(0, 6), "800000");
}

// Tools read the dump line by line too: a field to a line, the rows one to
// a line, the DAC eight triples to a line.
TEST(ScreenDump, KeepsItsLineLayout) {
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  const std::string dump = screenDumpJson(machine, 7);
  const std::string blankRow(80, ' ');
  // The long stretches are wrapped, not short of a comma.
  // NOLINTBEGIN(bugprone-suspicious-missing-comma)
  const std::string stretches[] = {
      "{\n  \"mode\": 3,\n  \"visiblePage\": 0,\n  \"text\": [\n    \"" + blankRow + "\",\n    \"" + blankRow + "\",\n",
      "\"\n  ],\n  \"chars\": [\n    \"2020",
      "\n  \"presetRowScan\": 0,\n  \"startAddress\": 0,\n  \"cursor\": {\"visible\": true, \"row\": 0, \"col\": 0, "
      "\"start\": ",
      "\n  \"dac\": [\n    [0, 0, 0], [0, 0, 42], [0, 42, 0], [0, 42, 42], [42, 0, 0], [42, 0, 42], [42, 42, 0], "
      "[42, 42, 42],\n    [0, 0, 21], ",
      "],\n  \"palette\": [0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63, 0],\n  \"ticks\": 7,\n  \"beeps\": "
      "0\n}\n"};
  // NOLINTEND(bugprone-suspicious-missing-comma)
  for (const std::string& stretch : stretches) EXPECT_NE(dump.find(stretch), std::string::npos) << stretch;
}

TEST(ScreenDump, TextShowsTheCodesAsTheLoadedFontsCharacters) {
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  machine.video.text[0] = makeCell(0x03, 0x07);
  machine.video.text[1] = makeCell(0xA9, 0x07);
  EXPECT_NE(screenDumpJson(machine, 0).find("\"\u2665\u2310 "), std::string::npos);  // code page 437
  CharacterTable book;
  book.characterOfCode[0x03] = U'\u0113';
  book.characterOfCode[0xA9] = U'\u201C';
  ScriptedHost host({});
  platform::Platform platform(machine, host);
  platform.loadUserFont(machine.video.font, book);
  EXPECT_NE(screenDumpJson(machine, 0).find("\"\u0113\u201C "), std::string::npos);
}

// Text of the script is typed through the codes of the font on the screen
// when each character comes: a character it has no code for ends the run.
TEST(ScriptedHost, TextIsTypedThroughTheFontOnTheScreen) {
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  ScriptedHost host = ScriptedHost::fromScript("\"\xC3\xA9\xC5\x8D\xC5\x8D\"");  // é ō ō
  platform::Platform platform(machine, host);
  EXPECT_EQ(platform.readKeyboard(), (Key{0x00, 0x82})) << "é of code page 437 has no key: ALT+keypad entry";
  try {
    platform.readKeyboard();
    ADD_FAILURE() << "ō has no code in code page 437";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "key script: the screen font has no code for U+014D");
  }
  CharacterTable book;
  book.characterOfCode[0x05] = U'\u014D';
  platform.loadUserFont(machine.video.font, book);
  EXPECT_EQ(platform.readKeyboard(), (Key{0x00, 0x05}));
}

}  // namespace
}  // namespace korven::hosts
