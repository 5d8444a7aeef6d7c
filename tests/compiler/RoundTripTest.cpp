// Books compiled in-process and read back through the reader's decoders:
// every section rendered from its checkpoint gives back the source's bytes,
// every token has the class the compiler gave it, and the checkpoints carry
// the once-only count and the section starts the token counts.
#include <gtest/gtest.h>

#include "book/BookFixedData.h"
#include "book/TokenDecoder.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "compiler/Lexicon.h"
#include "compiler/ReaderModel.h"
#include "compiler/SourceParser.h"
#include "compiler/Tokenizer.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

// A section of everything the source format has.
const char* const RICH_SECTION = R"(@centre CHAPTER THE FIRST
@centre Of Paris and the Sea
|
It was the best of times. the worst came after. Paris lay quiet, and
the NASA men (who came from Paris) said WHICH way? I said: “Go on!”
Mr. Smith—who knew—said it was a well-known fact--and so on…

A new paragraph with _italic words_ and a note{see the _other_ page. It
ends here.} that ends. After the note. {A note at a sentence start.} the
word after it is small.
@rule
Text after the rule, with a tab\there and a bar \| and 3.5 pounds at £4½.
@verse
  The verse begins, _with_ italics
and goes on for a line that is long enough to be wrapped by the reader at narrow margins

A second stanza.
@end
@stars
@right Signed, H. O.
|
Done with it all. ÉCOLE and École. O'Brien's dog's bone.
)";

// Words that share the initial b, each used twice: front coding pays.
std::string sharedInitials() {
  std::string words;
  // The rounds are the outer loop, so the two uses of a word stand 25 words apart and not side by
  // side.
  for (int round = 0; round < 2; ++round) {
    for (char second = 'a'; second <= 'y'; ++second) words += std::string("b") + second + "ll ";
  }
  return words + "and so the words end here.";
}

// Long words with late initials, each used twice: the underscores that
// carry the counter to z must still fit a word's raw text.
std::string lateLongWords() {
  // The words are 41 and 39 letters long, just within the 42 columns that text may run on without
  // a blank. Longer ones would have the whole book refused.
  std::string words;
  for (int round = 0; round < 2; ++round) {
    for (char last = 'a'; last <= 'l'; ++last)
      words += std::string(40, 'z') + last + " " + std::string(38, 'y') + last + " ";
  }
  return words + "and so the words end here.";
}

// Puts the hard cases in separate sections of one book, so that a mismatch names the section, and
// so the case, it comes from.
std::string richBook() {
  std::string longMarks = "A line of many marks: ";
  // 120 marks with no word or blank between them. The hyphens give places to break, so the limit
  // of 42 columns is not met.
  for (int i = 0; i < 40; ++i) longMarks += "--,";
  longMarks += " and then more words of the text to follow.";
  return fixtureBook(
      {{1, RICH_SECTION}, {5, longMarks + "\n" + fillerText(50, 5)}, {7, sharedInitials()}, {9, lateLongWords()}});
}

// Keeps the files beside the decoded book, so a test can also look at the compiler's figures.
struct Decoded {
  BookFiles files;
  std::unique_ptr<Book> book;
};

Decoded compileAndRead(const std::string& source, const CompileOptions& options = {}) {
  Decoded decoded;
  decoded.files = compileBook(source, defaultGlyphSource(), std::nullopt, options);
  decoded.book = readBook(decoded.files);
  return decoded;
}

// The options go to the compiler but not to the parser that gives the expected bytes: they may
// change how the text is stored, never what it reads as.
void expectRoundTrip(const std::string& source, const CompileOptions& options = {}) {
  const Decoded decoded = compileAndRead(source, options);
  const BookText text = parseBookSource(source, "book", book::builtInFixedData().characters);
  for (int s = 0; s < SECTION_COUNT; ++s) {
    const std::vector<std::uint8_t>& bytes = text.sections[static_cast<std::size_t>(s)].bytes;
    // Each call makes its own decoder and starts from the section's checkpoint, so an error in one
    // section does not carry into the next.
    EXPECT_EQ(testing::renderSection(*decoded.book, s), bytes) << "section " << s;
    EXPECT_EQ(testing::renderSection(*decoded.book, s, testing::NoteDisplay::Hidden), testing::withoutNotes(bytes))
        << "section " << s << " with notes hidden";
  }
}

TEST(CompilerRoundTrip, EverySectionRendersAsItsSource) { expectRoundTrip(richBook()); }

TEST(CompilerRoundTrip, FrontCodingOnAndOffAndShortFragmentTables) {
  const std::string source = richBook();
  for (const CompileOptions& options : {CompileOptions{}, CompileOptions{.frontCoding = false},
                                        CompileOptions{.maxFragments = 12}, CompileOptions{.maxFragments = 2}}) {
    expectRoundTrip(source, options);
    // Compiled once more for its figures, as expectRoundTrip returns nothing.
    const BookFigures figures = compileBook(source, defaultGlyphSource(), std::nullopt, options).figures;
    EXPECT_LE(figures.fragmentCount, options.maxFragments);
    const bool anyFrontCoded =
        std::any_of(figures.frontCoded.begin(), figures.frontCoded.end(), [](bool on) { return on; });
    // With front coding on, at least one flag must be set, so the book must hold words that gain
    // from it, as those of sharedInitials do. With it off, no flag may be set.
    EXPECT_EQ(anyFrontCoded, options.frontCoding);
  }
}

TEST(CompilerRoundTrip, TokensHaveTheirClassesAndCheckpointsTheirCounts) {
  const std::string source = richBook();
  // The expected tokens come from running the compiler's early steps here on the same source,
  // without going through the written files.
  const Lexicon lexicon =
      buildLexicon(tokenizeBook(parseBookSource(source, "book", book::builtInFixedData().characters)));
  const Decoded decoded = compileAndRead(source);
  const Book& book = *decoded.book;
  TokenDecoder decoder(book);
  for (int s = 0; s < SECTION_COUNT; ++s) {
    const auto i = static_cast<std::size_t>(s);
    decoder.seekCheckpoint(s);
    EXPECT_EQ(decoder.onceCounter(), book.sections.checkpoints[i].onceCount);
    const std::vector<TokenCode>& codes = lexicon.sections[i];
    // The count is asserted before the loop, because with a wrong count the tokens would be
    // compared with those of another section. The last section also reads a start at
    // SECTION_COUNT, one past its own.
    ASSERT_EQ(book.sections.sectionStart[i + 1] - book.sections.sectionStart[i], codes.size()) << "section " << s;
    for (const TokenCode& code : codes) {
      const Token token = decoder.fetchToken();
      ASSERT_EQ(token.wordClass, code.wordClass);
      ASSERT_EQ(token.value, code.value);
    }
    if (s + 1 < SECTION_COUNT) {
      // The counter has now run through the whole section and must arrive at what the next
      // checkpoint stores. It has to be checked before the next round, whose seek sets the counter
      // anew and would hide a difference.
      EXPECT_EQ(decoder.onceCounter(), book.sections.checkpoints[i + 1].onceCount);
    }
  }
  EXPECT_EQ(book.sections.sectionStart[0], 0U);
  // The last entry must be the end-of-book code alone, the word at which the reader model stops.
  const auto endOfBook = book.wordBytes(book.entryCount - 1);
  EXPECT_EQ(std::vector<std::uint8_t>(endOfBook.begin(), endOfBook.end()), std::vector<std::uint8_t>{CODE_END_OF_BOOK});
}

// Filler of growing length moves the checkpoints through every bit of a
// stream word; both kinds of checkpoint must decode.
TEST(CompilerRoundTrip, CheckpointsOnAStreamWordBoundaryAndInsideOne) {
  bool onBoundary = false;
  bool inside = false;
  for (int extra = 0; extra < 64 && !(onBoundary && inside); ++extra) {
    // Section 3 grows by a word at a time, which shifts where section 4 begins in the stream.
    const std::string source = fixtureBook({{3, fillerText(50 + extra, 3)}});
    const Decoded decoded = compileAndRead(source);
    const Checkpoint& checkpoint = decoded.book->sections.checkpoints[4];
    // A stream word is 4 bytes, so a boundary is a byte number divisible by 4 with all 8 bits
    // unread. Byte 8 with 8 bits left is on one; byte 8 with 5 left, or byte 9 with 8 left, is
    // inside a word.
    const bool boundary = checkpoint.streamByte % 4 == 0 && checkpoint.byteBitsLeft == 8;
    // A kind already seen is passed over, so the full round trip runs at most twice.
    if (boundary ? onBoundary : inside) continue;
    (boundary ? onBoundary : inside) = true;
    expectRoundTrip(source);
  }
  // Fails if none of the lengths tried put the checkpoint on a boundary, as that kind would then
  // have gone untested.
  EXPECT_TRUE(onBoundary);
  EXPECT_TRUE(inside);
}

TEST(CompilerRoundTrip, ASmallBookLeavesClassesEmpty) {
  const Decoded decoded = compileAndRead(fixtureBook({}));
  const BookFigures& figures = decoded.files.figures;
  // Makes sure the fixture really leaves these two classes empty; otherwise the round trip below
  // would not test a book with empty classes.
  EXPECT_EQ(figures.classSizes[5], 0U);
  EXPECT_EQ(figures.classSizes[4], 0U);
  expectRoundTrip(fixtureBook({}));
}

TEST(CompilerRoundTrip, SameSourceSameBytes) {
  const std::string source = richBook();
  const BookFiles first = compileBook(source, defaultGlyphSource());
  // A second compile in the same process, so state left by the first, or an order that hangs on
  // memory addresses, could show as a difference.
  const BookFiles second = compileBook(source, defaultGlyphSource());
  EXPECT_EQ(first.dco, second.dco);
  EXPECT_EQ(first.tco, second.tco);
}

}  // namespace
}  // namespace korven::compiler
