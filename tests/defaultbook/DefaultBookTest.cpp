// The default book, "CIVICS and CHEMISTRY": compiled from its source as the
// build compiles it, and checked against what the reader's built-in fixed
// data and screens expect of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/BookFixedData.h"
#include "book/FixedDataFile.h"
#include "book/TokenDecoder.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "compiler/FixedDataWriter.h"
#include "format/Formatter.h"
#include "machine/Machine.h"

namespace korven {
namespace {

// The lowest count that passes, so a section needs more than forty tokens.
constexpr int MIN_SECTION_TOKENS = 41;
constexpr int VERSION_TEXT_ROW = 24;
// Both columns belong to the range, which makes ten cells to keep free.
constexpr int VERSION_TEXT_FIRST_COLUMN = 69;
constexpr int VERSION_TEXT_LAST_COLUMN = 78;
constexpr std::size_t SHORTEST_ESSAY_TITLE = 26;

std::string readSource(const std::string& name) {
  const std::string path = std::string(KORVEN_SOURCE_DIR) + "/books/korven/" + name;
  std::ifstream in(path, std::ios::binary);
  // EXPECT is used because ASSERT cannot stand in a function that returns a value. If the file
  // does not open, the failure is recorded and the caller gets an empty string.
  EXPECT_TRUE(in) << "cannot open " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool namesFixedData(const std::string& line) {
  for (const char* directive : {"@title ", "@author ", "@year ", "@chapter"}) {
    if (line.starts_with(directive)) return true;
  }
  return false;
}

// The source's sections: the lines after each @section line, without those
// of the fixed data.
std::vector<std::vector<std::string>> sourceSections(const std::string& source) {
  std::vector<std::vector<std::string>> sections;
  std::size_t at = 0;
  while (at < source.size()) {
    std::size_t end = source.find('\n', at);
    if (end == std::string::npos) end = source.size();
    const std::string line = source.substr(at, end - at);
    at = end + 1;
    if (line.starts_with("@section")) {
      sections.emplace_back();
    } else if (!sections.empty() && !line.starts_with("%%") && !namesFixedData(line)) {
      sections.back().push_back(line);
    }
  }
  return sections;
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  // The lambda takes an unsigned char because std::toupper is undefined for negative values, which
  // a plain char above 0x7F may be.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper;
}

// Compiling the book is done once for the whole suite, and the tests share the result through
// pointers to const, so no test can change what another one sees.
class DefaultBook : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    source_ = new std::string(readSource("book.txt"));
    files_ = new compiler::BookFiles(compiler::compileBook(*source_, readSource("glyphs.txt")));
    // Each step needs the one before: the source is compiled to files and the files are read into
    // the book. release() hands the book over to the suite, which deletes it in TearDownTestSuite.
    book_ = compiler::readBook(*files_).release();
  }
  static void TearDownTestSuite() {
    delete book_;
    delete files_;
    delete source_;
  }

  static const std::string* source_;
  static const compiler::BookFiles* files_;
  static const book::Book* book_;
};

const std::string* DefaultBook::source_ = nullptr;
const compiler::BookFiles* DefaultBook::files_ = nullptr;
const book::Book* DefaultBook::book_ = nullptr;

TEST_F(DefaultBook, EverySectionHoldsWellOverFortyTokens) {
  ASSERT_EQ(sourceSections(*source_).size(), static_cast<std::size_t>(book::SECTION_COUNT));
  // Section s runs from its own start to the start of section s + 1, so the table has one entry
  // more than there are sections.
  const auto& starts = book_->sections.sectionStart;
  for (int s = 0; s < book::SECTION_COUNT; ++s) {
    // The last start counts the end-of-book word, which no section owns.
    const std::uint32_t end = s + 1 == book::SECTION_COUNT ? starts[s + 1] - 1 : starts[s + 1];
    EXPECT_GE(end - starts[s], static_cast<std::uint32_t>(MIN_SECTION_TOKENS)) << "section " << s;
  }
}

TEST_F(DefaultBook, UsesEveryWordClass) {
  // A class owns the word numbers from its base up to the next class's base, so two equal bases
  // mean a class without words.
  for (int c = 0; c < book::CLASS_COUNT; ++c) {
    EXPECT_GT(book_->classBase[c + 1], book_->classBase[c]) << "class " << c << " is empty";
  }
}

// The source without the lines that name its fixed data.
std::string withoutFixedData(const std::string& source) {
  std::string kept;
  std::size_t at = 0;
  while (at < source.size()) {
    std::size_t end = source.find('\n', at);
    if (end == std::string::npos) end = source.size() - 1;
    const std::string line = source.substr(at, end + 1 - at);
    if (!namesFixedData(line)) kept += line;
    at = end + 1;
  }
  return kept;
}

// The title screen's lines and the chapters add nothing to the text: the
// three files are those the source gives without them, and the fourth holds
// exactly the built-in data, so the book reads the same with it and without.
TEST_F(DefaultBook, ItsFixedDataIsTheBuiltInDataAndLeavesTheOtherFilesAsTheyWere) {
  const std::string bare = withoutFixedData(*source_);
  ASSERT_LT(bare.size(), source_->size());
  const compiler::BookFiles plain = compiler::compileBook(bare, readSource("glyphs.txt"));
  EXPECT_EQ(files_->dco, plain.dco);
  EXPECT_EQ(files_->tco, plain.tco);
  ASSERT_TRUE(files_->fco.has_value());
  book::BookFixedData read;
  ASSERT_EQ(book::parseFixedData(*files_->fco, read), book::FixedDataFault::none);
  EXPECT_TRUE(read == book::builtInFixedData());
  EXPECT_EQ(*files_->fco, compiler::encodeFixedData(book::builtInFixedData()));
}

const book::ChapterTable& chapters() { return book::builtInFixedData().chapters; }

TEST_F(DefaultBook, ChapterTitlesFitTheGoToBoxAndTheLongestFillsIt) {
  EXPECT_EQ(chapters().titleOf(1), "Title Matter");
  std::size_t longest = 0;
  for (int chapter = 2; chapter <= chapters().chapterCount; ++chapter) {
    const std::string_view title = chapters().titleOf(chapter);
    EXPECT_TRUE(title.starts_with("No. ")) << title;
    EXPECT_GE(title.size(), SHORTEST_ESSAY_TITLE) << title;
    EXPECT_LE(title.size(), book::CHAPTER_NAME_CELLS) << title;
    longest = std::max(longest, title.size());
  }
  EXPECT_EQ(longest, book::CHAPTER_NAME_CELLS);
}

// Each essay begins its chapter with its number and title as a heading, and
// no other section begins an essay; the contents name every essay.
TEST_F(DefaultBook, ChaptersBeginWhereTheEssaysBegin) {
  const auto sections = sourceSections(*source_);
  ASSERT_EQ(sections.size(), static_cast<std::size_t>(book::SECTION_COUNT));
  EXPECT_EQ(chapters().firstCheckpointOf(1), 1);
  EXPECT_EQ(chapters().firstCheckpointOf(chapters().chapterCount + 1), book::SECTION_COUNT);
  const std::string& contents = *source_;
  for (int chapter = 2; chapter <= chapters().chapterCount; ++chapter) {
    const std::string_view title = chapters().titleOf(chapter);
    const std::size_t colon = title.find(": ");
    ASSERT_NE(colon, std::string_view::npos) << title;
    const std::string number = std::string(title.substr(0, colon)) + ".";
    const std::string name = std::string(title.substr(colon + 2));
    const auto& lines = sections[static_cast<std::size_t>(chapters().firstCheckpointOf(chapter))];
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "@centre " + number) << "chapter " << chapter;
    EXPECT_EQ(lines[1], "@centre " + upperCase(name)) << "chapter " << chapter;
    EXPECT_NE(contents.find(number), std::string::npos);
    EXPECT_NE(contents.find(name + "|"), std::string::npos) << "the contents lack " << name;
  }
  for (int s = 0; s < book::SECTION_COUNT; ++s) {
    const bool chapterStart = s > 1 && chapters().firstCheckpointOf(chapters().chapterOfCheckpoint(s)) == s;
    if (chapterStart || sections[s].empty()) continue;
    EXPECT_FALSE(sections[s][0].starts_with("@centre No.")) << "section " << s << " begins an essay";
  }
}

// Lays out the help text as start-up does, at margins 0, and keeps the
// first page the formatter hands over.
class HelpPageCapture final : public format::CommandLoop, public format::CopyOutput {
 public:
  explicit HelpPageCapture(format::Formatter& formatter) : formatter_(formatter) {}

  // The rows are read while the formatter waits for an answer, when the page is complete. The low
  // byte of a cell is its character. Answering with an exit ends run() after this one page.
  format::LoopResult commandLoop() override {
    for (int row = 0; row < format::PAGE_ROWS; ++row) {
      const auto cells = formatter_.drawingRow(row);
      std::string text;
      for (const ScreenCell cell : cells) text += static_cast<char>(cell & 0xFF);
      rows.push_back(text);
    }
    next = formatter_.state().lineStarts[format::NEXT_PAGE_ENTRY];
    return format::LoopResult::exit(format::ExitKind::quitWithoutSaving);
  }
  void clearCopyLine() override {}
  // The formatter's run() needs a copy output as well, so these three do nothing and the write
  // reports success.
  bool writeCopyLine(std::uint8_t, std::span<const ScreenCell>) override { return true; }
  void closeCopyOutput() override {}

  std::vector<std::string> rows;
  format::LineStart next;

 private:
  format::Formatter& formatter_;
};

TEST_F(DefaultBook, HelpPageFillsExactlyOneScreenAndLeavesTheVersionTextFree) {
  book::TokenDecoder decoder(*book_);
  decoder.startOfStream();
  std::vector<ScreenCell> textMemory(machine::TEXT_MEMORY_CELLS);
  auto formatter = std::make_unique<format::Formatter>(*book_, decoder, textMemory);
  formatter->applyMargins(0, 0);
  // One object plays both parts, command loop and copy output, and is therefore passed twice to
  // run().
  HelpPageCapture capture(*formatter);
  (void)formatter->run(capture, capture);
  ASSERT_EQ(capture.rows.size(), static_cast<std::size_t>(format::PAGE_ROWS));
  // The 25 rows hold all of section 0 and nothing of section 1: the line
  // after the page begins at the boundary of the two.
  const std::uint32_t boundary = book_->sections.sectionStart[1];
  // The next line may start on the boundary token or the one after it. A smaller position means
  // help text is left over for a second page, a larger one that section 1 has run into this page.
  EXPECT_TRUE(capture.next.position == boundary || capture.next.position == boundary + 1)
      << "the line after the help page begins at token " << capture.next.position << ", section 1 at " << boundary;
  EXPECT_NE(capture.rows.front().find_first_not_of(' '), std::string::npos);
  const std::string& last = capture.rows[VERSION_TEXT_ROW];
  EXPECT_NE(last.find_first_not_of(' '), std::string::npos) << "the help text ends before the last row";
  // Each row string has one character per cell, so the index is the screen column. Text in the
  // last row may reach column 68.
  for (int column = VERSION_TEXT_FIRST_COLUMN; column <= VERSION_TEXT_LAST_COLUMN; ++column) {
    EXPECT_EQ(last[column], ' ') << "the help text runs under the version text at column " << column;
  }
}

// What the help page must name: every command key of the reader.
TEST_F(DefaultBook, HelpPageNamesEveryCommandKey) {
  const auto sections = sourceSections(*source_);
  std::string help;
  // The lines are joined with line ends, so a key's name is found only if it stands unbroken
  // within one source line.
  for (const std::string& line : sections[0]) help += line + "\n";
  // Single letters carry the text that follows them, since a bare G or M would be met by almost
  // any sentence. The four backslashes in the literal are two in the source.
  constexpr std::array KEYS = {"PAGE DOWN", "PAGE UP",         "DOWN ARROW",  "UP ARROW", "HOME",     "END",
                               "G,",        "LEFT ARROW",      "RIGHT ARROW", "F asks",   "A finds",  "W tells",
                               "SPACE",     "B sets",          "\\\\ shows",  "TAB",      "C copies", "S saves",
                               "M|",        "D the colours",   "apostrophe",  "F1",       "H brings", "P shows",
                               "N shows",   "0 followed by N", "ESCAPE",      "Q opens",  "E opens",  "ENTER"};
  for (const char* key : KEYS) EXPECT_NE(help.find(key), std::string::npos) << key;
}

// The glyph source names, beside each code, the character its glyph draws;
// the code table the compiler and the terminal host use must agree.
TEST(DefaultBookGlyphs, EveryGlyphDrawsTheCharacterItsCodeMeans) {
  const std::string glyphs = readSource("glyphs.txt");
  int headers = 0;
  std::size_t at = 0;
  while (at < glyphs.size()) {
    std::size_t end = glyphs.find('\n', at);
    if (end == std::string::npos) end = glyphs.size();
    const std::string line = glyphs.substr(at, end - at);
    at = end + 1;
    if (line.size() < 10 || line[2] != ' ' || line.compare(3, 2, "U+") != 0) continue;
    ++headers;
    const auto code = static_cast<std::uint8_t>(std::stoi(line.substr(0, 2), nullptr, 16));
    const auto character = static_cast<char32_t>(std::stoul(line.substr(5, 4), nullptr, 16));
    EXPECT_EQ(book::builtInFixedData().characters.characterOfCode[code], character) << line;
  }
  EXPECT_EQ(headers, book::PATCH_GLYPHS);
}

// The picture the build draws fits the picture store and the screen.
TEST(DefaultBookPicture, TheBuiltBookCarriesItsTitlePicture) {
  const compiler::BookFolder folder = compiler::readBookFolder(std::string(KORVEN_BINARY_DIR) + "/books/korven");
  ASSERT_TRUE(folder.files.pco.has_value()) << folder.pictureNote;
  const auto& book = folder.book;
  ASSERT_TRUE(book->hasPicture);
  const std::size_t bytesPerRow = (book->picture.width + 7) / 8;
  EXPECT_LE((book->picture.rowField + 1u) * 4 * bytesPerRow, book::PICTURE_STORE_CAPACITY);
  EXPECT_LE(book->picture.width, 640);
  EXPECT_LE(book->picture.rowField, 479);
}

}  // namespace
}  // namespace korven
