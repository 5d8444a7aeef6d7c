// Word rendering: blanks, case, indents, dashes, styles, rules and stars,
// checked on the cells of the first page of a fixture book.
#include <gtest/gtest.h>

#include "FormatterHarness.h"

namespace korven::format::testing {
namespace {

// Lays out a short source text as the first section of a book and checks the first page against
// literal expectations. One parameterised suite compares displayed characters, a second compares
// the attributes of a single row with inline notes shown, and a plain test covers rules and star
// lines at an even and an odd text width. The case structs carry source and expected result
// together, and their name becomes part of the GoogleTest test name, so it must be unique within
// its suite and made of letters, digits or underscores.
struct RowCase {
  const char* name;
  const char* source;
  std::vector<std::string> rows;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RowCase. Without it a case would be printed as raw bytes.
void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class RenderingRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(RenderingRows, ShowsTheSourceText) {
  const RowCase& c = GetParam();
  Harness harness({{1, c.source}}, 12, 12);
  const PageShot& page = harness.run(1, {}).front();
  // Only the rows a case lists are compared, so further rows on the page go unchecked.
  for (std::size_t row = 0; row < c.rows.size(); ++row) EXPECT_EQ(page.text[row], c.rows[row]) << "row " << row;
}

// A doubled backslash leaves an escape for the book's own source to interpret, while a single one
// puts the byte straight into the C++ string. The literal after \x90 is split because "c" is a hex
// digit and would be absorbed into the escape. Two dashes fill four cells, and only the last of
// them is \xC5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderingRows,
    ::testing::Values(RowCase{"AutomaticBlanks", "One two, three(four) five.", {"One two, three(four) five."}},
                      RowCase{"SentenceStarts",
                              "Go. The end. Go. the end. Here Paris is. Go. Paris is.",
                              {"Go. The end. Go. the end. Here Paris is. Go. Paris is."}},
                      RowCase{"CapitalsAndDigits",
                              "Then WHICH and AB12 came. 3rd came. Éclair is.",
                              {"Then WHICH and AB12 came. 3rd came. \x90"
                               "clair is."}},
                      RowCase{"ParagraphIndent", "First.\n\nSecond one.", {"First.", "   Second one."}},
                      RowCase{"Tab", "Tab\\there.", {"Tab    here."}},
                      RowCase{"DashesJoin", "Wait\xE2\x80\x94\xE2\x80\x94no.", {"Wait\xC4\xC4\xC4\xC5no."}},
                      RowCase{"ControlBytesInsideLongerMarks",
                              "Line \\xC4\\xC4 and \\xC3\\xCE end.",
                              {"Line \xC4\xC4 and \xC3\xCE end."}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AttrCase {
  const char* name;
  const char* source;
  int row;
  std::string attrs;
};

void PrintTo(const AttrCase& c, std::ostream* out) { *out << c.name; }

class RenderingAttributes : public ::testing::TestWithParam<AttrCase> {};

// The whole attribute string of the row is compared, so the runs must add up to its visible
// length. "Plain slanted plain." gives 6 + 7 + 7 = 20 cells, with the blank after "slanted"
// counted in the last run.
TEST_P(RenderingAttributes, ColoursTheCellsByStyle) {
  const AttrCase& c = GetParam();
  Harness harness({{1, c.source}}, 12, 12, NoteMode::shownInline);
  const PageShot& page = harness.run(1, {}).front();
  EXPECT_EQ(page.attrs[static_cast<std::size_t>(c.row)], c.attrs) << page.text[static_cast<std::size_t>(c.row)];
}

// In the InlineNote case the bracket follows the "A" with no blank between: 1 + 6 + 1 + 1 + 1 + 1
// + 2 = 13 cells.
INSTANTIATE_TEST_SUITE_P(Cases, RenderingAttributes,
                         ::testing::Values(
                             // "Plain slanted plain."
                             AttrCase{"Italics", "Plain _slanted_ plain.", 0,
                                      attrRun(ATTR_TEXT, 6) + attrRun(ATTR_ITALICS, 7) + attrRun(ATTR_TEXT, 7)},
                             // "Sung loud here": italics wins over verse; the blanks stay text.
                             AttrCase{"ItalicsInsideVerse", "Before.\n@verse\nSung _loud_ here\n@end\nAfter.", 1,
                                      attrRun(ATTR_POETRY, 4) + attrRun(ATTR_TEXT, 1) + attrRun(ATTR_ITALICS, 4) +
                                          attrRun(ATTR_TEXT, 1) + attrRun(ATTR_POETRY, 4)},
                             // "Slanted  plain.": the reset ends italics.
                             AttrCase{"Reset", "\\xC0slanted \\xC1 plain.", 0,
                                      attrRun(ATTR_ITALICS, 7) + attrRun(ATTR_TEXT, 2) + attrRun(ATTR_TEXT, 6)},
                             // "A <Note: b> c.": the note in the notes colour, italics before it
                             // not carried into it.
                             AttrCase{"InlineNote", "_A{b} c._", 0,
                                      attrRun(ATTR_ITALICS, 1) + attrRun(ATTR_NOTE_BRACKET, 6) + attrRun(ATTR_TEXT, 1) +
                                          attrRun(ATTR_NOTES, 1) + attrRun(ATTR_NOTE_BRACKET, 1) +
                                          attrRun(ATTR_TEXT, 1) + attrRun(ATTR_ITALICS, 2)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each star index must be below the width. The row is cut after its last star, so width 56 with a
// last star at 50 yields 51 characters.
std::string starRow(int width, std::initializer_list<int> stars) {
  std::string row(static_cast<std::size_t>(width), ' ');
  for (const int cell : stars) row[static_cast<std::size_t>(cell)] = '*';
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

TEST(Rendering, RuledAndAsteriskLinesFillTheTextWidth) {
  struct Width {
    std::uint8_t left, right;
    int width;
    std::string stars;
  };
  // The text width is 80 less both margins. At 56 the stars stand 9 apart with 5 blanks on either
  // side; at 55 they stand 10 apart with 2 on either side.
  const std::vector<Width> widths = {
      {12, 12, 56, starRow(56, {5, 14, 23, 32, 41, 50})},
      {12, 13, 55, starRow(55, {2, 12, 22, 32, 42, 52})},
  };
  for (const Width& w : widths) {
    Harness harness({{1, "Text before.\n@rule\n@stars\nText after."}}, w.left, w.right);
    const PageShot& page = harness.run(1, {}).front();
    EXPECT_EQ(page.text[1], std::string(static_cast<std::size_t>(w.width), '\xC4')) << w.width;
    EXPECT_EQ(page.attrs[1], attrRun(ATTR_ITALICS, w.width));
    EXPECT_EQ(page.text[2], w.stars) << w.width;
    // The star row's attributes end at its last star, unlike the rule above, which spans the full
    // width.
    EXPECT_EQ(page.attrs[2], attrRun(ATTR_ITALICS, static_cast<int>(w.stars.size())));
    EXPECT_EQ(page.text[3], "Text after.");
  }
}

}  // namespace
}  // namespace korven::format::testing
