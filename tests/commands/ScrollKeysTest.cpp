// The continuous scroll's keys on the scroll object alone, in virtual time:
// a bare machine, a key script and a formatter over a small book, without
// the rest of the reader.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "book/TokenDecoder.h"
#include "commands/ContinuousScroll.h"
#include "common/KeyCodes.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "compiler/GlyphSource.h"
#include "format/Formatter.h"
#include "support/ScriptedInput.h"

namespace korven::commands {
namespace {

constexpr int MAX_STEPS = 1000;

class ScrollKeysTest : public ::testing::Test, protected test::ScriptedInput {
 protected:
  ScrollKeysTest()
      : book(compiler::readBook(compiler::compileBook(compiler::fixtureBook({{1, compiler::fillerText(60, 1)}}),
                                                      compiler::defaultGlyphSource()))),
        decoder(*book) {}

  // Starts the scroll with the script's keys to come and runs its steps
  // until it stops; nothing when the script was used up first.
  std::optional<std::uint8_t> scrollUntilStopped(std::string_view script) {
    ScriptedInput::start(script, 0);
    formatter.emplace(*book, decoder, platform->textMemory());
    scroll.emplace(*platform, *input, state, scrollSpeed, *formatter);
    EXPECT_TRUE(scroll->start());
    for (int i = 0; i < MAX_STEPS && !input->programEnded(); ++i)
      if (const std::optional<std::uint8_t> stopKey = scroll->step()) return stopKey;
    return std::nullopt;
  }

  std::unique_ptr<book::Book> book;
  book::TokenDecoder decoder;
  std::optional<format::Formatter> formatter;
  std::optional<ContinuousScroll> scroll;
};

// From the default speed 4: the key that stops the scroll, the speed it
// leaves and the beeps on the way.
TEST_F(ScrollKeysTest, KeysChangeTheSpeedPauseAndStop) {
  struct Case {
    std::string script;
    std::optional<std::uint8_t> stopKey;
    std::uint16_t speed;
    std::uint32_t beeps = 0;
  };
  const std::vector<Case> cases = {
      {"ESC", SCAN_ESCAPE, 4},
      {"MINUS ESC", SCAN_ESCAPE, 5},
      {"MINUS MINUS MINUS MINUS MINUS MINUS ESC", SCAN_ESCAPE, SLOWEST_SCROLL_SPEED},
      {"EQUALS KP_PLUS ESC", SCAN_ESCAPE, 2},
      {"EQUALS EQUALS EQUALS EQUALS EQUALS ESC", SCAN_ESCAPE, FASTEST_SCROLL_SPEED},
      // The row is finished at top speed; the speed chosen before comes back.
      {"MINUS WAIT:3 PGDN", SCAN_PAGE_DOWN, 5},
      // A key without a command beeps and the scroll goes on; in a pause it
      // beeps and the pause goes on until SPACE.
      {"Z ESC", SCAN_ESCAPE, 4, 1},
      {"SPACE WAIT:20 Z WAIT:20 SPACE WAIT:20 ESC", SCAN_ESCAPE, 4, 1},
      // The program ends in a pause: the scroll stops where it stands.
      {"SPACE", std::nullopt, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    scrollSpeed = 4;
    state.speedMarker = ui::NO_SPEED_CHOSEN;
    const std::uint32_t beepsBefore = machine.beepCount;
    EXPECT_EQ(scrollUntilStopped(c.script), c.stopKey);
    EXPECT_EQ(scrollSpeed, c.speed);
    EXPECT_EQ(machine.beepCount - beepsBefore, c.beeps);
    EXPECT_EQ(state.speedMarker, SPEED_CHOSEN);
  }
}

// Whether the scroll stands paused when the script has been used up: a
// SPACE within three frames of the one that resumed does not pause again, a
// later one does, and a key without a command leaves the pause as it is.
TEST_F(ScrollKeysTest, WhatPausesAndWhatResumes) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"SPACE WAIT:10 SPACE SPACE", false},
      {"SPACE WAIT:10 SPACE WAIT:10 SPACE", true},
      {"SPACE WAIT:10 Z", true},
  };
  for (const auto& [script, paused] : cases) {
    SCOPED_TRACE(script);
    scrollUntilStopped(script);
    EXPECT_EQ(scroll->state().scrollPaused, paused);
  }
}

}  // namespace
}  // namespace korven::commands
