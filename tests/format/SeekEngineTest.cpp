// The seek engine's decisions on their own: which lines a back seek skips,
// how a page back ends, where a redraw of the exact token resumes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "book/BookFormat.h"
#include "format/SeekEngine.h"

namespace korven::format {
namespace {

// Drives the seek engine by hand, with no formatter or book text behind it: the tests feed it
// token positions and line starts and check what it answers. A seek takes its redraw options
// first, then its target, then a starting checkpoint. Tokens are stepped until the target is met,
// after which the engine judges lines to skip, the end of a page back, or an exact place to
// resume. The positions are plain numbers that only have to agree with each other.
constexpr TextPosition TARGET = 100;
constexpr std::uint8_t TARGET_REMAINING = 3;
constexpr std::uint8_t CHECKPOINT = 4;

// A line back to TARGET that has just met its target token.
SeekEngine lineBackAtTarget(void (*options)(SeekEngine&)) {
  SeekEngine seek;
  // Options are taken before the seek is aimed and started, the order used by the other redraw
  // test here as well.
  options(seek);
  seek.aimAt({TARGET, TARGET_REMAINING, FLAGS_SENTENCE_START});
  seek.startBack(CHECKPOINT, false);
  std::uint8_t attribute = ATTR_TEXT;
  EXPECT_EQ(seek.stepToken(TARGET - 1, false, attribute), SeekEngine::TokenEvent::none);
  EXPECT_EQ(seek.stepToken(TARGET, false, attribute), SeekEngine::TokenEvent::targetReached);
  // An empty result means there is no exact byte to resume at, so the lines are judged by
  // skipsLine instead.
  EXPECT_FALSE(seek.reachTarget(std::array<std::uint8_t, 4>{'w', 'o', 'r', 'd'}));
  return seek;
}

// 's' for a skipped line, 'v' for a shown one, for lines whose successors
// begin earlier in the target token, at the target byte, and after it.
std::string skips(SeekEngine& seek) {
  // The argument is the start of the following line, that is, where the judged line ends. A larger
  // remaining count lies earlier in the token. One engine answers all three in reading order.
  std::string pattern;
  for (const LineStart next : {LineStart{TARGET, TARGET_REMAINING + 2, 0}, LineStart{TARGET, TARGET_REMAINING, 0},
                               LineStart{TARGET + 20, 1, 0}})
    pattern += seek.skipsLine(next) ? 's' : 'v';
  return pattern;
}

TEST(SeekEngine, ALineBackShowsTheLineEndingAtTheTargetOrForARedrawTheOneAfter) {
  struct Case {
    const char* name;
    void (*options)(SeekEngine&);
    const char* pattern;
  };
  // A plain line back shows the line that ends at the target. A redraw skips that one too and
  // shows the line starting there, unless the old page began on a continuation line, which brings
  // the line before it back.
  const std::vector<Case> cases = {
      {"plain UP", [](SeekEngine&) {}, "svv"},
      {"redraw", [](SeekEngine& s) { s.takeLineBackRedrawOptions(false); }, "ssv"},
      {"redraw keeping the verse line before",
       [](SeekEngine& s) {
         s.takeMarginRedrawOptions(makeFlagsWord(CONTINUATION_LINE, 0));
         s.takeLineBackRedrawOptions(false);
       },
       "svv"},
  };
  for (const Case& c : cases) {
    SeekEngine seek = lineBackAtTarget(c.options);
    EXPECT_EQ(skips(seek), c.pattern) << c.name;
  }
}

TEST(SeekEngine, ASeekStillOnItsWaySkipsEveryLineHoweverMany) {
  SeekEngine seek;
  seek.aimAt({TARGET, TARGET_REMAINING, FLAGS_SENTENCE_START});
  seek.startBack(CHECKPOINT, true);
  // 0x10001 is 65537, so a 16-bit count would wrap past zero on the way. No token is stepped, so
  // the target is never met and no line may be shown.
  constexpr int MORE_LINES_THAN_A_COUNT_HOLDS = 0x10001;
  int shown = 0;
  for (int line = 0; line < MORE_LINES_THAN_A_COUNT_HOLDS; ++line) shown += seek.skipsLine({1, 1, 0}) ? 0 : 1;
  EXPECT_EQ(shown, 0);
}

TEST(SeekEngine, APageBackEndsOnItsPageOrCountsAgainFromACheckpointEarlier) {
  struct Case {
    std::uint8_t checkpoint;
    int linesFormatted;
    SeekEngine::PageBackEnding ending;
    std::uint8_t from;
    std::uint16_t linesBefore;
  };
  using enum SeekEngine::PageBackEnding;
  // The lines before the page are those formatted less PAGE_ROWS: 7 over gives 7, an exact fit
  // gives 0. One line short means starting again one checkpoint earlier, and at the first
  // checkpoint the page is the book's start.
  const std::vector<Case> cases = {
      {CHECKPOINT, PAGE_ROWS + 7, pageFound, CHECKPOINT, 7},
      {CHECKPOINT, PAGE_ROWS, pageFound, CHECKPOINT, 0},
      {CHECKPOINT, PAGE_ROWS - 1, earlierCheckpoint, CHECKPOINT - 1, 0},
      {FIRST_BOOK_CHECKPOINT, 3, bookStart, FIRST_BOOK_CHECKPOINT, 0},
  };
  for (const Case& c : cases) {
    SeekEngine seek;
    seek.aimAt({TARGET, TARGET_REMAINING, FLAGS_SENTENCE_START});
    seek.startBack(c.checkpoint, true);
    std::uint8_t attribute = ATTR_TEXT;
    seek.stepToken(TARGET, false, attribute);
    ASSERT_TRUE(seek.countsPageBack());
    const SeekEngine::PageBackEnd end = seek.endPageBack(c.linesFormatted);
    EXPECT_EQ(end.ending, c.ending) << c.linesFormatted;
    EXPECT_EQ(end.checkpoint, c.from) << c.linesFormatted;
    EXPECT_EQ(end.linesBefore, c.linesBefore) << c.linesFormatted;
    // Only a new pass from an earlier checkpoint has to meet the target again, so only then is it
    // still watched.
    EXPECT_EQ(seek.watches(TARGET), c.ending == earlierCheckpoint) << c.linesFormatted;
  }
}

TEST(SeekEngine, ARedrawInsideANoteResumesAtTheTargetByteSteppingOverTheNoteCode) {
  const std::uint16_t inNote = makeFlagsWord(0, STYLE_NOTE);
  SeekEngine seek;
  seek.takeMarginRedrawOptions(inNote);
  seek.takeLineBackRedrawOptions(true);
  seek.aimAt({TARGET, 2, inNote});
  seek.startBack(CHECKPOINT, false);
  std::uint8_t attribute = ATTR_TEXT;
  ASSERT_EQ(seek.stepToken(TARGET, false, attribute), SeekEngine::TokenEvent::targetReached);
  // With 2 bytes remaining of 3, the target is the note code at index 1. Stepping over it leaves 1
  // byte, the "b", while the flags still carry the note style.
  const auto exact = seek.reachTarget(std::array<std::uint8_t, 3>{'a', book::CODE_NOTE, 'b'});
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->remaining, 1);
  EXPECT_EQ(exact->flags, inNote);
  EXPECT_TRUE(exact->passesNoteCode);
  EXPECT_FALSE(seek.watches(TARGET));
}

}  // namespace
}  // namespace korven::format
