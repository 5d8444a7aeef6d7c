// A source without @section lines: the compiler gives it the built-in help
// page and places its 17 sections at paragraph breaks, where they do not
// show, the longest as short as the paragraphs allow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "book/BookFixedData.h"
#include "book/BookFormat.h"
#include "compiler/BookReader.h"
#include "compiler/BookSections.h"
#include "compiler/BuiltInSources.h"
#include "compiler/Compiler.h"
#include "compiler/ReaderModel.h"
#include "support/ToolRun.h"

namespace korven::compiler {
namespace {

namespace fs = std::filesystem;
using namespace korven::book;

const CharacterTable& characters() { return builtInFixedData().characters; }

// Paragraphs of filler of varying length, now and then a heading, a rule,
// verse or a paragraph that does not end its sentence.
std::string plainText(int paragraphs, int seed) {
  std::string text;
  for (int p = 0; p < paragraphs; ++p) {
    const int kind = (p + seed) % 11;
    if (kind == 3) text += "@centre A Heading " + std::to_string(p) + "\n\n";
    if (kind == 5) text += "@rule\n\n";
    if (kind == 7) text += "@verse\n" + fillerText(6, p) + "\n  " + fillerText(5, p + 1) + "\n@end\n\n";
    text += "\u201C" + fillerText(12 + (p * 37 + seed) % 70, p + seed) + "\u201D";
    text += kind == 9 ? " and so:\n\n" : "\n\n";
  }
  return text;
}

std::vector<TextPosition> sectionStarts(const std::string& source) {
  const auto book = readBook(compileBook(source, defaultGlyphSource()));
  return {book->sections.sectionStart.begin(), book->sections.sectionStart.end()};
}

TextPosition longestBookSection(const std::vector<TextPosition>& starts) {
  TextPosition longest = 0;
  for (std::size_t s = 1; s < SECTION_COUNT; ++s) longest = std::max(longest, starts[s + 1] - starts[s]);
  return longest;
}

TEST(PlacedSections, TheLongestIsAsShortAsTheParagraphsAllowAndNoneTooShort) {
  const std::string source = plainText(120, 0);
  const std::vector<TextPosition> starts = sectionStarts(source);
  const BookText placed = sectionBook(parseBookSource(source, "book.txt", characters()), characters());
  std::size_t longestParagraph = 0;
  std::string paragraph;
  std::istringstream lines(source);
  for (std::string line; std::getline(lines, line);) {
    paragraph += line;
    if (!line.empty()) continue;
    longestParagraph = std::max(longestParagraph, paragraph.size());
    paragraph.clear();
  }
  const TextPosition bookTokens = starts[SECTION_COUNT] - starts[1];
  // A paragraph holds fewer tokens than bytes, so no section is longer than
  // an even share and one paragraph more.
  EXPECT_LE(longestBookSection(starts), bookTokens / (SECTION_COUNT - 1) + longestParagraph);
  for (std::size_t s = 1; s < SECTION_COUNT; ++s) {
    EXPECT_GE(starts[s + 1] - starts[s], MIN_SECTION_TOKENS) << "section " << s;
  }
  // Section 0 is the built-in help page.
  EXPECT_EQ(placed.sections.front().bytes,
            parseBookSource(builtInHelpPage(), "help", characters()).unplaced->text.bytes);
}

// Every section renders as the bytes it was placed with, reached through its
// checkpoint, with notes shown and hidden.
TEST(PlacedSections, EverySectionRendersAsItWasPlaced) {
  const std::string source = plainText(90, 4) + "Last words{with a note} here.\n";
  const auto book = readBook(compileBook(source, defaultGlyphSource()));
  const BookText placed = sectionBook(parseBookSource(source, "book", characters()), characters());
  for (int s = 0; s < SECTION_COUNT; ++s) {
    const std::vector<std::uint8_t>& bytes = placed.sections[static_cast<std::size_t>(s)].bytes;
    EXPECT_EQ(testing::renderSection(*book, s), bytes) << "section " << s;
    EXPECT_EQ(testing::renderSection(*book, s, testing::NoteDisplay::Hidden), testing::withoutNotes(bytes))
        << "section " << s;
  }
}

// A chapter of the given paragraphs, each of about 40 tokens.
std::string chapter(const std::string& title, int paragraphs, int seed) {
  std::string text = "@chapter " + title + "\n@centre " + title + "\n\n";
  for (int p = 0; p < paragraphs; ++p) text += fillerText(30 + (p * 7 + seed) % 20, seed * 1000 + p) + "\n\n";
  return text;
}

struct PlacedBook {
  explicit PlacedBook(const std::string& source) : book(readBook(compileBook(source, defaultGlyphSource()))) {}

  TextPosition start(int section) const { return book->sections.sectionStart[static_cast<std::size_t>(section)]; }
  TextPosition length(int section) const { return start(section + 1) - start(section); }
  int firstSectionOf(int chapter) const { return book->fixedData.chapters.firstCheckpointOf(chapter); }
  // The section's text as the reader writes it, begun at its checkpoint.
  std::string text(int section) const {
    const std::vector<std::uint8_t> bytes = testing::renderSection(*book, section);
    return {bytes.begin(), bytes.end()};
  }

  std::unique_ptr<Book> book;
};

// Four chapters, the second very long: each begins a section, and the long
// one takes the 14 sections the others leave, none longer than an even
// share of it and one paragraph more.
TEST(PlacedSections, EveryChapterBeginsASectionAndALongOneTakesTheRest) {
  const PlacedBook placed(chapter("One", 2, 1) + chapter("Two", 120, 2) + chapter("Three", 2, 3) +
                          chapter("Four", 2, 4));
  const ChapterTable& chapters = placed.book->fixedData.chapters;
  ASSERT_EQ(chapters.chapterCount, 4);
  const int expected[] = {1, 2, 16, 17};
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(placed.firstSectionOf(c), expected[c - 1]) << "chapter " << c;
    EXPECT_TRUE(placed.text(placed.firstSectionOf(c))
                    .starts_with(std::string(1, char(CODE_CENTRE)) + std::string(chapters.titleOf(c))))
        << "chapter " << c << " begins its section with its heading";
  }
  TextPosition longChapter = 0;
  TextPosition longest = 0;
  for (int s = 2; s < 16; ++s) {
    longChapter += placed.length(s);
    longest = std::max(longest, placed.length(s));
  }
  constexpr TextPosition PARAGRAPH_TOKENS = 70;  // 49 words of filler, their marks and case codes at the most
  EXPECT_LE(longest, longChapter / 14 + PARAGRAPH_TOKENS) << longest << " of " << longChapter;
}

// Seventeen chapters leave the compiler no choice: each is one section,
// the very long one too.
TEST(PlacedSections, SeventeenChaptersAreTheSeventeenSections) {
  std::string source;
  for (int c = 1; c <= MAX_CHAPTERS; ++c) source += chapter("Part " + std::to_string(c), c == 9 ? 80 : 2, c);
  const PlacedBook placed(source);
  for (int c = 1; c <= MAX_CHAPTERS; ++c) {
    EXPECT_EQ(placed.firstSectionOf(c), c);
    EXPECT_TRUE(placed.text(c).find("Part " + std::to_string(c)) == 1) << "chapter " << c;
  }
  EXPECT_GT(placed.length(9), 30 * placed.length(8));
}

class RenderedBook {
 public:
  explicit RenderedBook(const std::string& source)
      : directory_(fs::temp_directory_path() / ("korven-placed-" + std::to_string(::getpid()))) {
    writeBookFiles(compileBook(source, defaultGlyphSource()), directory_);
    const test::ToolRun run = test::runTool(KORVEN_RENDER_EXE, directory_.string());
    fs::remove_all(directory_);
    EXPECT_EQ(run.status, 0) << run.output;
    std::istringstream text(run.output);
    for (std::string row; std::getline(text, row);) {
      if (row != "\f") rows.push_back(row);
    }
    while (!rows.empty() && rows.back().find_first_not_of(' ') == std::string::npos) rows.pop_back();
  }

  std::vector<std::string> rows;

 private:
  fs::path directory_;
};

// Reading on over a cut shows what the text would show without one: the
// same text with more after it is cut elsewhere and reads the same.
TEST(PlacedSections, ReadingOnAcrossThePlacesCutShowsNoSign) {
  const std::string text = plainText(100, 2);
  const std::string longer = text + plainText(30, 5);
  const std::vector<TextPosition> shorterStarts = sectionStarts(text);
  const std::vector<TextPosition> longerStarts = sectionStarts(longer);
  const auto cutElsewhere = [&](std::size_t s) {
    return std::ranges::find(longerStarts, shorterStarts[s]) == longerStarts.end();
  };
  int elsewhere = 0;
  for (std::size_t s = 2; s < SECTION_COUNT; ++s) elsewhere += cutElsewhere(s) ? 1 : 0;
  EXPECT_GT(elsewhere, 10);

  const RenderedBook shorter(text);
  const RenderedBook more(longer);
  ASSERT_GT(more.rows.size(), shorter.rows.size());
  for (std::size_t r = 0; r < shorter.rows.size(); ++r) ASSERT_EQ(shorter.rows[r], more.rows[r]) << "row " << r;
}

}  // namespace
}  // namespace korven::compiler
