// Line layout in a text width of 56 (margins 12 and 12) unless a case says
// otherwise: where lines break, what is carried over, alignment and the
// hanging indent of wrapped verse.
#include <gtest/gtest.h>

#include <algorithm>

#include "FormatterHarness.h"

namespace korven::format::testing {
namespace {

// 44 cells: five words of eight letters and their blanks.
#define FIVE_WORDS "Aaaaaaaa bbbbbbbb cccccccc dddddddd eeeeeeee"
// The em dash in UTF-8, which the page shows as the two cells C4 C5. Kept as a literal of its own,
// its last hex escape cannot take in a letter a to f that follows it.
#define DASH "\xE2\x80\x94"

// One source laid out as section 1 and compared with the page from the top row down. Rows below
// the listed ones are not checked, so a case lists rows only as far as the break it is about.
struct BreakCase {
  const char* name;
  const char* source;
  std::vector<std::string> rows;
  // Margins are cells taken from a row of 80: 12 and 12 leave 56 for the text, 12 and 13 leave 55.
  std::uint8_t left = 12;
  std::uint8_t right = 12;
};

// GoogleTest finds this overload by argument type and prints the case by its name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, BreakWhereTheRulesSay) {
  const BreakCase& c = GetParam();
  Harness harness({{1, c.source}}, c.left, c.right);
  // An empty script draws just the first page. The reference points into what the harness holds,
  // so the harness must outlive it.
  const PageShot& page = harness.run(1, {}).front();
  for (std::size_t row = 0; row < c.rows.size(); ++row) EXPECT_EQ(page.text[row], c.rows[row]) << "row " << row;
}

// FIVE_WORDS takes 44 cells, so " ffffffff gg" ends in cell 56 and stays, while " ffffffff ggg"
// would need 57 and ggg is carried over. A dash counts two cells: after " fffff" it ends in cell
// 52 and only the g's move down. Centring halves the spare cells and rounds down: 56 - 20 gives a
// pad of 18, 55 - 20 gives 17. Verse continues four cells right of its first letter: 5 blanks
// after a hanging quote, 6 after an indent of 2. The lambda turns the case names into test names,
// so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    ::testing::Values(
        BreakCase{"WordEndsInTheLastCell", FIVE_WORDS " ffffffff gg hhh.", {FIVE_WORDS " ffffffff gg", "hhh."}},
        BreakCase{"WordEndsOnePastTheLastCell", FIVE_WORDS " ffffffff ggg hhh.", {FIVE_WORDS " ffffffff", "ggg hhh."}},
        BreakCase{"LineEndAfterAnOverflowingWord",
                  FIVE_WORDS " ffffffff ggg|Next.",
                  {FIVE_WORDS " ffffffff", "ggg", "Next."}},
        BreakCase{"LineEndsMakeBlankLines", "Text.||More.|\n|\nLast.", {"Text.", "", "More.", "", "Last."}},
        BreakCase{"HyphenBreak", FIVE_WORDS " fff well-known end.", {FIVE_WORDS " fff well-", "known end."}},
        BreakCase{"DashBetweenLettersBreaksAfterIt",
                  FIVE_WORDS " fffff" DASH "gggggggggg hh.",
                  {FIVE_WORDS " fffff\xC4\xC5", "gggggggggg hh."}},
        BreakCase{"DashAfterACommaBreaksBeforeIt",
                  FIVE_WORDS " fffff," DASH "gggggggggg hh.",
                  {FIVE_WORDS " fffff,", "\xC4\xC5gggggggggg hh."}},
        BreakCase{"DashAfterASemicolonBreaksBeforeIt",
                  FIVE_WORDS " fffff;" DASH "gggggggggg hh.",
                  {FIVE_WORDS " fffff;", "\xC4\xC5gggggggggg hh."}},
        BreakCase{"DashAfterAnExclamationMarkBreaksBeforeIt",
                  FIVE_WORDS " fffff!" DASH "gggggggggg hh.",
                  {FIVE_WORDS " fffff!", "\xC4\xC5gggggggggg hh."}},
        BreakCase{"DashFollowedByAClosingMarkOffersNoBreak",
                  FIVE_WORDS " fffff," DASH "?gggggg hh.",
                  {FIVE_WORDS, "fffff,\xC4\xC5?gggggg hh."}},
        BreakCase{"DashFollowedByAClosingQuoteOffersNoBreak",
                  FIVE_WORDS " fffff," DASH "\xE2\x80\x9Dgggggg hh.",
                  {FIVE_WORDS, "fffff,\xC4\xC5\xAAgggggg hh."}},
        BreakCase{"ASecondDashBreaksAfterItself",
                  FIVE_WORDS " fffff," DASH DASH "gggggg hh.",
                  {FIVE_WORDS " fffff,\xC4\xC4\xC4\xC5", "gggggg hh."}},
        BreakCase{"DashAfterAnOpeningQuoteOffersNoBreak",
                  FIVE_WORDS " fff \xE2\x80\x9C" DASH "gggggggg hh.\xE2\x80\x9D",
                  {FIVE_WORDS " fff", "\xA9\xC4\xC5gggggggg hh.\xAA"}},
        BreakCase{"DashJustPastTheMarginBreaksBeforeIt",
                  FIVE_WORDS " fffffffffff" DASH "gg hh.",
                  {FIVE_WORDS " fffffffffff", "\xC4\xC5gg hh."}},
        BreakCase{"DashTwoPastTheMarginOffersNoBreak",
                  FIVE_WORDS " ffffffffffff" DASH "gg hh.",
                  {FIVE_WORDS, "ffffffffffff\xC4\xC5gg hh."}},
        BreakCase{"CentredIn56",
                  "@centre Twenty chars heading\nText.",
                  {std::string(18, ' ') + "Twenty chars heading", "Text."}},
        BreakCase{"CentredIn55",
                  "@centre Twenty chars heading\nText.",
                  {std::string(17, ' ') + "Twenty chars heading", "Text."},
                  12,
                  13},
        BreakCase{"FlushRight",
                  "@right Twenty chars heading\nText.",
                  {std::string(36, ' ') + "Twenty chars heading", "Text."}},
        BreakCase{"CentredHeadingOfTwoLinesCentresOnlyItsFirst",
                  "@centre " FIVE_WORDS " ffffffff ggg hhhh\nText.",
                  {" " FIVE_WORDS " ffffffff", "ggg hhhh", "Text."}},
        BreakCase{
            "VerseHangsAnOpeningQuote",
            "Before.\n@verse\n\xE2\x80\x9CQuoted verse line that is long enough to wrap around the width\nNext\n@end\n",
            {"Before.", "\xA9Quoted verse line that is long enough to wrap around", "     the width", "Next"}},
        BreakCase{"VerseContinuesRightOfItsFirstLetter",
                  "Before.\n@verse\n  Indented verse line that is long enough to wrap around it\nNext\n@end\n",
                  {"Before.", "  Indented verse line that is long enough to wrap around", "      it", "Next"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineLayout, ALineBrokenAtABlankStartsAtTheNextWord) {
  Harness harness({{1, FIVE_WORDS " ffffffff gg hhh."}}, 12, 12);
  const PageShot& page = harness.run(1, {}).front();
  const TextPosition hhh = harness.positionOf("hhh", harness.sectionStart(1));
  // The remaining count of 3 covers the letters of hhh and not the blank the line broke at. The
  // flags are zero, where a wrapped verse row would carry CONTINUATION_LINE.
  EXPECT_EQ(page.lineStarts[1], (LineStart{hhh, 3, 0}));
}

TEST(LineLayout, WrappedVerseMarksItsContinuationLine) {
  // The verse line up to "the" takes 51 cells; a blank and "width" would make 57, one too many, so
  // "width" goes to row 2 behind the four-cell hanging indent.
  Harness harness({{1, "Before.\n@verse\nA verse line that is long enough to wrap around the width\nNext\n@end\n"}}, 12,
                  12);
  const PageShot& page = harness.run(1, {}).front();
  EXPECT_EQ(page.text[2], "    width");
  // The attribute string holds two characters for each cell, so 8 characters cover the four indent
  // cells. They take the verse attribute although they show only blanks.
  EXPECT_EQ(page.attrs[2].substr(0, 8), attrRun(ATTR_POETRY, 4));
  EXPECT_TRUE(renderFlagsOf(page.lineStarts[2].flags) & CONTINUATION_LINE);
  // The flag belongs to one row only: the next verse line must not inherit it, or it would be
  // indented as well, and the row that opens a verse line does not have it either.
  EXPECT_FALSE(renderFlagsOf(page.lineStarts[3].flags) & CONTINUATION_LINE);
  EXPECT_FALSE(renderFlagsOf(page.lineStarts[1].flags) & CONTINUATION_LINE);
}

// Wrapped verse lines that are centred or set flush right. Their first rows
// end before a long word, so the pads are wide and the continuations wrap
// again; two of them are narrower than their pads, one at each width. A
// line skipped on the way to a page must wrap as a shown one.
TEST(LineLayout, AlignedWrappedVersePagesBackAndRedrawsAsItPagesForward) {
  const std::string longWord(42, 'w');
  const std::string rest =
      " " + longWord + " and goes on with enough words to wrap once more at either width of the page\n";
  std::string verse = "Prose before the verse.\n@verse\n";
  for (int k = 0; k < 8; ++k) {
    const std::string number = std::to_string(k);
    verse += "\\xC7Centred verse line " + number + ", whose first row ends before a" + rest;
    verse += "\\xC9Flush right verse line " + number + ", whose first row ends before" + rest;
    // The first long word would bring the row to 18 + 1 + 42 = 61 cells. At width 56 it wraps and
    // leaves 18 cells behind a pad of 38; at width 80 the 61 fit and the second long word wraps
    // instead.
    verse += "\\xC9Ends early for the " + longWord + " " + longWord + "\n";      // 18 cells at width 56
    // With the long word this row would need 39 + 1 + 42 = 82 cells, so it wraps even at width 80
    // and its 39 cells stand behind a pad of 41.
    verse += "\\xC9So does this line, which ends too early " + longWord + "\n";  // 39 at width 80
  }
  const std::map<int, std::string> sections = {{2, verse + "@end\n" + compiler::fillerText(300, 2)}};
  constexpr int PAGES = 6;
  for (const std::uint8_t margin : {12, 0}) {
    Harness harness(sections, margin, margin);
    // Six pages forward and six back give 13 shots with the opening one. Shot 12 - k must match
    // shot k: shot 6 is the turning point and shot 12 shows the opening page again.
    std::vector<LoopStep> script(PAGES, steps::nextPage());
    script.insert(script.end(), PAGES, steps::pageBack());
    const auto& shots = harness.run(2, script);
    ASSERT_EQ(shots.size(), 2u * PAGES + 1) << int(margin);
    for (int k = 0; k <= PAGES; ++k) {
      const PageShot& forward = shots[static_cast<std::size_t>(k)];
      EXPECT_EQ(shots[static_cast<std::size_t>(2 * PAGES - k)].text, forward.text) << int(margin) << " page " << k;
      // A new harness has no line starts left over from paging, so this redraw depends on the line
      // start alone.
      Harness again(sections, margin, margin);
      EXPECT_EQ(again.runFrom(forward.lineStarts[0], {}).front().text, forward.text)
          << int(margin) << " redraw of page " << k;
    }
  }
}

// A flush-right verse line narrower than its pad shows only blanks up to its
// break. Its continuation hangs from the text start, not from the verse line
// measured before it: reading on into its section and jumping there agree.
TEST(LineLayout, AVerseLineNarrowerThanItsPadHangsFromTheTextStart) {
  const std::string longWord(42, 'w');
  // Section 2 ends in verse indented by 8 cells. If that indent leaked into section 3, the
  // continuation rows would hang from the wrong column when read on, but not when jumped to.
  const std::map<int, std::string> sections = {
      {2, compiler::fillerText(40, 2) + "\n@verse\n        An indented verse line\nand its last line\n@end\n"},
      {3, "@verse\n\\xC9Ends early for the " + longWord + " " + longWord + " on\n@end\n"}};
  // The 18 cells of the first row leave a pad of 56 - 18 = 38. Each continuation hangs at 4; the
  // long word brings it to 46, so a second one does not fit beside it, but " on" does.
  const std::vector<std::string> expected = {std::string(38, ' ') + "Ends early for the", "    " + longWord,
                                             "    " + longWord + " on"};
  // This has to be a copy, because the temporary harness is gone at the end of the statement.
  const PageShot readOn = Harness(sections, 12, 12).run(2, {}).front();
  // How many rows the filler takes is not fixed here, so the verse is looked up by its first row.
  const auto first = std::ranges::find(readOn.text, expected[0]);
  ASSERT_LE(first + 3, readOn.text.end());
  EXPECT_EQ(std::vector<std::string>(first, first + 3), expected);
  const PageShot jumped = Harness(sections, 12, 12).run(3, {}).front();
  EXPECT_EQ(std::vector<std::string>(jumped.text.begin(), jumped.text.begin() + 3), expected);
}

TEST(LineLayout, ResumingAtAParagraphMarkShowsTheIndent) {
  Harness first({{1, "One line.\n\nA new paragraph begins here."}}, 12, 12);
  const PageShot& page = first.run(1, {}).front();
  ASSERT_EQ(page.text[1], "   A new paragraph begins here.");
  const LineStart start = page.lineStarts[1];

  // The line start names the paragraph mark itself.
  book::TokenDecoder decoder(*first.book);
  // Tokens are read in sequence, so the decoder has to be set to the checkpoint before the first
  // fetch.
  decoder.seekCheckpoint(1);
  std::span<const std::uint8_t> bytes;
  // One token is fetched for each position below start.position, which leaves in bytes the word of
  // the token just before that position. The remaining count of a line start is measured back from
  // the end of this word.
  for (TextPosition p = first.sectionStart(1); p < start.position; ++p)
    bytes = first.book->wordBytes(decoder.wordNumber(decoder.fetchToken()));
  // Guards the index below: a count larger than the word would wrap around in the unsigned
  // subtraction.
  ASSERT_GE(bytes.size(), start.remaining);
  EXPECT_EQ(bytes[bytes.size() - start.remaining], '~');

  Harness again({{1, "One line.\n\nA new paragraph begins here."}}, 12, 12);
  const PageShot& resumed = again.runFrom(start, {}).front();
  EXPECT_EQ(resumed.text[0], "   A new paragraph begins here.");
  // The resumed row must report the same start again, or repeated redraws would drift away from
  // the paragraph mark and lose the indent.
  EXPECT_EQ(resumed.lineStarts[0], start);
}

}  // namespace
}  // namespace korven::format::testing
