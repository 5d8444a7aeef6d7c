// Page composition: rows of the drawing page, the seam between two pages,
// the end of the book, bookmark marking, plain characters and the copy
// output path.
#include <gtest/gtest.h>

#include <algorithm>

#include "FormatterHarness.h"

namespace korven::format::testing {
namespace {

// Turns each run of blanks and line ends into one blank and drops those at either end, so that
// source text can be compared with joined rows: " a \n b " gives "a b".
std::string collapsedBlanks(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

TEST(Pages, TheLineThatDidNotFitOpensTheNextPage) {
  const std::string source = compiler::fillerText(700, 7);
  Harness harness({{1, source}}, 12, 12);
  const auto& shots = harness.run(1, {steps::nextPage()});
  ASSERT_EQ(shots.size(), 2u);
  // The entry at NEXT_PAGE_ENTRY lies beyond the visible rows and keeps the start of the line that
  // did not fit.
  EXPECT_EQ(shots[1].lineStarts[0], shots[0].lineStarts[NEXT_PAGE_ENTRY]);
  const std::string shown = shots[0].joined() + " " + shots[1].joined();
  // The two pages joined by one blank must be a prefix of the source, so a word lost or shown
  // twice at the seam fails here.
  EXPECT_EQ(collapsedBlanks(source).substr(0, shown.size()), shown);
  for (const PageShot& page : shots)
    for (const std::string& row : page.text) EXPECT_FALSE(row.empty());
}

TEST(Pages, TheEndOfTheBookBlanksOnlyTheTextAreaBelowAndStays) {
  Harness harness({{17, "The very last words of the book."}}, 12, 12);
  // Fills the text memory with a cell the formatter would not write here, so that cells it leaves
  // alone can be told from those it blanks.
  std::ranges::fill(harness.textMemory, makeCell('X', 0x11));
  const auto& shots = harness.run(17, {steps::nextPage(), steps::nextPage()});
  ASSERT_EQ(shots.size(), 3u);
  const PageShot& end = shots[0];
  EXPECT_TRUE(end.endOfBook);
  const auto lastRow =
      std::find_if(end.text.rbegin(), end.text.rend(), [](const std::string& r) { return !r.empty(); });
  // The distance from the last row with text to rend() is that row's index plus one: text in row 0
  // alone gives 1, the first row to be blank.
  const int blankFrom = static_cast<int>(end.text.rend() - lastRow);
  ASSERT_LT(blankFrom, PAGE_ROWS);
  for (int row = blankFrom; row < PAGE_ROWS; ++row) {
    const auto cells = harness.formatter->drawingRow(row);
    // With margins of 12 the text area is columns 12 to 67. Its two edge cells must be blanked,
    // while columns 11 and 68 just outside keep the fill.
    EXPECT_EQ(cells[11], makeCell('X', 0x11)) << row;
    EXPECT_EQ(cells[12], makeCell(' ', ATTR_TEXT)) << row;
    EXPECT_EQ(cells[67], makeCell(' ', ATTR_TEXT)) << row;
    EXPECT_EQ(cells[68], makeCell('X', 0x11)) << row;
  }
  // Forward commands leave the last page as it is.
  EXPECT_EQ(shots[1].text, end.text);
  EXPECT_EQ(shots[2].text, end.text);
}

// A book from another tool may end straight after its last word, with no
// line end before the end of the book. Its last line here overflows at every
// width, and the line before it is the last row of a page.
TEST(Pages, ABookThatEndsWithoutALineEndShowsItsLastWordsOnTheNextPage) {
  // 40 cells, a blank and 41 more make 82, too many even for the 80 columns without margins.
  // Margins of 19 leave 42, so each word still fits a row by itself.
  const std::string first(40, 'y');
  const std::string last = std::string(39, 'z') + "!?";
  std::string source;
  // These short rows take up all but the last row of the page, which leaves that one for the word
  // of y's.
  for (int row = 1; row < PAGE_ROWS; ++row) source += "Row " + std::to_string(row) + ".|";
  source += first + " " + last;
  for (const auto& [left, right] : {std::pair{0, 0}, {12, 12}, {19, 19}}) {
    auto book = compileSource(compiler::fixtureBook({{17, source}}));
    // The compiled section ends in a line end after "!?". Taking it out of the stored word leaves
    // the end of the book to complete the last line.
    rewriteWord(*book, "!?|", "!?");
    Harness harness(std::move(book), static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(right));
    // Shot 0 is the first page and each step adds one: 1 and 3 are the last page, 2 is the way
    // back and 4 the line back.
    const auto& shots = harness.run(17, {steps::nextPage(), steps::pageBack(), steps::nextPage(), steps::lineBack()});
    ASSERT_EQ(shots.size(), 5u) << left;
    EXPECT_FALSE(shots[0].endOfBook) << left;
    EXPECT_EQ(shots[0].text[PAGE_ROWS - 1], first) << left;
    for (const std::size_t page : {1u, 3u}) {
      EXPECT_TRUE(shots[page].endOfBook) << left;
      EXPECT_EQ(shots[page].text[0], last) << left;
      EXPECT_TRUE(shots[page].text[1].empty()) << left;
    }
    EXPECT_EQ(shots[2].text, shots[0].text) << left;
    EXPECT_EQ(shots[4].text[0], shots[0].text[PAGE_ROWS - 1]) << left;
    EXPECT_EQ(shots[4].text[1], last) << left;
  }
}

TEST(Pages, ABookmarkColumnMarksItsWordInTheFirstRow) {
  Harness first({{1, "Here is the bookmarked word, and more text follows it."}}, 12, 12);
  const PageShot page = first.run(1, {}).front();

  Harness harness({{1, "Here is the bookmarked word, and more text follows it."}}, 12, 12);
  const LineStart& top = page.lineStarts[0];
  // "bookmarked" begins in text column 12.
  harness.formatter->openAtWord({top.position, top.remaining, top.flags, storedNoteMode(NoteMode::marker), 12, 12, 12});
  const PageShot& marked = harness.runFrom(page.lineStarts[0], {}).front();
  EXPECT_EQ(marked.text[0], page.text[0]);
  EXPECT_EQ(marked.attrs[0].substr(0, 24), page.attrs[0].substr(0, 24));
  // Two characters stand for each cell, so column 12 is at 24 and the ten letters of "bookmarked"
  // take 20. The pieces on either side must be unchanged.
  EXPECT_EQ(marked.attrs[0].substr(24, 20), attrRun(ATTR_BOOKMARK, 10));
  EXPECT_EQ(marked.attrs[0].substr(44), page.attrs[0].substr(44));
  EXPECT_EQ(marked.attrs[1], page.attrs[1]);
}

TEST(Pages, PlainCharactersShowTheBooksQuotationMarksAsDoubleQuotes) {
  Harness harness({{1,
                    "She said \xE2\x80\x9Cyes\xE2\x80\x9D"
                    " and left\xE2\x80\x94quickly."}},
                  12, 12);
  // Set before the run, since the characters are chosen as the page is laid out.
  harness.formatter->setPlainCharacters(true);
  EXPECT_EQ(harness.run(1, {}).front().text[0], "She said \"yes\" and left\xC4\xC4quickly.");
}

TEST(Pages, CopyModeSendsTheSelectedLinesToTheOutput) {
  const std::string source =
      "@centre A centred heading\nFirst line of the copied text runs on here and it wraps\nonto a second line and "
      "a third one, which is long enough to make it.";
  Harness harness({{1, source}}, 12, 12);
  // Copied by value because the temporary Harness is gone at the end of this statement, and a
  // reference into its shots would dangle.
  const PageShot page = Harness({{1, source}}, 12, 12).run(1, {}).front();
  // The heading has 17 characters, and (56 - 17) / 2 rounds down to 19. "heading" follows "A
  // centred ", ten cells further on, hence the column 29 the copy begins at.
  ASSERT_EQ(page.text[0], std::string(19, ' ') + "A centred heading");
  ASSERT_EQ(page.text[1], "First line of the copied text runs on here and it wraps");
  ASSERT_EQ(page.text[2], "onto a second line and a third one, which is long enough");

  // Runs as a step after the first page is shown. The marks come from an equal layout of the same
  // source, and the redraw from the first mark does the copying.
  auto copy = [&](Formatter& f) {
    const FormatterState& s = f.state();
    f.beginCopy({page.lineStarts[0].position, page.lineStarts[0].remaining, page.lineStarts[0].flags,
                 storedNoteMode(s.noteMode), s.leftMargin, s.rightMargin, 29},  // from "heading"
                {page.lineStarts[2].position, page.lineStarts[2].remaining, page.lineStarts[2].flags,
                 storedNoteMode(s.noteMode), s.leftMargin, s.rightMargin, 13});  // to "second"
    f.redrawFromLineStart(true);
  };
  const auto& shots = harness.run(1, {copy});
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(harness.formatter->state().scrollMode, ScrollMode::copyFinished);
  EXPECT_EQ(harness.copyOutput.clears, 1);
  EXPECT_EQ(harness.copyOutput.closes, 1);
  const std::string margin(12, ' ');
  ASSERT_EQ(harness.copyOutput.lines.size(), 3u);
  // Cells before the starting column become blanks instead of being cut, so the copied word keeps
  // its column.
  EXPECT_EQ(harness.copyOutput.lines[0], margin + std::string(29, ' ') + "heading");
  EXPECT_EQ(harness.copyOutput.lines[1], margin + page.text[1]);
  // The end column is exclusive: 13 keeps the 13 characters of "onto a second", and 43 blanks fill
  // the row up to 56.
  EXPECT_EQ(harness.copyOutput.lines[2], margin + "onto a second" + std::string(43, ' '));
  // The screen was not touched by the copy.
  EXPECT_EQ(shots[1].text, page.text);
}

TEST(Pages, AFailedCopyWriteEndsTheRun) {
  const std::string source = "One line of text that wraps onto another line because it is long enough to.";
  Harness harness({{1, source}}, 12, 12);
  // The very first write fails, so no line is stored, yet the output must still be closed once and
  // the copy mode must end.
  harness.copyOutput.failAtLine = 0;
  auto copy = [](Formatter& f) {
    const FormatterState& s = f.state();
    f.beginCopy({s.lineStarts[0].position, s.lineStarts[0].remaining, s.lineStarts[0].flags, storedNoteMode(s.noteMode),
                 12, 12, 0},
                {s.lineStarts[3].position, 0, 0, storedNoteMode(s.noteMode), 12, 12, 5});
    f.redrawFromLineStart(true);
  };
  harness.run(1, {copy});
  EXPECT_TRUE(harness.copyOutput.lines.empty());
  EXPECT_EQ(harness.copyOutput.closes, 1);
  EXPECT_EQ(harness.formatter->state().scrollMode, ScrollMode::copyFinished);
}

TEST(Pages, ACopyEndingOnARuleEndsThereThoughTheLinesAfterShareItsToken) {
  const std::string source = "Text before the rule.\n@rule\n\n\nText after the rule, which is not copied.";
  const PageShot page = Harness({{1, source}}, 12, 12).run(1, {}).front();
  int rule = 0;
  while (rule < PAGE_ROWS && page.text[static_cast<std::size_t>(rule)].rfind('\xC4', 0) != 0) ++rule;
  // Also makes sure that a row below the rule exists, since its line start is read next.
  ASSERT_LT(rule, PAGE_ROWS - 1);
  const LineStart& ruleStart = page.lineStarts[static_cast<std::size_t>(rule)];
  // The case depends on this: both lines start at the same token, so the position alone cannot
  // tell the rule from the line after it.
  ASSERT_EQ(page.lineStarts[static_cast<std::size_t>(rule) + 1].position, ruleStart.position);

  Harness harness({{1, source}}, 12, 12);
  auto copy = [&](Formatter& f) {
    const std::uint8_t notes = storedNoteMode(f.state().noteMode);
    // The end mark takes the rule's own remaining count and flags along with its position, and
    // column 56 takes in the full width of the row.
    f.beginCopy({page.lineStarts[0].position, page.lineStarts[0].remaining, page.lineStarts[0].flags, notes, 12, 12, 0},
                {ruleStart.position, ruleStart.remaining, ruleStart.flags, notes, 12, 12, 56});
    f.redrawFromLineStart(true);
  };
  harness.run(1, {copy});
  // Rows 0 up to and including the rule make rule + 1 lines; one more would mean the copy ran on
  // into the blank line below.
  ASSERT_EQ(harness.copyOutput.lines.size(), static_cast<std::size_t>(rule) + 1);
  EXPECT_EQ(harness.copyOutput.lines.back(), std::string(12, ' ') + page.text[static_cast<std::size_t>(rule)]);
}

}  // namespace
}  // namespace korven::format::testing
