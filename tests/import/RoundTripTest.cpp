// The same small book as plain text, Markdown and EPUB, imported and laid
// out by the real formatter: its words come back in order across the
// pages, the note against its word, the italics in the italics colour, and
// the two chapters in the go-to box.
#include <gtest/gtest.h>

#include "compiler/Compiler.h"
#include "compiler/import/Import.h"
#include "import/EpubFixture.h"
#include "import/RenderedBook.h"
#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"

namespace korven::compiler::import {
namespace {

// Enough paragraphs for the compiler to place 17 sections.
constexpr int FILLER_PARAGRAPHS = 12;
constexpr int PARAGRAPH_WORDS = 40;
constexpr std::uint8_t ITALICS_ATTRIBUTE = 0x78;
// Both readings of the go-to box start at this cell, so a box that moves fails both checks at
// once.
constexpr int GO_TO_TITLE_ROW = 2;
constexpr int GO_TO_TITLE_COLUMN = 9;

// Seed 1 numbers its texts 100 to 111 and seed 2 numbers them 200 to 211. The two chapters share
// no number as long as FILLER_PARAGRAPHS stays at 100 or below.
std::vector<std::string> fillerParagraphs(int seed) {
  std::vector<std::string> paragraphs;
  paragraphs.reserve(FILLER_PARAGRAPHS);
  for (int p = 0; p < FILLER_PARAGRAPHS; ++p) paragraphs.push_back(fillerText(PARAGRAPH_WORDS, seed * 100 + p));
  return paragraphs;
}

// `after` also follows the last paragraph, so callers add their next text directly, with no
// separator of their own.
std::string joined(const std::vector<std::string>& paragraphs, const std::string& before, const std::string& after) {
  std::string text;
  for (const std::string& paragraph : paragraphs) text += before + paragraph + after;
  return text;
}

// The same paragraphs go into all three books and into expectedWords, which is what lets one list
// of words judge every format.
const std::vector<std::string> FIRST_FILLER = fillerParagraphs(1);
const std::vector<std::string> SECOND_FILLER = fillerParagraphs(2);
// What the reader shows of the first paragraph, the note inline.
const std::string NOTED_WORD = "night<Note: A note with italics in it.>";

std::string plainBook() {
  return "Title: The Two Rivers\nAuthor: Ann Writer\n\n"
         "CHAPTER I.\n\nThe Spring\n\n"
         "It was a _dark_ night [1] by the caf\u00e9, and the \u0153uvre was \u201cdone\u201d \u2013 or nearly.\n\n"
         "[Footnote 1: A note with _italics_ in it.]\n\n" +
         joined(FIRST_FILLER, "", "\n\n") +
         "    Snow on the hills,\n    frost on the ice.\n\nCHAPTER II.\n\nThe Sea\n\n" +
         joined(SECOND_FILLER, "", "\n\n") + "The end.\n";
}

// The note's text stands at the very end, after the second chapter, so the import has to carry it
// back to its mark in the first. Italics are marked once with asterisks and once with underscores,
// and the doubled backslash leaves one before the line's end, a hard line break.
std::string markdownBook() {
  return "% The Two Rivers\n% Ann Writer\n\n# CHAPTER I. The Spring\n\n"
         "It was a *dark* night[^1] by the caf\u00e9, and the \u0153uvre was \u201cdone\u201d \u2013 or nearly.\n\n" +
         joined(FIRST_FILLER, "", "\n\n") + "Snow on the hills,\\\nfrost on the ice.\n\n# CHAPTER II. The Sea\n\n" +
         joined(SECOND_FILLER, "", "\n\n") + "The end.\n\n[^1]: A note with _italics_ in it.\n";
}

void writeEpubBook() {
  const std::string opf =
      "<?xml version=\"1.0\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">"
      "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>The Two Rivers</dc:title>"
      "<dc:creator>Ann Writer</dc:creator></metadata><manifest>"
      "<item id=\"nav\" href=\"nav.xhtml\" properties=\"nav\" media-type=\"application/xhtml+xml\"/>"
      "<item id=\"c1\" href=\"one.xhtml\" media-type=\"application/xhtml+xml\"/>"
      "<item id=\"c2\" href=\"two.xhtml\" media-type=\"application/xhtml+xml\"/></manifest>"
      "<spine><itemref idref=\"c1\"/><itemref idref=\"c2\"/></spine></package>";
  // The contents page is in the manifest but not in the spine, and expectedWords has none of its
  // words a second time.
  const std::string nav = test::xhtml(
      "<nav epub:type=\"toc\"><ol><li><a href=\"one.xhtml\">CHAPTER I. The Spring</a></li>"
      "<li><a href=\"two.xhtml\">CHAPTER II. The Sea</a></li></ol></nav>");
  const std::string one = test::xhtml(
      "<h1>CHAPTER I. The Spring</h1><p>It was a <em>dark</em> night<a epub:type=\"noteref\" href=\"#n1\">1</a>"
      " by the caf\u00e9, and the \u0153uvre was \u201cdone\u201d \u2013 or nearly.</p>"
      "<aside epub:type=\"footnote\" id=\"n1\"><p>A note with <i>italics</i> in it.</p></aside>" +
      joined(FIRST_FILLER, "<p>", "</p>") +
      "<div class=\"poem\"><p>Snow on the hills,<br/>frost on the ice.</p></div>");
  const std::string two =
      test::xhtml("<h1>CHAPTER II. The Sea</h1>" + joined(SECOND_FILLER, "<p>", "</p>") + "<p>The end.</p>");
  // EPUB wants mimetype as the first entry of the archive, so keep it at the head of this list.
  test::writeEpub("book.epub", {{"mimetype", "application/epub+zip"},
                                {"META-INF/container.xml", test::containerXml("content.opf")},
                                {"content.opf", opf},
                                {"nav.xhtml", nav},
                                {"one.xhtml", one},
                                {"two.xhtml", two}});
}

// The words the pages must show, in order, with notes shown inline.
std::vector<std::string> expectedWords(bool titleLinesInText) {
  // Quotes, dash and the brackets round the note are left out, because both sides are compared as
  // the words that wordsOf finds. expectRoundTrip looks for those characters separately.
  std::string text = titleLinesInText ? "Title: The Two Rivers Author: Ann Writer " : "";
  text +=
      "CHAPTER I. The Spring It was a dark night Note: A note with italics in it. by the caf\u00e9, and the "
      "\u0153uvre was done or nearly. " +
      joined(FIRST_FILLER, "", " ") + "Snow on the hills, frost on the ice. CHAPTER II. The Sea " +
      joined(SECOND_FILLER, "", " ") + "The end.";
  return test::wordsOf(text);
}

// The attribute of the first cell of the first row showing `word`.
int attributeOfWord(const test::RenderedPages& pages, const std::string& word) {
  for (std::size_t row = 0; row < pages.rows.size(); ++row) {
    const std::size_t column = pages.rows[row].find(" " + word + " ");
    // The match begins at the blank, so the word's first cell is column + 1, and each cell has two
    // hex digits. A blank found at 4 puts the word at 5 and its digits at 10 and 11.
    if (column != std::string::npos) return std::stoi(pages.attributes[row].substr(2 * (column + 1), 2), nullptr, 16);
  }
  // Two hex digits give 0 to 255, so -1 matches no attribute and a missing word fails the
  // comparison.
  return -1;
}

void expectRoundTrip(const std::string& file, bool titleLinesInText) {
  const ImportedBook book = importBook(file);
  ASSERT_EQ(book.volumes.size(), 1u);
  EXPECT_EQ(book.title, "The Two Rivers");
  writeImportedBook(book, "out");

  const test::RenderedPages inline_ = test::renderPages("out", 2);
  // From here on the name means the text of the pages and hides the function joined.
  const std::string joined = test::joinedText(inline_);
  EXPECT_EQ(test::wordsOf(joined), expectedWords(titleLinesInText));
  EXPECT_NE(joined.find(NOTED_WORD), std::string::npos) << joined.substr(0, 400);
  // The en dash of the source is shown as two line-drawing characters, while the curly quotes come
  // through unchanged.
  EXPECT_NE(joined.find("\u201cdone\u201d \u2500\u2500 or"), std::string::npos) << joined.substr(0, 400);
  EXPECT_EQ(attributeOfWord(test::renderPages("out", 2, true), "dark"), ITALICS_ATTRIBUTE);

  // runReader is given no path, so it is started from the book's own folder. Use no ASSERT before
  // the change back: a failed one would return at once and leave the process in "out".
  std::filesystem::current_path("out");
  const test::ReaderRun first = test::runReader("ENTER G");
  EXPECT_EQ(first.screen.text(GO_TO_TITLE_ROW, GO_TO_TITLE_COLUMN, 21), "CHAPTER I. The Spring");
  // Each run is a new reader, so the keys that open the box are repeated before RIGHT goes on to
  // the second chapter.
  const test::ReaderRun second = test::runReader("ENTER G RIGHT");
  EXPECT_EQ(second.screen.text(GO_TO_TITLE_ROW, GO_TO_TITLE_COLUMN, 19), "CHAPTER II. The Sea");
  std::filesystem::current_path("..");
}

// In plain text the Title and Author lines are also kept as text on the pages, hence true; the
// other two formats give them as data about the book, and their words must not appear.
TEST(ImportRoundTrip, PlainText) {
  testing::TempDirectory directory;
  std::ofstream("rivers.txt") << plainBook();
  expectRoundTrip("rivers.txt", true);
}

TEST(ImportRoundTrip, Markdown) {
  testing::TempDirectory directory;
  std::ofstream("rivers.md") << markdownBook();
  expectRoundTrip("rivers.md", false);
}

TEST(ImportRoundTrip, Epub) {
  testing::TempDirectory directory;
  writeEpubBook();
  expectRoundTrip("book.epub", false);
}

}  // namespace
}  // namespace korven::compiler::import
