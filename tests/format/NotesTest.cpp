// Notes in their three modes.
#include <gtest/gtest.h>

#include "FormatterHarness.h"

namespace korven::format::testing {
namespace {

// One note in one mode. Only the first row of the page is compared, and attrs holds two characters
// for each cell of it, as attrRun builds them.
struct NoteCase {
  const char* name;
  NoteMode mode;
  const char* source;
  std::string row;
  std::string attrs;  // empty: not checked
};

// GoogleTest finds this by argument-dependent lookup and names a failing case with it; otherwise
// it would dump the struct as raw bytes.
void PrintTo(const NoteCase& c, std::ostream* out) { *out << c.name; }

class NoteModes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteModes, ShowTheNoteAsTheModeSays) {
  const NoteCase& c = GetParam();
  Harness harness({{1, c.source}}, 12, 12, c.mode);
  const PageShot& page = harness.run(1, {}).front();
  EXPECT_EQ(page.text[0], c.row);
  if (!c.attrs.empty()) {
    EXPECT_EQ(page.attrs[0], c.attrs);
  }
}

// Margins of 12 on both sides leave 56 of 80 columns. Heading<Note> takes 13 cells, and (56 - 13)
// / 2 rounds down to the 21 blanks expected. In the Inline case the runs add up to 6 + 6 + 1 + 1 +
// 1 + 4 + 1 + 7 = 27 cells, the length of the row; the blanks inside the note keep the text
// attribute.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteModes,
    ::testing::Values(NoteCase{"HiddenJoinsTheText", NoteMode::hidden, "Before{a note of some length} after.",
                               "Before after.", attrRun(ATTR_TEXT, 13)},
                      NoteCase{"Marker", NoteMode::marker, "Before{a note} after.", "Before<Note> after.",
                               attrRun(ATTR_TEXT, 6) + attrRun(ATTR_FOUND, 6) + attrRun(ATTR_TEXT, 7)},
                      NoteCase{"Inline", NoteMode::shownInline, "Before{a note} after.", "Before<Note: a note> after.",
                               attrRun(ATTR_TEXT, 6) + attrRun(ATTR_NOTE_BRACKET, 6) + attrRun(ATTR_TEXT, 1) +
                                   attrRun(ATTR_NOTES, 1) + attrRun(ATTR_TEXT, 1) + attrRun(ATTR_NOTES, 4) +
                                   attrRun(ATTR_NOTE_BRACKET, 1) + attrRun(ATTR_TEXT, 7)},
                      NoteCase{"ItalicsSurviveANote", NoteMode::marker, "_Slanted{a note} still_ plain.",
                               "Slanted<Note> still plain.",
                               attrRun(ATTR_ITALICS, 7) + attrRun(ATTR_FOUND, 6) + attrRun(ATTR_TEXT, 1) +
                                   attrRun(ATTR_ITALICS, 5) + attrRun(ATTR_TEXT, 7)},
                      NoteCase{"CentredLineWithAMarkerIsCentred", NoteMode::marker, "@centre Heading{a note}\nText.",
                               std::string(21, ' ') + "Heading<Note>", ""},
                      NoteCase{"CentredLineWithAnInlineNoteIsNot", NoteMode::shownInline,
                               "@centre Heading{a note}\nText.", "Heading<Note: a note>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Notes, AHiddenNoteDoesNotCountLines) {
  std::string note;
  // Each pass adds 21 characters, so the note has 2520, or 45 full rows of 56 cells. That is more
  // than a page, so counting its lines would change what the page shows.
  for (int k = 0; k < 120; ++k) note += " words of a long note";
  const std::string text = compiler::fillerText(500, 3);
  // No blanks are added around the braces, so hiding the note leaves exactly the plain text.
  const std::string withNote = text.substr(0, 200) + "{" + note + "}" + text.substr(200);
  Harness plain({{1, text}}, 12, 12, NoteMode::hidden);
  Harness noted({{1, withNote}}, 12, 12, NoteMode::hidden);
  EXPECT_EQ(noted.run(1, {}).front().text, plain.run(1, {}).front().text);
}

TEST(Notes, AnInlineNoteKeepsItsLayoutAcrossALineBreak) {
  // The five words and their blanks take 45 cells, ffff takes 4 and <Note: takes 6. The marker's
  // blank then falls in the 56th and last cell, and the note's first word has to open the next
  // row.
  const char* source = "Aaaaaaaa bbbbbbbb cccccccc dddddddd eeeeeeee ffff{a note that runs over the line} end.|";
  Harness harness({{1, source}}, 12, 12, NoteMode::shownInline);
  const PageShot page = harness.run(1, {}).front();
  EXPECT_EQ(page.text[0], "Aaaaaaaa bbbbbbbb cccccccc dddddddd eeeeeeee ffff<Note:");
  EXPECT_EQ(page.text[1], "a note that runs over the line> end.");
  EXPECT_EQ(page.attrs[1].substr(0, 2), attrRun(ATTR_NOTES, 1));
  // The saved line start carries the note style, since a layout that begins there does not meet
  // the opening brace.
  EXPECT_TRUE(styleFlagsOf(page.lineStarts[1].flags) & STYLE_NOTE);

  // Resumed there directly, as going to a bookmark does, and rebuilt through
  // the text before it, as the other redraws do: the same rows.
  for (const bool noteCheck : {false, true}) {
    // A new harness each time, so the row is rebuilt from the saved line start and not from
    // anything an earlier layout left behind.
    Harness again({{1, source}}, 12, 12, NoteMode::shownInline);
    const PageShot& resumed = again.runFrom(page.lineStarts[1], {}, noteCheck).front();
    EXPECT_EQ(resumed.text[0], page.text[1]) << noteCheck;
    EXPECT_EQ(resumed.attrs[0], page.attrs[1]) << noteCheck;
    EXPECT_EQ(resumed.text[1], page.text[2]) << noteCheck;
  }
}

}  // namespace
}  // namespace korven::format::testing

namespace korven::format::testing {
namespace {

TEST(Notes, ALineEndRightAfterAnInlineMarkerThatEndedTheLineMakesNoEmptyLine) {
  struct Case {
    const char* source;
    std::vector<std::string> rows;
  };
  // In the first and last cases 49 cells of text, the 6 of the marker and its blank make 56, a
  // full row. In the middle one they make 17 + 6 + 1 = 24.
  const std::vector<Case> cases = {
      // The marker's blank fills the last cell: the line end in the same token adds nothing.
      {"Aaaaaaaa bbbbbbbb cccccccc dddddddd eeeeeeee ffff{|a note} end.",
       {"Aaaaaaaa bbbbbbbb cccccccc dddddddd eeeeeeee ffff<Note:", "a note> end."}},
      // With room left, the line end ends the line as usual.
      {"Aaaaaaaa bbbbbbbb{|a note} end.", {"Aaaaaaaa bbbbbbbb<Note:", "a note> end."}},
      {"Aaaaaaaa bbbbbbbb cccccccc dddddddd eeeeeeee ffff{~a note} end.",
       {"Aaaaaaaa bbbbbbbb cccccccc dddddddd eeeeeeee ffff<Note:", "   a note> end."}},
  };
  for (const Case& c : cases) {
    Harness harness({{1, c.source}}, 12, 12, NoteMode::shownInline);
    const PageShot& page = harness.run(1, {}).front();
    // An extra empty line would push the note's words down to the third row, so comparing the
    // second is enough to catch it.
    for (std::size_t row = 0; row < c.rows.size(); ++row) EXPECT_EQ(page.text[row], c.rows[row]) << c.source;
  }
}

}  // namespace
}  // namespace korven::format::testing
