// Redrawing the page after a change of settings, and the rows that
// continuous scrolling lays out below the screen.
#include <gtest/gtest.h>

#include "FormatterHarness.h"

namespace korven::format::testing {
namespace {

// Lays out small books, applies a redraw or a scroll to them through the formatter, and compares
// the result with a page captured beforehand. For a page that starts inside a note or a wrapped
// verse line, one harness supplies the page, a row's line start is picked from it, and a second
// harness built from the same source starts there. A line start carries over between the two
// because the source is identical. Where a script is given, the first shot is the page before any
// step, and one more follows for each step.
const std::string NOTED_TEXT =
    "Before the note comes some text, _slanted{a note long enough to run over several lines of the page, "
    "so that a row begins inside it, and then it runs on a little further still before its end} still "
    "slanted_ and plain again. " +
    compiler::fillerText(200, 3);

// Scans the style half of each line start's flags from row 1, so a positive result always has a
// row above it. It returns -1 when no such row exists, so callers assert a positive value before
// using it as an index.
int firstRowInsideANote(const PageShot& page) {
  for (int row = 1; row < PAGE_ROWS; ++row)
    if (styleFlagsOf(page.lineStarts[static_cast<std::size_t>(row)].flags) & STYLE_NOTE) return row;
  return -1;
}

TEST(Redraw, APageThatBeginsInsideAnInlineNoteIsRebuiltAtTheSameRow) {
  // The page is copied out here, because the harness is a temporary that is gone after this
  // statement.
  const PageShot page = Harness({{1, NOTED_TEXT}}, 12, 12, NoteMode::shownInline).run(1, {}).front();
  const int row = firstRowInsideANote(page);
  ASSERT_GT(row, 0);
  Harness harness({{1, NOTED_TEXT}}, 12, 12, NoteMode::shownInline);
  const PageShot& redrawn = harness.runFrom(page.lineStarts[static_cast<std::size_t>(row)], {}).front();
  // Row k of the redrawn page matches row k + row of the old one. The comparison stops where the
  // old page ends, since later rows have no counterpart there.
  for (int k = 0; k + row < PAGE_ROWS; ++k) {
    EXPECT_EQ(redrawn.text[static_cast<std::size_t>(k)], page.text[static_cast<std::size_t>(k + row)]) << k;
    EXPECT_EQ(redrawn.attrs[static_cast<std::size_t>(k)], page.attrs[static_cast<std::size_t>(k + row)]) << k;
  }
}

// A damaged reading view (one inside the help text) that asks for a line-back
// redraw has no line before it to lay out from.
TEST(Redraw, AViewThatCannotBeRebuiltShowsTheStartOfTheBook) {
  Harness harness({{1, NOTED_TEXT}}, 12, 12);
  // Both seek options of the margins command: a continuation line inside a note.
  const LineStart damaged{harness.sectionStart(1), 0, makeFlagsWord(CONTINUATION_LINE, STYLE_POETRY | STYLE_NOTE)};
  const auto& shots = harness.run(1, {[&](Formatter& f) {
                                        f.setPageStart(damaged);
                                        // These are the margins already in force, so the page
                                        // start is the only thing altered between the first two
                                        // shots.
                                        f.redrawWithMargins(12, 12);
                                      },
                                      steps::lineDown(), steps::lineBack()});
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(shots[1].text, shots[0].text);
  EXPECT_EQ(shots[1].lineStarts[0], shots[0].lineStarts[0]);
  // No option of the refused seek is left over for the next one.
  EXPECT_EQ(shots[3].text, shots[1].text);
}

TEST(Redraw, NewMarginsOnAPageInsideANoteStartAtTheSameByteAndKeepTheStyleAfterIt) {
  const PageShot page = Harness({{1, NOTED_TEXT}}, 12, 12, NoteMode::shownInline).run(1, {}).front();
  const int row = firstRowInsideANote(page);
  ASSERT_GT(row, 0);
  Harness harness({{1, NOTED_TEXT}}, 12, 12, NoteMode::shownInline);
  const auto& shots = harness.runFrom(page.lineStarts[static_cast<std::size_t>(row)], {steps::margins(0, 0)});
  ASSERT_EQ(shots.size(), 2u);
  const PageShot& wide = shots[1];
  EXPECT_EQ(wide.lineStarts[0], page.lineStarts[static_cast<std::size_t>(row)]);
  const std::string& oldFirst = page.text[static_cast<std::size_t>(row)];
  // The wider row begins at the same byte and has room for at least the words of the narrow one,
  // so only that prefix is compared.
  EXPECT_EQ(wide.text[0].substr(0, oldFirst.size()), oldFirst);
  EXPECT_EQ(wide.attrs[0].substr(0, 2), attrRun(ATTR_NOTES, 1));
  const std::string joined = wide.joined();
  const std::size_t still = joined.find("> still slanted and plain");
  ASSERT_NE(still, std::string::npos) << joined;
  // "still" is slanted again after the note: find it on its row.
  for (int k = 0; k < PAGE_ROWS; ++k) {
    const std::size_t at = wide.text[static_cast<std::size_t>(k)].find("> still");
    if (at == std::string::npos) continue;
    // Attributes take two characters a cell. The match begins at the bracket, so at + 2 is the "s"
    // of "still", and its five cells are the 10 characters from 2 * (at + 2).
    EXPECT_EQ(wide.attrs[static_cast<std::size_t>(k)].substr(2 * (at + 2), 10), attrRun(ATTR_ITALICS, 5));
  }
}

TEST(Redraw, HidingNotesOnAPageInsideANoteShowsTheLineThatHoldsIt) {
  const PageShot page = Harness({{1, NOTED_TEXT}}, 12, 12, NoteMode::shownInline).run(1, {}).front();
  const int row = firstRowInsideANote(page);
  ASSERT_GT(row, 0);
  Harness harness({{1, NOTED_TEXT}}, 12, 12, NoteMode::shownInline);
  const auto& shots =
      harness.runFrom(page.lineStarts[static_cast<std::size_t>(row)], {steps::noteModeThenRedraw(NoteMode::hidden)});
  ASSERT_EQ(shots.size(), 2u);
  const PageShot& hidden = shots[1];
  // Without the note this row is 54 cells long. The text width is 56, and " and" would bring it to
  // 58, so the line breaks after the second "slanted".
  EXPECT_EQ(hidden.text[0], "Before the note comes some text, slanted still slanted");
  EXPECT_EQ(hidden.lineStarts[0].position, harness.sectionStart(1));
}

TEST(Redraw, NewMarginsOnAVerseContinuationStartWithTheLineBeforeIt) {
  std::string verse = "Prose first.\n@verse\n";
  // Each verse line is 67 or 68 characters long, more than the 56 cells at margins 12 and 12 and
  // the 60 at margins 10 and 10, so it wraps under both settings.
  for (int k = 0; k < 20; ++k)
    verse += "Verse line " + std::to_string(k) + " that is long enough to wrap over the right margin here\n";
  verse += "@end\n";
  const PageShot page = Harness({{1, verse}}, 12, 12).run(1, {}).front();
  int row = -1;
  for (int k = 5; k < PAGE_ROWS && row < 0; ++k)
    if (renderFlagsOf(page.lineStarts[static_cast<std::size_t>(k)].flags) & CONTINUATION_LINE) row = k;
  // The row above is read next as the line's beginning, so an index of -1 must be stopped here.
  ASSERT_GT(row, 0);
  const std::string verseLine = page.text[static_cast<std::size_t>(row - 1)];
  Harness harness({{1, verse}}, 12, 12);
  const auto& shots = harness.runFrom(page.lineStarts[static_cast<std::size_t>(row)], {steps::margins(10, 10)});
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].text[0], page.text[static_cast<std::size_t>(row)]);
  // The redraw steps back one line: shot 0 opens on the continuation, shot 1 on the row before it,
  // laid out wider.
  EXPECT_EQ(shots[1].text[0].substr(0, verseLine.size()), verseLine);
  EXPECT_FALSE(renderFlagsOf(shots[1].lineStarts[0].flags) & CONTINUATION_LINE);
}

TEST(Redraw, ContinuousScrollLaysRowsOutBelowTheScreen) {
  const std::string text = compiler::fillerText(900, 5);
  // Plain auto copies the shots, which lets them outlive the temporary harness. The second page
  // serves as the expected content of the rows below the screen.
  const auto pages = Harness({{1, text}}, 12, 12).run(1, {steps::nextPage()});
  Harness harness({{1, text}}, 12, 12);
  auto startScroll = [](Formatter& f) { f.beginContinuousScroll(); };
  auto nextRow = [](Formatter& f) {
    f.advanceScrollRow();
    f.shiftLineStarts();
  };
  harness.run(1, {startScroll, nextRow, nextRow});
  // One start and two further steps account for the three rows checked. Column 12 is the left
  // margin and 56 the text width. Trailing blanks are cut because the captured page text has none.
  for (int k = 0; k < 3; ++k) {
    const auto row = harness.formatter->drawingRow(PAGE_ROWS + k).subspan(12, 56);
    std::string shown;
    for (const ScreenCell cell : row) shown += static_cast<char>(cellCharacter(cell));
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, pages[1].text[static_cast<std::size_t>(k)]) << k;
  }
  // With three rows of the next page laid out, the entry for the following page must name the
  // start of its fourth row, index 3.
  EXPECT_EQ(harness.formatter->state().lineStarts[NEXT_PAGE_ENTRY], pages[1].lineStarts[3]);
}

}  // namespace
}  // namespace korven::format::testing
