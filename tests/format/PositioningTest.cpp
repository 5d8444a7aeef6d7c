// Positioning: redraws, line-back and page-back seeks across checkpoints,
// and the found-word seek.
#include <gtest/gtest.h>

#include <algorithm>

#include "FormatterHarness.h"

namespace korven::format::testing {
namespace {

// Long sections that end with a line end, so that a section laid out on
// from the one before begins on a line of its own.
std::map<int, std::string> longSections(int words) {
  std::map<int, std::string> sections;
  for (int section = 1; section < book::SECTION_COUNT; ++section)
    sections[section] = compiler::fillerText(words, section) + "|";
  return sections;
}

struct Row {
  std::string text;
  LineStart start;
};

// Every row laid out from `checkpoint` over `pages` pages.
std::vector<Row> rowsFrom(const std::map<int, std::string>& sections, int checkpoint, int pages) {
  Harness harness(sections, 12, 12);
  const auto& shots =
      harness.run(checkpoint, std::vector<LoopStep>(static_cast<std::size_t>(pages - 1), steps::nextPage()));
  std::vector<Row> rows;
  for (const PageShot& page : shots) {
    for (int row = 0; row < PAGE_ROWS; ++row)
      rows.push_back({page.text[static_cast<std::size_t>(row)], page.lineStarts[static_cast<std::size_t>(row)]});
    if (page.endOfBook) break;
  }
  return rows;
}

TEST(Positioning, PageBackFromTheTenthLineOfACheckpointReachesIntoThePreviousOne) {
  const auto sections = longSections(400);
  Harness harness(sections, 12, 12);
  std::vector<LoopStep> script(9, steps::lineDown());
  script.push_back(steps::pageBack());
  const auto& shots = harness.run(3, script);
  ASSERT_EQ(shots.size(), 11u);
  const PageShot& first = shots[0];
  const PageShot& back = shots[10];

  const LineStart startOf3{harness.sectionStart(3), 1, FLAGS_SENTENCE_START};
  EXPECT_EQ(back.lineStarts[16], startOf3);
  for (int row = 0; row < 9; ++row)
    EXPECT_EQ(back.text[static_cast<std::size_t>(16 + row)], first.text[static_cast<std::size_t>(row)]) << row;

  const std::vector<Row> fromTwo = rowsFrom(sections, 2, 8);
  const auto seam = std::ranges::find_if(fromTwo, [&](const Row& r) { return r.start == startOf3; });
  ASSERT_NE(seam, fromTwo.end());
  ASSERT_GE(seam - fromTwo.begin(), 16);
  for (int row = 0; row < 16; ++row) {
    const Row& expected = *(seam - 16 + row);
    EXPECT_EQ(back.text[static_cast<std::size_t>(row)], expected.text) << row;
    EXPECT_EQ(back.lineStarts[static_cast<std::size_t>(row)], expected.start) << row;
  }
}

TEST(Positioning, PageBackFromTheSecondPageShowsTheFirstAndIsRefusedThere) {
  Harness harness(longSections(400), 12, 12);
  bool refused = false;
  const auto& shots = harness.run(1, {steps::nextPage(), steps::pageBack(),
                                      [&](Formatter& f) { refused = !f.seekPageBefore(f.state().lineStarts[0]); }});
  ASSERT_GE(shots.size(), 3u);
  EXPECT_EQ(shots[2].text, shots[0].text);
  EXPECT_EQ(shots[2].lineStarts, shots[0].lineStarts);
  EXPECT_TRUE(refused);
  Harness again(longSections(400), 12, 12);
  bool lineRefused = false;
  again.run(1, {[&](Formatter& f) { lineRefused = !f.seekLineBefore(); }});
  EXPECT_TRUE(lineRefused);
}

TEST(Positioning, LineBackAfterPagingForwardShowsThePreviousLastLine) {
  Harness harness(longSections(400), 12, 12);
  const auto& shots = harness.run(1, {steps::nextPage(), steps::lineBack()});
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[2].text[0], shots[0].text[24]);
  EXPECT_EQ(shots[2].lineStarts[0], shots[0].lineStarts[24]);
  for (int row = 1; row < PAGE_ROWS; ++row)
    EXPECT_EQ(shots[2].text[static_cast<std::size_t>(row)], shots[1].text[static_cast<std::size_t>(row - 1)]) << row;
}

TEST(Positioning, PageBackAcrossManyPagesRetracesThemExactly) {
  Harness harness(longSections(700), 12, 12);
  std::vector<LoopStep> script(6, steps::nextPage());
  for (int k = 0; k < 6; ++k) script.push_back(steps::pageBack());
  const auto& shots = harness.run(2, script);
  ASSERT_EQ(shots.size(), 13u);
  for (int k = 0; k <= 6; ++k) {
    EXPECT_EQ(shots[static_cast<std::size_t>(12 - k)].text, shots[static_cast<std::size_t>(k)].text) << k;
    EXPECT_EQ(shots[static_cast<std::size_t>(12 - k)].lineStarts[0], shots[static_cast<std::size_t>(k)].lineStarts[0]);
  }
}

// Rows that begin later inside the token whose byte completed the row above
// them: the inline note's opening marker after a word near the margin, a
// dash with marks and a blank after a word that reaches the margin, and a
// row of one long word carried over, which the next word overflows at once
// (in verse, the rows after the first are continuation lines).
struct LateRowStart {
  const char* name;
  std::string text;
  NoteMode noteMode;
  std::string rowBegins;  // how such a row begins
};

std::vector<LateRowStart> lateRowStarts() {
  const std::string a20(20, 'a');
  const std::string b31(31, 'b');
  const std::string b35(35, 'b');
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
  const std::string w42 = alphabet + alphabet.substr(0, 16);
  const std::string opening = "First row.|Second row.|";
  // Appended rather than "|" + text: GCC 12 at -O3 takes that for an
  // overlapping copy (-Wrestrict), wrongly.
  const std::string after = std::string("|").append(compiler::fillerText(400, 6));
  return {
      {"inline note", opening + a20 + " " + b31 + " {a note}then on." + after, NoteMode::shownInline, "<Note:"},
      {"dash and marks", opening + a20 + " " + b35 + "\xE2\x80\x94(. then on." + after, NoteMode::marker, "\xC4\xC5(."},
      {"long words", opening + b35 + " " + alphabet + " " + w42 + " " + alphabet.substr(0, 25) + " on." + after,
       NoteMode::marker, w42},
      {"long words in verse",
       opening + "\n@verse\n" + b35 + " " + alphabet + " " + w42 + " " + alphabet.substr(0, 25) + "\n@end\n" + after,
       NoteMode::marker, "    " + w42},
  };
}

TEST(Positioning, LineBackFromEveryRowShowsTheRowAboveWhereverTheRowBegins) {
  for (const LateRowStart& c : lateRowStarts()) {
    const std::map<int, std::string> sections = {{2, c.text}};
    const PageShot page = Harness(sections, 12, 12, c.noteMode).run(2, {}).front();
    ASSERT_TRUE(std::ranges::any_of(page.text.begin() + 1, page.text.end(), [&](const std::string& row) {
      return row.starts_with(c.rowBegins);
    })) << c.name;
    // Down to row k, redraw, up to row k - 1, down again: each k in turn.
    std::vector<LoopStep> script;
    for (int k = 1; k < PAGE_ROWS; ++k) {
      for (const LoopStep& step : {steps::lineDown(), steps::redraw(true), steps::lineBack(), steps::lineDown()})
        script.push_back(step);
    }
    Harness harness(sections, 12, 12, c.noteMode);
    const auto& shots = harness.run(2, script);
    ASSERT_EQ(shots.size(), script.size() + 1) << c.name;
    for (int k = 1; k < PAGE_ROWS; ++k) {
      const PageShot& down = shots[static_cast<std::size_t>(4 * k - 3)];
      const PageShot& before = shots[static_cast<std::size_t>(4 * k - 4)];
      EXPECT_EQ(down.text[0], page.text[static_cast<std::size_t>(k)]) << c.name << " row " << k;
      EXPECT_EQ(shots[static_cast<std::size_t>(4 * k - 2)].text, down.text) << c.name << " redraw at row " << k;
      EXPECT_EQ(shots[static_cast<std::size_t>(4 * k - 1)].text, before.text) << c.name << " up from row " << k;
      EXPECT_EQ(shots[static_cast<std::size_t>(4 * k)].text, down.text) << c.name << " down to row " << k;
    }
  }
}

// A book from another tool whose sections 1 and 2 end in the middle of a
// line, and whose sections 2 and 3 open with a paragraph mark and with two
// line ends: read on, the first of them ends the line the section before
// left open.
std::unique_ptr<book::Book> sectionsOpeningWithLineEnds() {
  auto book = compileSource(compiler::fixtureBook({{1, compiler::fillerText(200, 1) + " End of one!?"},
                                                   {2, "\\x7EThe second. " + compiler::fillerText(400, 2) + " Two;:"},
                                                   {3, "\\x7C\\x7CThe third. " + compiler::fillerText(400, 3)}}));
  rewriteWord(*book, "!?|", "!?");
  rewriteWord(*book, ";:|", ";:");
  return book;
}

TEST(Positioning, ASectionOpeningWithALineEndShowsTheSameRowsJumpedToAndReadOn) {
  std::vector<std::string> readOn;
  Harness reading(sectionsOpeningWithLineEnds(), 12, 12);
  for (const PageShot& page : reading.run(1, std::vector<LoopStep>(12, steps::nextPage())))
    readOn.insert(readOn.end(), page.text.begin(), page.text.end());
  for (const int section : {2, 3}) {
    Harness harness(sectionsOpeningWithLineEnds(), 12, 12);
    const auto& shots =
        harness.run(section, {steps::nextPage(), steps::pageBack(), steps::lineBack(), steps::lineDown()});
    ASSERT_EQ(shots.size(), 5u);
    const PageShot& jumped = shots[0];
    // The paragraph mark's indent opens the page; the second line end makes a blank row.
    EXPECT_TRUE(section == 2 ? jumped.text[0].starts_with("   The second.")
                             : jumped.text[0].empty() && jumped.text[1].starts_with("The third."))
        << section;
    EXPECT_EQ(shots[2].text, jumped.text) << section << ": page down, page up";
    EXPECT_EQ(std::vector<std::string>(shots[3].text.begin() + 1, shots[3].text.end()),
              std::vector<std::string>(jumped.text.begin(), jumped.text.end() - 1))
        << section << ": up";
    EXPECT_EQ(shots[4].text, jumped.text) << section << ": up, down";
    EXPECT_NE(std::search(readOn.begin(), readOn.end(), jumped.text.begin(), jumped.text.end()), readOn.end())
        << section << ": read on";
  }
}

// Our compiler ends every section with a line end; a line end that opens
// the next one then makes a blank row both ways.
TEST(Positioning, ALineEndOpeningASectionAfterALineEndKeepsItsBlankRow) {
  const std::map<int, std::string> sections = {{2, "\\x7CAfter a blank row. " + compiler::fillerText(200, 2)}};
  const PageShot jumped = Harness(sections, 12, 12).run(2, {}).front();
  EXPECT_TRUE(jumped.text[0].empty());
  EXPECT_TRUE(jumped.text[1].starts_with("After a blank row."));
  std::vector<std::string> readOn;
  Harness reading(sections, 12, 12);
  for (const PageShot& page : reading.run(1, {steps::nextPage()}))
    readOn.insert(readOn.end(), page.text.begin(), page.text.end());
  EXPECT_NE(std::search(readOn.begin(), readOn.end(), jumped.text.begin(), jumped.text.end()), readOn.end());
}

std::size_t columnOfFound(const PageShot& page, int row) {
  const std::string& attrs = page.attrs[static_cast<std::size_t>(row)];
  for (std::size_t k = 0; k + 1 < attrs.size(); k += 2)
    if (attrs.substr(k, 2) == attrRun(ATTR_FOUND, 1)) return k / 2;
  return std::string::npos;
}

TEST(Positioning, AFoundWordNearTheStartOfCheckpointOneShowsFromItsSecondLine) {
  const auto sections = longSections(400);
  Harness first(sections, 12, 12);
  const PageShot start = first.run(1, {}).front();
  // A word on the third line, well within 40 tokens of the checkpoint.
  const std::string& third = start.text[2];
  const std::string word = third.substr(0, third.find(' '));
  Harness harness(sections, 12, 12);
  const TextPosition found = harness.positionOf(word, start.lineStarts[2].position);
  ASSERT_LT(found, harness.sectionStart(1) + FOUND_APPROACH_TOKENS);
  const auto& shots = harness.run(1, {steps::found(found)});
  const PageShot& page = shots[1];
  EXPECT_EQ(page.text[0], start.text[1]);
  EXPECT_EQ(page.text[1], third);
  EXPECT_EQ(columnOfFound(page, 1), 0u);
  EXPECT_EQ(page.attrs[1].substr(0, 2 * word.size()), attrRun(ATTR_FOUND, static_cast<int>(word.size())));
  EXPECT_EQ(page.attrs[1].substr(2 * word.size(), 2), attrRun(ATTR_TEXT, 1));
}

TEST(Positioning, AFoundPositionNamingAControlCodeHighlightsTheNextWord) {
  std::map<int, std::string> sections = longSections(300);
  sections[5] = compiler::fillerText(200, 5) + " Then WHICH one came. " + compiler::fillerText(100, 9) + "|";
  Harness harness(sections, 12, 12);
  const TextPosition which = harness.positionOf("which", harness.sectionStart(5));
  ASSERT_NE(which, 0u);
  const auto& shots = harness.run(1, {steps::found(which - 1)});  // the all-caps code before it
  const PageShot& page = shots[1];
  int hits = 0;
  for (int row = 0; row < PAGE_ROWS; ++row) {
    const std::size_t column = columnOfFound(page, row);
    if (column == std::string::npos) continue;
    ++hits;
    EXPECT_EQ(page.text[static_cast<std::size_t>(row)].substr(column, 6), "WHICH ");
    EXPECT_EQ(page.attrs[static_cast<std::size_t>(row)].substr(2 * column, 12),
              attrRun(ATTR_FOUND, 5) + attrRun(ATTR_TEXT, 1));
  }
  EXPECT_EQ(hits, 1);
  EXPECT_GT(page.lineStarts[0].position, harness.sectionStart(5));
}

TEST(Positioning, AFoundWordInsideAHiddenNoteShowsTheNotesInline) {
  std::map<int, std::string> sections = longSections(300);
  sections[4] = compiler::fillerText(200, 4) + " Here{a zebra hides} it is. " + compiler::fillerText(100, 8) + "|";
  Harness harness(sections, 12, 12, NoteMode::hidden);
  const TextPosition zebra = harness.positionOf("zebra", harness.sectionStart(4));
  const auto& shots = harness.run(1, {steps::found(zebra)});
  const PageShot& page = shots[1];
  EXPECT_EQ(harness.formatter->state().noteMode, NoteMode::shownInline);
  bool seen = false;
  for (int row = 0; row < PAGE_ROWS; ++row) {
    const std::string& text = page.text[static_cast<std::size_t>(row)];
    const std::size_t at = text.find("zebra");
    if (at == std::string::npos) continue;
    seen = true;
    EXPECT_NE(page.joined().find("Here<Note: a zebra hides> it is."), std::string::npos);
    EXPECT_EQ(page.attrs[static_cast<std::size_t>(row)].substr(2 * at, 10), attrRun(ATTR_FOUND, 5));
  }
  EXPECT_TRUE(seen);
}

TEST(Positioning, RedrawingAPageThatBeginsWithAVerseContinuationKeepsItsIndent) {
  std::map<int, std::string> sections = longSections(300);
  std::string verse = "@verse\n";
  for (int k = 0; k < 30; ++k) verse += "A line of verse long enough that it wraps over the right margin here\n";
  sections[2] = compiler::fillerText(60, 2) + "\n" + verse + "@end\n" + compiler::fillerText(100, 12) + "|";
  Harness first(sections, 12, 12);
  const PageShot page = first.run(2, {}).front();
  int continuation = -1;
  for (int row = 5; row < PAGE_ROWS && continuation < 0; ++row)
    if (renderFlagsOf(page.lineStarts[static_cast<std::size_t>(row)].flags) & CONTINUATION_LINE) continuation = row;
  ASSERT_GE(continuation, 0);

  Harness harness(sections, 12, 12);
  const PageShot& redrawn = harness.runFrom(page.lineStarts[static_cast<std::size_t>(continuation)], {}).front();
  EXPECT_EQ(redrawn.lineStarts[0], page.lineStarts[static_cast<std::size_t>(continuation)]);
  for (int row = 0; row + continuation < PAGE_ROWS; ++row)
    EXPECT_EQ(redrawn.text[static_cast<std::size_t>(row)], page.text[static_cast<std::size_t>(row + continuation)])
        << row;
}

// The page also holds the line that begins at the very start of checkpoint
// 2, after a signature set flush right at the end of section 1, and the
// second line of a centred heading, which is not centred.
TEST(Positioning, RedrawFromEveryRowOfAPageGivesTheSameRows) {
  std::map<int, std::string> sections = longSections(300);
  sections[1] = compiler::fillerText(90, 1) + "\n@right H. O.\n";
  sections[2] = "Words and _slanted{a note} words_, then—a dash.\n\n" + compiler::fillerText(80, 2) +
                "\n@centre A heading\n@centre A longer heading that runs on past the end of its first line\n\n" +
                compiler::fillerText(200, 22) + "|";
  for (const NoteMode mode : {NoteMode::hidden, NoteMode::marker, NoteMode::shownInline}) {
    Harness first(sections, 12, 12, mode);
    const PageShot page = first.run(1, {}).front();
    ASSERT_TRUE(std::ranges::any_of(page.lineStarts, [&](const LineStart& start) {
      return start.position == first.sectionStart(2) && start.remaining == 1;
    }));
    for (int row = 1; row < PAGE_ROWS; ++row) {
      Harness harness(sections, 12, 12, mode);
      const PageShot& redrawn = harness.runFrom(page.lineStarts[static_cast<std::size_t>(row)], {}).front();
      for (int k = 0; k + row < PAGE_ROWS; ++k) {
        EXPECT_EQ(redrawn.text[static_cast<std::size_t>(k)], page.text[static_cast<std::size_t>(k + row)]) << row;
        EXPECT_EQ(redrawn.attrs[static_cast<std::size_t>(k)], page.attrs[static_cast<std::size_t>(k + row)]) << row;
      }
    }
  }
}

}  // namespace
}  // namespace korven::format::testing

namespace korven::format::testing {
namespace {

// The end of the book completes the line in progress, empty after the last
// line end: the last page of the book is its last 24 text lines and that one.
TEST(Positioning, PageBackFromTheEndOfTheBookShowsItsLastLines) {
  const auto sections = longSections(300);
  // Every row of checkpoint 16 onwards, to the end of the book.
  const std::vector<Row> rows = rowsFrom(sections, 16, 20);
  auto end = rows.end();
  while (end != rows.begin() && (end - 1)->text.empty()) --end;
  ASSERT_GE(end - rows.begin(), PAGE_ROWS);
  ++end;  // the empty line the end of the book completed

  Harness harness(sections, 12, 12);
  const LineStart endOfText{harness.sectionStart(book::SECTION_COUNT), 1, FLAGS_SENTENCE_START};
  const auto& shots = harness.run(1, {[&](Formatter& f) { f.seekPageBefore(endOfText); }});
  ASSERT_EQ(shots.size(), 2u);
  const PageShot& last = shots[1];
  for (int row = 0; row < PAGE_ROWS; ++row)
    EXPECT_EQ(last.text[static_cast<std::size_t>(row)], (end - PAGE_ROWS + row)->text) << row;
}

}  // namespace
}  // namespace korven::format::testing

namespace korven::format::testing {
namespace {

// A page back remembers the line starts of its section for the margins and
// note mode it laid them out with. Once either changes, the pages back are
// those a formatter that never knew the old ones lays out.
TEST(Positioning, PagesBackAfterTheMarginsOrTheNoteModeChangeAreLaidOutAnew) {
  std::string text;
  for (int i = 0; i < 90; ++i) text += compiler::fillerText(9, i) + "{A note of some words.} ";
  struct Case {
    const char* change;
    LoopStep step;
    std::uint8_t left, right;
    NoteMode noteMode;
  };
  const Case cases[] = {
      {"margins", steps::margins(0, 0), 0, 0, NoteMode::marker},
      {"note mode", steps::noteModeThenRedraw(NoteMode::shownInline), 12, 12, NoteMode::shownInline},
  };
  for (const Case& c : cases) {
    Harness harness({{1, text}}, 12, 12);
    const auto& shots = harness.run(1, {steps::nextPage(), steps::nextPage(), steps::nextPage(), steps::pageBack(),
                                        steps::pageBack(), c.step, steps::pageBack()});
    ASSERT_EQ(shots.size(), 8u) << c.change;
    Harness fresh({{1, text}}, c.left, c.right, c.noteMode);
    const auto& expected = fresh.runFrom(shots[6].lineStarts[0], {steps::pageBack()});
    ASSERT_EQ(expected.size(), 2u) << c.change;
    EXPECT_EQ(shots[7].text, expected[1].text) << c.change;
    EXPECT_EQ(shots[7].lineStarts, expected[1].lineStarts) << c.change;
  }
}

}  // namespace
}  // namespace korven::format::testing
