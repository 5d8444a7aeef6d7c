// Books made by korven-pack, loaded through the platform as start-up does:
// the loader agrees with the compiler's own reading of the files, decoding a
// section from its checkpoint ends exactly at the next checkpoint, and the
// largest book the stores take loads while one byte more is refused.
#include <gtest/gtest.h>

#include <memory>

#include "book/FatalMessage.h"
#include "book/TokenDecoder.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "tests/book/HandMadeBook.h"
#include "tests/book/LargeBookSource.h"
#include "tests/book/LoadRun.h"

namespace korven::book {
namespace {

using test::BookDirectory;

// The compiler's files go into the current directory, which the BookDirectory has to set up first
// and which the loader then reads.
std::unique_ptr<test::LoadRun> loadCompiled(const compiler::BookFiles& files) {
  BookDirectory directory;
  compiler::writeBookFiles(files, std::filesystem::current_path());
  return test::loadFromCurrentDirectory();
}

// The counts are compared first, and a mismatch leaves the function, because the loop uses one
// count to index both books. An ASSERT here ends only this helper; the calling test runs on,
// marked as failed.
void expectSameLexicon(const Book& loaded, const Book& expected) {
  ASSERT_EQ(loaded.entryCount, expected.entryCount);
  EXPECT_EQ(loaded.classBase, expected.classBase);
  for (WordNumber w = 1; w < loaded.entryCount; ++w) {
    const auto a = loaded.wordBytes(w);
    const auto b = expected.wordBytes(w);
    // The form of std::equal with both ends also compares lengths, so a word that is merely the
    // beginning of the other fails.
    ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << "word " << w;
  }
  EXPECT_EQ(loaded.sections.sectionStart, expected.sections.sectionStart);
}

// Decodes each section from its checkpoint for as many tokens as it holds:
// the decoder must then stand where the next checkpoint puts it.
void expectSectionsMeetTheirCheckpoints(const Book& book) {
  TokenDecoder decoder(book);
  TokenDecoder next(book);
  // The last section is left out here because no checkpoint follows it to compare with.
  for (int s = 0; s + 1 < SECTION_COUNT; ++s) {
    decoder.seekCheckpoint(s);
    EXPECT_EQ(decoder.onceCounter(), book.sections.checkpoints[s].onceCount);
    // The difference of two section starts is the number of tokens: starts of 100 and 140 give 40
    // fetches, and equal starts give none.
    for (TextPosition p = book.sections.sectionStart[s]; p < book.sections.sectionStart[s + 1]; ++p)
      decoder.fetchToken();
    next.seekCheckpoint(s + 1);
    // Word index and bits left together fix the place in the stream. The counter must agree as
    // well, or the following once-only words would come out as the wrong ones.
    EXPECT_EQ(decoder.wordIndex(), next.wordIndex()) << "section " << s;
    EXPECT_EQ(decoder.bitsLeft(), next.bitsLeft()) << "section " << s;
    EXPECT_EQ(decoder.onceCounter(), next.onceCounter()) << "section " << s;
  }
  decoder.seekCheckpoint(SECTION_COUNT - 1);
  const auto last = book.sections.sectionStart[SECTION_COUNT] - book.sections.sectionStart[SECTION_COUNT - 1];
  // Counting from 1 leaves one token unread: of 3 tokens the loop takes 2, and the fetch below
  // must bring the end-of-book word.
  for (TextPosition p = 1; p < last; ++p) decoder.fetchToken();
  const auto end = book.wordBytes(decoder.wordNumber(decoder.fetchToken()));
  EXPECT_EQ(std::vector<std::uint8_t>(end.begin(), end.end()), std::vector<std::uint8_t>{CODE_END_OF_BOOK});
}

TEST(CompiledBook, LoadsAsTheCompilerReadsIt) {
  const auto files = compiler::compileBook(
      compiler::fixtureBook({{3, "It was a _dark_ night. {A note.} " + compiler::fillerText(50, 3)}}),
      compiler::defaultGlyphSource());
  const auto run = loadCompiled(files);
  ASSERT_FALSE(run->endedWith.has_value()) << run->screenRow(0);
  // The compiler's own reading is a temporary that lives until this call returns, long enough for
  // the comparison.
  expectSameLexicon(run->book, *compiler::readBook(files));
  expectSectionsMeetTheirCheckpoints(run->book);
}

// The large book is compiled once for the whole suite and shared through a static pointer. The
// tests must leave it unchanged, so one that needs other bytes works on a copy.
struct LargestBook : ::testing::Test {
  static void SetUpTestSuite() {
    files = new compiler::BookFiles(compiler::compileBook(test::largeBookSource(), compiler::defaultGlyphSource()));
  }
  static void TearDownTestSuite() { delete files; }
  static compiler::BookFiles* files;
};
compiler::BookFiles* LargestBook::files = nullptr;

TEST_F(LargestBook, FillsTheStoresAndLoads) {
  const auto& figures = files->figures;
  // These margins make sure the source really comes close to the limits. Without them the test
  // would still pass if the book shrank and no longer tried the stores.
  EXPECT_GT(figures.entryCount, WORD_END_TABLE_CAPACITY - 40);
  EXPECT_GT(figures.wordTextBytes, WORD_TEXT_STORE_CAPACITY - 400);
  EXPECT_GT(figures.streamBytes, STREAM_CAPACITY - 40);
  const auto run = loadCompiled(*files);
  ASSERT_FALSE(run->endedWith.has_value()) << run->screenRow(0);
  expectSameLexicon(run->book, *compiler::readBook(*files));
  expectSectionsMeetTheirCheckpoints(run->book);
}

TEST_F(LargestBook, TokenFileOfTheFullStoreLoadsOneByteMoreIsRefused) {
  compiler::BookFiles padded = *files;
  // Zero bytes bring the token file to exactly the store's size. They lie behind the last token,
  // so the sections must still decode as before.
  padded.tco.resize(STREAM_CAPACITY);
  const auto full = loadCompiled(padded);
  ASSERT_FALSE(full->endedWith.has_value());
  EXPECT_EQ(full->book.streamBytes, STREAM_CAPACITY);
  expectSectionsMeetTheirCheckpoints(full->book);

  // The same file with a single byte more must fail, which shows that the size alone decides.
  padded.tco.push_back(0);
  const auto over = loadCompiled(padded);
  EXPECT_EQ(over->endedWith, EXIT_BOOK_UNREADABLE);
  EXPECT_EQ(over->screenRow(0), "Error reading KORVEN.TCO - strike any key . . .");
}

}  // namespace
}  // namespace korven::book
