// Each reader of `korven-pack import` on a small book of its format, and
// the book source the writer makes of it: headings, chapters, italics,
// notes against their words, verse, and the characters replaced.
#include <gtest/gtest.h>

#include "compiler/import/CharacterMapping.h"
#include "compiler/import/DocumentText.h"
#include "compiler/import/EpubReader.h"
#include "compiler/import/Import.h"
#include "compiler/import/MarkdownReader.h"
#include "compiler/import/PlainTextHeadings.h"
#include "compiler/import/PlainTextReader.h"
#include "compiler/import/SourceWriter.h"
#include "import/EpubFixture.h"
#include "platform/TempDirectory.h"
#include "support/Files.h"

namespace korven::compiler::import {
namespace {

// Maps the characters first, since the writer puts out the text as it finds it in the document.
// The document is taken by value because the mapping changes it in place; the caller's own stays
// as read.
std::string sourceOf(Document document) {
  mapCharacters(document);
  return writeSource(document).text;
}

// Covers the path from raw text to book source in one comparison, so a change in the reader, the
// character mapping or the writer can each break it.
TEST(PlainTextReader, FindsHeadingsItalicsNotesAndVerse) {
  const char* text =
      "Title: A Small_Book {of} 100%\n"
      "Author: Ann Writer\n"
      "\n"
      "CHAPTER I.\n"
      "\n"
      "The Beginning\n"
      "\n"
      "It was a _dark_ night [1] in the caf\xC3\xA9 \xE2\x80\x93 and so\n"
      "\xE2\x80\x9Con\xE2\x80\x9D.\n"
      "\n"
      "[Footnote 1: A note with _italics_.]\n"
      "\n"
      "    The verse begins here,\n"
      "      and ends there.\n"
      "\n"
      "CHAPTER II.\n"
      "\n"
      "More text, with a \xEF\xAC\x81ne ligature.\n";
  // The title line serves twice: @title keeps its underscore, braces and percent sign as they are,
  // while the same line in the body has the underscore replaced and the others escaped. The short
  // line under CHAPTER I. joins the chapter's title, and both lines are still centred in the text.
  // The footnote's paragraph disappears from its own place and stands in braces at [1], with the
  // blank before the mark gone.
  EXPECT_EQ(sourceOf(readPlainText(text, "fallback")), R"(%% Imported by korven-pack import
@title A Small_Book {of} 100%
@author Ann Writer

@chapter CHAPTER I. The Beginning

Title: A Small-Book \{of\} 100\% Author: Ann Writer
@centre CHAPTER I.
@centre The Beginning

It was a _dark_ night{A note with _italics_.} in the café — and so
“on”.

@verse
The verse begins here,
  and ends there.
@end

@chapter CHAPTER II.
@centre CHAPTER II.

More text, with a fine ligature.
)");
}

// Both passages are indented, so indentation alone cannot decide. In the first, each line runs on
// until the next word would not fit. In the second, the middle line stops after 40 characters
// between lines of 65, though the next word, "To", had room.
TEST(PlainTextReader, AnIndentedPassageOfFilledProseIsAParagraphNotVerse) {
  const char* text =
      "CHAPTER I.\n"
      "\n"
      "  a) Convey the object code in, or embodied in, a physical product\n"
      "  (including a physical distribution medium), accompanied by the\n"
      "  Corresponding Source fixed on a durable physical medium.\n"
      "\n"
      "  Whose woods these are I think I know, his house is in the village\n"
      "  though; he will not see me stopping here\n"
      "  To watch his woods fill up with snow, for here the evening falls.\n";
  const std::string source = sourceOf(readPlainText(text, "fallback"));
  // Finding "product (including" with a single blank shows that the source's line break was
  // joined, as in a paragraph.
  EXPECT_NE(source.find("a) Convey the object code in, or embodied in, a physical product (including"),
            std::string::npos)
      << source;
  // The verse must open right at this passage, so the search includes the @verse line before it.
  EXPECT_NE(source.find("@verse\nWhose woods"), std::string::npos) << source;
}

// The single top heading becomes the book's title and opens no chapter; the second-level headings
// open the chapters.
TEST(MarkdownReader, TakesChaptersFootnotesVerseAndTheTitleHeading) {
  // A line end counts as a break only when it is marked, by two trailing blanks in the quotation
  // or by a backslash in the second chapter. The plain line end after `code` is just a blank, so
  // that paragraph is filled afresh.
  const char* text =
      "# The Book Title\n"
      "\n"
      "## First Chapter\n"
      "\n"
      "Some *emphasis* and **strong** words[^a], a [link](http://x) and `code`.\n"
      "A second line.\n"
      "\n"
      "> A quoted line  \n"
      "> and its second line\n"
      "\n"
      "---\n"
      "\n"
      "## Second Chapter\n"
      "\n"
      "Snow on the hills,\\\n"
      "frost on the \xC3\xA5s.\n"
      "\n"
      "[^a]: The *note* text.\n";
  // Strong text turns into italics like emphasis, a link keeps its words and loses its address,
  // and the rule becomes @stars. The footnote defined at the end of the text moves to its mark in
  // the first chapter.
  EXPECT_EQ(sourceOf(readMarkdown(text, "fallback")), R"(%% Imported by korven-pack import
@title The Book Title

@chapter First Chapter
@centre First Chapter

Some _emphasis_ and _strong_ words{The _note_ text.}, a link and code. A
second line.

@verse
A quoted line
and its second line
@end

@stars

@chapter Second Chapter
@centre Second Chapter

@verse
Snow on the hills,
frost on the ås.
@end
)");
}

// Chapter titles come from the navigation document and the centred headings from the pages, which
// is why the two differ here: "The First" over "One".
TEST(EpubReader, ReadsTheSpineWithTheNavigationTitlesAndNotes) {
  testing::TempDirectory directory;
  // The second navigation entry points at #c2 inside two.xhtml, so the paragraph before that
  // heading still belongs to the first chapter. The notes come in two forms: one marked with
  // epub:type, the other an unmarked paragraph known only by the links that run both ways between
  // r1 and e1.
  test::writeEpub(
      "book.epub",
      {{"mimetype", "application/epub+zip"},
       {"META-INF/container.xml", test::containerXml("OEBPS/content.opf")},
       {"OEBPS/content.opf",
        "<?xml version=\"1.0\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">"
        "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>An EPUB</dc:title>"
        "<dc:creator>E. Author</dc:creator></metadata>"
        "<manifest><item id=\"nav\" href=\"nav.xhtml\" properties=\"nav\" media-type=\"application/xhtml+xml\"/>"
        "<item id=\"one\" href=\"text/one.xhtml\" media-type=\"application/xhtml+xml\"/>"
        "<item id=\"two\" href=\"text/two.xhtml\" media-type=\"application/xhtml+xml\"/></manifest>"
        "<spine><itemref idref=\"one\"/><itemref idref=\"two\"/></spine></package>"},
       {"OEBPS/nav.xhtml", test::xhtml("<nav epub:type=\"toc\"><ol>"
                                       "<li><a href=\"text/one.xhtml\">The First</a></li>"
                                       "<li><a href=\"text/two.xhtml#c2\">The Second</a></li>"
                                       "</ol></nav>")},
       {"OEBPS/text/one.xhtml",
        test::xhtml("<h1>One</h1>\n<p>A <em>fine</em>\n  day<a epub:type=\"noteref\" href=\"#n1\">1</a>"
                    " and a <i>bright</i> one.<br/>New line&nbsp;here.</p>\n<img src=\"x.png\"/>"
                    "<aside epub:type=\"footnote\" id=\"n1\"><p>The <em>note</em>.</p></aside>")},
       {"OEBPS/text/two.xhtml",
        test::xhtml("<p>Before the chapter.</p><h2 id=\"c2\">Two</h2>"
                    "<div class=\"poem\"><div class=\"stanza\"><span class=\"line\">Line one</span>"
                    "<span class=\"line\">line two</span></div><div class=\"stanza\">"
                    "<p>Line three<br/>line four</p></div></div>"
                    "<p>End<a href=\"#e1\" id=\"r1\">*</a>.</p>"
                    "<p id=\"e1\"><a href=\"#r1\">*</a> An endnote.</p>")}});
  const Document document = readImportFile("book.epub");
  // The image leaves no trace in the book source below, so this count is the only record of it.
  EXPECT_EQ(document.imagesLeftOut, 1);
  // A <br/> in prose becomes a bar, while in the poem it ends a verse line. Stanzas are parted by
  // an empty line, and the endnote loses its link back, the asterisk.
  EXPECT_EQ(sourceOf(document), R"(%% Imported by korven-pack import
@title An EPUB
@author E. Author

@chapter The First
@centre One

A _fine_ day{The _note_.} and a _bright_ one.|New line here.

Before the chapter.

@chapter The Second
@centre Two

@verse
Line one
line two

Line three
line four
@end

End{An endnote.}.
)");
}

TEST(PlainTextHeadings, AreTheShortLinesSuchTextsHeadChaptersWith) {
  const std::set<std::string> recurring = {"Genesis"};
  // The title is what follows the chapter's word and number, and is empty when nothing does. It is
  // not looked at for lines that are no heading.
  struct Case {
    const char* line;
    bool heading;
    const char* title;
  };
  // "Genesis 12" is a heading only because Genesis is in the recurring set; "Exodus 12" has the
  // same shape and is none. A numeral needs its full stop, so "IV." counts and "I" does not, and
  // "MIX." is turned down though it reads as the numeral 1009.
  const Case cases[] = {
      {"CHAPTER I.", true, ""},
      {"Chapter 12: The Storm", true, "The Storm"},
      {"BOOK THE FIRST", true, ""},
      {"IV.", true, ""},
      {"XII. THE RIVER", true, "THE RIVER"},
      {"PREFACE", true, ""},
      {"Genesis 12", true, ""},
      {"Exodus 12", false, ""},
      {"I", false, ""},
      {"Chapter and verse were read.", false, ""},
      {"MIX.", false, ""},
      {"I said so.", false, ""},
  };
  for (const Case& c : cases) {
    const std::optional<HeadingLine> heading = matchHeading(c.line, recurring);
    EXPECT_EQ(heading.has_value(), c.heading) << c.line;
    // EXPECT_EQ lets the test go on after a mismatch, so the title is read only when there is one.
    if (heading) {
      EXPECT_EQ(heading->title, c.title) << c.line;
    }
  }
  // Ruth heads three numbered lines and is taken; Psalm heads just one and is not. "Ruth said" has
  // no number and yields no word.
  EXPECT_EQ(recurringHeadingWords({"Psalm 1", "Ruth 1", "Ruth 2", "Ruth 3", "Ruth said"}),
            std::set<std::string>{"Ruth"});
}

TEST(PlainTextReader, KeepsAMarkedFrontMatterAndLicenceInChaptersOfTheirOwn) {
  // The lone byte E9 makes the whole text invalid as UTF-8, so it also tests the Latin-1 reading,
  // checked on the first block at the end.
  std::string text = "The book of a test, read in Latin-1: caf\xE9.\n\n*** START OF THE BOOK ***\n\n";
  for (int c = 1; c <= 2; ++c) text += "CHAPTER " + std::to_string(c) + "\n\nText of the chapter.\n\n";
  text += "*** END OF THE BOOK ***\n\nThe licence.\n";
  const Document document = readPlainText(text, "the-stem");
  // There is no "Title:" line in this text, so the name passed in as the fallback becomes the
  // title.
  EXPECT_EQ(document.title, "the-stem");
  std::vector<std::string> titles;
  for (const Chapter& chapter : document.chapters) titles.push_back(chapter.title);
  // The text outside the two marker lines gets chapters of its own, before and after the numbered
  // ones, and the marker lines make none.
  EXPECT_EQ(titles, (std::vector<std::string>{"Front Matter", "CHAPTER 1", "CHAPTER 2", "Licence"}));
  EXPECT_EQ(plainTextOf(document.chapters[0].blocks[0].content), "The book of a test, read in Latin-1: caf\u00e9.");
}

}  // namespace
}  // namespace korven::compiler::import
