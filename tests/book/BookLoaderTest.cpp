/*
 * Loads small hand-made books from disk and checks what arrives in the stores or which message
 * ends the load. Each case starts from a valid book, changes one thing in it, writes it to a
 * directory of its own and runs the loader there. The resulting run keeps the book, the machine's
 * screen and the exit status together for the checks. The same book bytes also go through the
 * in-memory parse, which names the exact fault where the loader shows one common message. Capacity
 * limits are tested at the last size that fits and at one more.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "book/BookFields.h"
#include "book/FatalMessage.h"
#include "book/PictureDecoder.h"
#include "book/TokenDecoder.h"
#include "tests/book/HandMadeBook.h"
#include "tests/book/LoadRun.h"

namespace korven::book {
namespace {

using test::BookDirectory;
using test::HandMadeBook;
using test::LoadRun;

// The directory lasts only until the return, so the run it hands back must already hold all that
// was loaded. A test that removes or adds a file makes its own directory instead.
std::unique_ptr<LoadRun> loaded(const HandMadeBook& files) {
  BookDirectory directory;
  directory.write(files);
  return test::loadFromCurrentDirectory();
}

TEST(BookLoader, LoadsTheFontTheLexiconAndTheStream) {
  const auto run = loaded(HandMadeBook{});
  // The checks below read the book's stores, so a load that ended early stops the test here and
  // prints the message from row 0.
  ASSERT_FALSE(run->endedWith.has_value()) << run->screenRow(0);
  EXPECT_EQ(run->book.entryCount, 4u);
  EXPECT_EQ(run->book.classBase[7], 4u);
  EXPECT_EQ(run->word(1), "the");
  EXPECT_EQ(run->word(2), "end");
  EXPECT_EQ(run->word(3), "\xC4");
  EXPECT_FALSE(run->book.hasPicture);
  // Position 3 agrees with the three tokens fetched below.
  EXPECT_EQ(run->book.sections.sectionStart[18], 3u);
  // The patch sits in glyph 0 of the font that was loaded.
  EXPECT_EQ(run->machine.video.font[4], 0x55);
  EXPECT_EQ(run->machine.video.font[11], 0x41);
  EXPECT_FALSE(run->machine.video.cursor.visible());

  // The decoder has to be put at a checkpoint before the first fetch. Each fetch then moves one
  // token on, and wordNumber turns the token into an index into the lexicon.
  TokenDecoder decoder(run->book);
  decoder.seekCheckpoint(0);
  EXPECT_EQ(run->word(decoder.wordNumber(decoder.fetchToken())), "the");
  EXPECT_EQ(run->word(decoder.wordNumber(decoder.fetchToken())), "end");
  EXPECT_EQ(run->word(decoder.wordNumber(decoder.fetchToken())), "\xC4");
}

// The five extra bytes must neither fail the load nor shift a word. The in-memory parse, by
// contrast, does refuse a file with a byte too few.
TEST(BookLoader, BytesAfterThePackedTextAreIgnored) {
  HandMadeBook files;
  files.afterPackedText = {1, 2, 3, 4, 5};
  const auto run = loaded(files);
  ASSERT_FALSE(run->endedWith.has_value());
  EXPECT_EQ(run->word(2), "end");
}

// Both files are required, while a missing picture is not an error, as the first test shows. The
// report for the platform is the screen message without its request for a key.
TEST(BookLoader, MissingFilesEndWithTheirMessage) {
  for (const char* missing : {BOOK_FILE_NAME, TOKEN_FILE_NAME}) {
    BookDirectory directory;
    directory.write(HandMadeBook{});
    std::filesystem::remove(missing);
    const auto run = test::loadFromCurrentDirectory();
    ASSERT_EQ(run->endedWith, EXIT_BOOK_UNREADABLE) << missing;
    EXPECT_EQ(run->screenRow(0), std::string("Cannot open ") + missing + " - strike any key . . .");
    EXPECT_EQ(run->machine.beepCount, 1u);
    EXPECT_TRUE(run->host.scriptUsedUp());  // the key was read
    EXPECT_EQ(run->platform.failureReport(), std::string("Cannot open ") + missing);
  }
}

// The loader and the in-memory parse of the compiler's reader share the
// parsing, so they refuse the same files.
TEST(BookLoader, FieldsBeyondTheStoresAreRefused) {
  // Each damage function changes a valid book in place and breaks one rule, so the expected fault
  // can come from that change alone. The lambdas capture nothing, which lets them be stored as
  // plain function pointers.
  struct Case {
    const char* what;
    void (*damage)(HandMadeBook&);
    BookFault fault;
  };
  const Case cases[] = {
      {"more word-end entries than the table holds",
       [](HandMadeBook& b) { b.entryCount = WORD_END_TABLE_CAPACITY + 1; }, BookFault::tooManyEntries},
      {"more classes than the class table holds", [](HandMadeBook& b) { b.classCount = CLASS_COUNT + 1; },
       BookFault::tooManyClasses},
      {"raw text longer than its store",
       [](HandMadeBook& b) {
         // 1,389 words of 45 bytes: 62,505 bytes.
         b.entryCount = 1390;
         // Entry 0 gets the single code 0, and each later word the three codes F F E, which stand
         // for 45 bytes. The total of 62,505 is 41 bytes more than the 62,464 the raw store takes,
         // while 1,390 entries are far fewer than the word-end table allows, so only the raw text
         // limit is broken.
         std::string codes = "0";
         for (int w = 1; w < b.entryCount; ++w) codes += " F F E";
         b.lengthCodes = test::nibbleBytes(codes);
       },
       BookFault::rawTextTooLong},
      {"no end-of-book word last", [](HandMadeBook& b) { b.packedText = test::nibbleBytes("1 4 0  0 5 9  0"); },
       BookFault::noEndOfBookWord},
      {"the end-of-book word also before the end",
       [](HandMadeBook& b) { b.packedText = test::nibbleBytes("E C E E 3  0 5 9  E C E E 3"); },
       BookFault::noEndOfBookWord},
      {"the end-of-book word outside the once-only class", [](HandMadeBook& b) { b.classBase[6] = 4; },
       BookFault::noEndOfBookWord},
  };
  for (const auto& c : cases) {
    HandMadeBook files;
    c.damage(files);
    const auto run = loaded(files);
    // On the screen all these faults look alike. The parse of the same bytes below tells them
    // apart and shows that the intended rule refused the file.
    EXPECT_EQ(run->endedWith, EXIT_BOOK_UNREADABLE) << c.what;
    EXPECT_EQ(run->screenRow(0), "Error reading KORVEN.DCO - strike any key . . .") << c.what;
    auto book = std::make_unique<Book>();
    auto scratch = std::make_unique<LoadScratch>();
    EXPECT_EQ(parseBookFile(files.bookFile(), *book, *scratch), c.fault) << c.what;
  }
}

TEST(BookLoader, ABookFileHeldWholeParsesAsTheLoaderReadsIt) {
  const HandMadeBook files;
  const auto run = loaded(files);
  auto book = std::make_unique<Book>();
  auto scratch = std::make_unique<LoadScratch>();
  // This book has nothing after its packed text, so its last byte belongs to a field and dropping
  // it must be noticed.
  std::vector<std::uint8_t> bytes = files.bookFile();
  ASSERT_EQ(parseBookFile(bytes, *book, *scratch), BookFault::none);
  EXPECT_EQ(book->classBase, run->book.classBase);
  EXPECT_EQ(book->entryCount, run->book.entryCount);
  EXPECT_EQ(book->wordEnd, run->book.wordEnd);
  EXPECT_EQ(book->wordTextStore, run->book.wordTextStore);
  EXPECT_EQ(book->sections.sectionStart, run->book.sections.sectionStart);
  // Held whole, a file shorter than its fields is said to end early.
  bytes.pop_back();
  EXPECT_EQ(parseBookFile(bytes, *book, *scratch), BookFault::endsEarly);
}

// The word list leaves out two entries that the file also has: the unused entry 0 and the
// end-of-book word of one byte. Hence capacity - 2 words fill the word-end table: 6,214 + 2 =
// 6,216 entries.
TEST(BookLoader, StoresFilledToTheLastByteLoadAndOneByteMoreIsRefused) {
  const auto repeated = [](std::size_t count, const std::string& word) {
    return std::vector<std::string>(count, word);
  };
  const auto plus = [](std::vector<std::string> words, const std::string& word) {
    words.push_back(word);
    return words;
  };
  const std::string fortyFiveE(45, 'e');
  const std::string fortyFiveMarks(45, '_');  // each expands to a one-letter word
  struct Case {
    const char* what;
    std::vector<std::string> words;
    bool loads;
  };
  // The end-of-book word's byte counts in both text limits: 1,002 x 45 + 13 + 1 = 45,104 bytes of
  // word text, and 1,388 x 45 + 3 + 1 = 62,464 bytes of raw text. Marks fill the raw store without
  // filling the other, because 45 of them leave just one byte of word text.
  const Case cases[] = {
      {"6,216 entries", repeated(WORD_END_TABLE_CAPACITY - 2, "e"), true},
      {"6,217 entries", repeated(WORD_END_TABLE_CAPACITY - 1, "e"), false},
      {"45,104 bytes of word text", plus(repeated(1002, fortyFiveE), std::string(13, 'e')), true},
      {"45,105 bytes of word text", plus(repeated(1002, fortyFiveE), std::string(14, 'e')), false},
      {"62,464 bytes of raw text", plus(repeated(1388, fortyFiveMarks), "eee"), true},
      {"62,465 bytes of raw text", plus(repeated(1388, fortyFiveMarks), "eeee"), false},
  };
  for (const auto& c : cases) {
    HandMadeBook files;
    test::setRawWords(files, c.words);
    const auto run = loaded(files);
    if (c.loads) {
      ASSERT_FALSE(run->endedWith.has_value()) << c.what << ": " << run->screenRow(0);
      EXPECT_EQ(run->word(run->book.entryCount - 1), "\xC4") << c.what;
      // A word of letters keeps its length, while a word of 45 marks must have shrunk to one byte.
      EXPECT_EQ(run->word(1).size(), c.words[0].front() == 'e' ? c.words[0].size() : 1u) << c.what;
    } else {
      EXPECT_EQ(run->screenRow(0), "Error reading KORVEN.DCO - strike any key . . .") << c.what;
    }
  }
}

// Growing the tokens adds zero bytes after the valid stream. Only the size is tested here, and the
// message must name the token file and not the book file.
TEST(BookLoader, TokenFileUpToTheStreamStoreAndOneByteMore) {
  for (const std::size_t size : {STREAM_CAPACITY, STREAM_CAPACITY + 1}) {
    HandMadeBook files;
    files.tokens.resize(size);
    const auto run = loaded(files);
    if (size == STREAM_CAPACITY) {
      ASSERT_FALSE(run->endedWith.has_value());
      EXPECT_EQ(run->book.streamBytes, STREAM_CAPACITY);
    } else {
      EXPECT_EQ(run->endedWith, EXIT_BOOK_UNREADABLE);
      EXPECT_EQ(run->screenRow(0), "Error reading KORVEN.TCO - strike any key . . .");
    }
  }
}

// Builds a picture file: two little-endian fields, the code table with its first entry set to 1
// and the others 0, then the packed data. The packed bytes are all zero, so they consist of code 0
// throughout.
std::vector<std::uint8_t> pictureFile(std::uint16_t width, std::uint16_t rowField, std::size_t packedBytes) {
  std::vector<std::uint8_t> out;
  test::putLittle(out, width, 2);
  test::putLittle(out, rowField, 2);
  out.push_back(1);  // code 0: a difference of one
  out.resize(PICTURE_HEADER_BYTES + PICTURE_TABLE_BYTES);
  out.resize(out.size() + packedBytes, 0);
  return out;
}

// Works on its own copy and expects a size below the present one; a larger size would append zeros
// instead of cutting.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST(BookLoader, PictureFile) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    bool hasPicture;
    bool zeroData;  // the packed bytes the decoder reads are all zero
  };
  // Without data the decoder reads what the scratch area held before.
  const Case cases[] = {
      {"full packed data", pictureFile(16, 3, PICTURE_DATA_SIZE), true, true},
      {"short packed data", pictureFile(16, 3, 10), true, true},
      {"only a header", pictureFile(16, 3, 0), true, false},
      {"larger than the store", pictureFile(640, 479, 100), false, false},
      // The rest of a header cut short would be whatever the table held.
      {"cut inside its code table", cut(pictureFile(16, 3, 0), PICTURE_FIELDS_BYTES - 1), false, false},
      {"cut inside its header", cut(pictureFile(16, 3, 0), PICTURE_HEADER_BYTES - 1), false, false},
      {"empty", {}, false, false},
  };
  for (const auto& c : cases) {
    BookDirectory directory;
    directory.write(HandMadeBook{});
    directory.write(PICTURE_FILE_NAME, c.file);
    const auto run = test::loadFromCurrentDirectory();
    // A picture that is too large, cut short or empty is left out, and the book still loads.
    ASSERT_FALSE(run->endedWith.has_value()) << c.what;
    EXPECT_EQ(run->book.hasPicture, c.hasPicture) << c.what;
    if (c.hasPicture) {
      // The picture is centred from top to bottom: with 3 in the row field, (479 - 3) / 2 = 238
      // rows lie above it, and at 80 bytes a row it starts at offset 19,040.
      EXPECT_EQ(run->book.pictureTop, (479u - 3u) / 2u * 80u) << c.what;
    }
    // Zero bits are code 0, a difference of one: colours 1 to 8, whose bit 0 alternates.
    if (c.zeroData) {
      decodeBookPicture(run->book);
      // The low bits of colours 1 to 8 are 1 0 1 0 1 0 1 0, and with the first pixel in the
      // highest bit they make 0xAA.
      EXPECT_EQ(run->book.pictureStore[0], 0xAA) << c.what;
    }
  }
}

}  // namespace
}  // namespace korven::book
