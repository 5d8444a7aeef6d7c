// What a source says of its fixed data: the title screen's lines, the
// chapters and, through the glyph source's headers, the character table;
// and what the compiler refuses of it, with file and line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/FixedDataFile.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "tests/compiler/RefusalOf.h"

namespace korven::compiler {
namespace {

// Compiles short book sources given as strings and reads the result back, so the directives are
// judged by what a reader of the finished book gets. Sources that should pass go through
// compileBook and then readBook; faulty ones go to refusalOf, whose message is searched for an
// expected fragment. The glyph source is a string as well, so a test can alter a few of its
// headers and compile the same kind of book against them.
book::BookFixedData fixedDataOf(const std::string& source, const std::string& glyphs = defaultGlyphSource(),
                                const std::string& name = "book.txt") {
  const BookFiles files = compileBook(source, glyphs, std::nullopt, {.sourceName = name});
  // An ASSERT_ macro returns without a value and so cannot stand in a function that has a result;
  // EXPECT_ notes the failure and goes on.
  EXPECT_TRUE(files.fco.has_value());
  // The book read here dies at the end of the statement, so the fixed data is returned by value
  // and not by reference.
  return readBook(files)->fixedData;
}

using test::refusalOf;

// Each line keeps its line end, so a fixture book can be appended directly and the directives
// still stand before its first @section.
constexpr char TITLE_LINES[] = "@title THE MILL\n@author JANE EXAMPLE\n@year 1901\n";

TEST(FixedDataSource, TheTitleScreenAndTheChaptersAsTheSourceNamesThem) {
  // The map's keys are sections and chapters are numbered by their order: the key 5 comes second,
  // so chapter 2 begins at checkpoint 5.
  const book::BookFixedData data =
      fixedDataOf(TITLE_LINES + fixtureBook({}, {{1, "Part One: The Mill"}, {5, ""}, {12, "Part \u201CThree\u201D"}}));
  EXPECT_EQ(data.title.text(), "THE MILL");
  EXPECT_EQ(data.author.text(), "JANE EXAMPLE");
  EXPECT_EQ(data.year.text(), "1901");
  const book::ChapterTable& chapters = data.chapters;
  // Fatal, because the lines below ask for chapters 2 and 3.
  ASSERT_EQ(chapters.chapterCount, 3);
  EXPECT_EQ(chapters.firstCheckpointOf(1), 1);
  EXPECT_EQ(chapters.firstCheckpointOf(2), 5);
  EXPECT_EQ(chapters.firstCheckpointOf(3), 12);
  EXPECT_EQ(chapters.titleOf(1), "Part One: The Mill");
  EXPECT_EQ(chapters.titleOf(2), "");
  EXPECT_EQ(chapters.titleOf(3), "Part \xA9Three\xAA") << "titles are in the book's codes";
  // Untitled chapters count from 1: the second shows as Chapter 02.
  EXPECT_EQ(chapters.untitledNumberOf(2), 2);
}

TEST(FixedDataSource, SectionOneAlwaysStartsTheFirstChapter) {
  const book::ChapterTable none = fixedDataOf(fixtureBook({})).chapters;
  EXPECT_EQ(none.chapterCount, 1);
  EXPECT_EQ(none.firstCheckpointOf(1), 1);
  EXPECT_EQ(none.titleOf(1), "");
  // One chapter named at section 9 gives two: an untitled one for sections 1 to 8, then "Second".
  const book::ChapterTable later = fixedDataOf(fixtureBook({}, {{9, "Second"}})).chapters;
  ASSERT_EQ(later.chapterCount, 2);
  EXPECT_EQ(later.firstCheckpointOf(1), 1);
  EXPECT_EQ(later.titleOf(1), "");
  EXPECT_EQ(later.firstCheckpointOf(2), 9);
  // The fullest table, with a chapter at each section. It counts from 1 because section 0 is the
  // help page, which no chapter may hold.
  const book::ChapterTable every = fixedDataOf(fixtureBook({},
                                                           [] {
                                                             std::map<int, std::string> all;
                                                             for (int s = 1; s <= book::MAX_CHAPTERS; ++s)
                                                               all[s] = std::string("C").append(std::to_string(s));
                                                             return all;
                                                           }()))
                                       .chapters;
  EXPECT_EQ(every.chapterCount, book::MAX_CHAPTERS);
  EXPECT_EQ(every.firstCheckpointOf(book::MAX_CHAPTERS), book::MAX_CHAPTERS);
}

TEST(FixedDataSource, WithoutATitleTheSourceFilesNameIsTheTitle) {
  // Directory and extension are both dropped.
  EXPECT_EQ(fixedDataOf(fixtureBook({}), defaultGlyphSource(), "books/my-novel.txt").title.text(), "my-novel");
  // A file name that is too long is cut to the line's width, whereas an @author or @year that is
  // too long is refused.
  EXPECT_EQ(fixedDataOf(fixtureBook({}), defaultGlyphSource(), std::string(50, 'n') + ".txt").title.text(),
            std::string(book::TITLE_LINE_CELLS, 'n'));
  // The accented letter becomes the single code 82h. The snowman turns into '?' only because this
  // is a file name; in a written @title it is refused.
  EXPECT_EQ(fixedDataOf(fixtureBook({}), defaultGlyphSource(), "caf\u00E9\u2603.txt").title.text(), "caf\x82?")
      << "a character the book has no code for shows as '?'";
  const book::BookFixedData data = fixedDataOf(fixtureBook({}));
  EXPECT_TRUE(data.author.empty());
  EXPECT_TRUE(data.year.empty());
}

// A glyph source whose 80h draws š instead of Ç (and 14h, the built-in
// data's š, names no character), and whose A9h names none: code page 437's.
std::string glyphsShowing() {
  std::string glyphs = defaultGlyphSource();
  // Each pattern is 10 characters long, counting the line end that ties it to the start of a
  // header. Should the default glyph source lose such a header, find gives npos and replace
  // throws, so the helper cannot quietly return unchanged glyphs.
  glyphs.replace(glyphs.find("\n80 U+00C7"), 10, "\n80 U+0161");
  glyphs.replace(glyphs.find("\n14 U+0161"), 10, "\n14");
  glyphs.replace(glyphs.find("\nA9 U+201C"), 10, "\nA9");
  return glyphs;
}

TEST(FixedDataSource, TheGlyphsHeadersMakeTheCharacterTable) {
  const std::string source = fixtureBook({{2, "A word with \u0161 in it, and \u2014 a dash. " + fillerText(50, 2)}});
  const BookFiles files = compileBook(source, glyphsShowing());
  // This variable hides the namespace of the same name, but book::CODE_DASH below still compiles,
  // since lookup before :: passes over variables.
  const auto book = readBook(files);
  const CharacterTable& characters = book->fixedData.characters;
  EXPECT_EQ(characters.characterOfCode[0x80], U'\u0161');
  // A header that names no character leaves its code with the one from code page 437.
  EXPECT_EQ(characters.characterOfCode[0x14], CODE_PAGE_437[0x14]);
  EXPECT_EQ(characters.characterOfCode[0xA9], CODE_PAGE_437[0xA9]);
  EXPECT_EQ(characters.characterOfCode[0x41], U'A');
  EXPECT_EQ(characters.codeOf(U'\u2014'), book::CODE_DASH);
  // The curly apostrophe shares the code of the plain one, so going from character to code and
  // back need not return the same character.
  EXPECT_EQ(characters.codeOf(U'\u2019'), '\'');
  // The text went through the same table: š is code 80h in its word.
  bool found = false;
  for (WordNumber w = 1; w < book->entryCount; ++w) {
    // Copying into a string turns the bytes into char, so that 80h equals '\x80' even where char
    // is signed.
    const auto bytes = book->wordBytes(w);
    found = found || std::string(bytes.begin(), bytes.end()).find('\x80') != std::string::npos;
  }
  EXPECT_TRUE(found);
  EXPECT_NE(refusalOf(fixtureBook({{2, "\u201CQuoted\u201D " + fillerText(50, 2)}}), glyphsShowing())
                .find("book.txt:31:1: character U+201C has no code"),
            std::string::npos)
      << "without its header's character, A9h is code page 437's";
}

TEST(FixedDataSource, RefusalsNameTheirPlace) {
  struct Refusal {
    std::string source;
    std::string message;
  };
  const std::string body = fixtureBook({});
  const std::vector<Refusal> refusals = {
      {"@title One\n@title Two\n" + body, "book.txt:2:1: a second @title (the first is on line 1)"},
      {"@author\n" + body, "book.txt:1:1: @author needs its text"},
      {"@year " + std::string(39, '9') + "\n" + body, "book.txt:1:1: @year is 39 cells wide; it has 38"},
      {"@title " + std::string(38, 'T') + "\n@author " + std::string(39, 'A') + "\n" + body,
       "book.txt:2:1: @author is 39 cells wide; it has 38"},
      {"@title Snow \u2603\n" + body, "book.txt:1:13: character U+2603 has no code"},
      {body + "@title Late\n", "@title must come before the book's text and its first @section"},
      {fixtureBook({}, {{0, "Help"}}), "book.txt:1:1: the help page, the first @section, is in no chapter"},
      {fixtureBook({}, {{3, std::string(51, 'c')}}), "the chapter title is 51 cells wide; it has 50"},
      {fixtureBook({{2, fillerText(60, 2) + "\n@chapter Too soon\nText after it."}}),
       "book.txt:33:1: @chapter on line 32 must be followed by a @section line before anything else"},
      {fixtureBook({{2, fillerText(60, 2) + "\n@chapter One\n@chapter Two"}}),
       "book.txt:33:1: @chapter on line 32 must be followed by a @section line"},
      {fixtureBook({{2, fillerText(60, 2) + "\n@chapter Heading\n@centre Heading"}}),
       "book.txt:33:1: @chapter on line 32 must be followed by a @section line"},
      {body + "@chapter At the end\n", "@chapter is not followed by a @section line"},
  };
  for (const Refusal& refusal : refusals) {
    const std::string message = refusalOf(refusal.source);
    EXPECT_NE(message.find(refusal.message), std::string::npos)
        << "expected: " << refusal.message << "\n     got: " << message;
  }
}

// The directives add nothing to the text: the same sections with them and
// without give the same book files.
TEST(FixedDataSource, TheDirectivesLeaveTheTextAsItWas) {
  const std::string plain = fixtureBook({{2, "Some _text_ here. " + fillerText(50, 2)}});
  // The section text must stay identical to the one above, filler arguments included, or the
  // comparison would no longer be about the directives alone.
  const std::string named =
      TITLE_LINES + fixtureBook({{2, "Some _text_ here. " + fillerText(50, 2)}}, {{1, "One"}, {2, "Two"}, {17, ""}});
  const BookFiles a = compileBook(plain, defaultGlyphSource());
  const BookFiles b = compileBook(named, defaultGlyphSource());
  EXPECT_EQ(a.dco, b.dco);
  EXPECT_EQ(a.tco, b.tco);
  // The fixed data must differ, which shows that the directives were taken in; had they been
  // ignored, the two equalities above would hold just as well.
  EXPECT_NE(a.fco, b.fco);
}

}  // namespace
}  // namespace korven::compiler
