#include <gtest/gtest.h>

#include <memory>

#include "book/TokenDecoder.h"
#include "tests/book/PackedBytes.h"

namespace korven::book {
namespace {

using test::StreamBits;

// A book with room in every class; the last word, 300, is the end-of-book
// word in the once-only class.
std::unique_ptr<Book> bookWithClasses() {
  auto book = std::make_unique<Book>();
  book->classBase = {1, 16, 48, 100, 200, 250, 290, 301};
  book->entryCount = 301;
  return book;
}

TEST(TokenDecoder, DecodesEveryClassAndTheOnceOnlyEscape) {
  auto book = bookWithClasses();
  StreamBits()
      .token(0, 14)
      .token(1, 31)
      .token(2, 127)
      .token(3, 200)
      .token(4, 511)
      .token(5, 4095)
      .onceToken()
      .onceToken()
      .token(0, 0)
      .onceToken()
      .storeInto(*book);
  TokenDecoder decoder(*book);
  decoder.startOfStream();
  const Token expected[] = {{0, 14}, {1, 31}, {2, 127}, {3, 200}, {4, 511}, {5, 4095}, {6, 0}, {6, 1}, {0, 0}, {6, 2}};
  for (const Token& token : expected) EXPECT_EQ(decoder.fetchToken(), token);
  EXPECT_EQ(decoder.onceCounter(), 3u);
  EXPECT_EQ(decoder.wordNumber({3, 7}), 107u);
  EXPECT_EQ(decoder.wordNumber({6, 2}), 292u);
}

TEST(TokenDecoder, TokensAtTheEdgesOfStreamWords) {
  auto book = bookWithClasses();
  // 12 + 10 + 10 bits end exactly with the first stream word.
  StreamBits bits;
  bits.token(3, 5).token(2, 6).token(2, 7);
  // 5 + 5 + 5 + 12 bits, then a class-4 prefix that ends with the last bit
  // of the second word: its whole value lies in the third.
  bits.token(0, 1).token(0, 2).token(0, 3).token(3, 4).token(4, 300);
  bits.storeInto(*book);
  TokenDecoder decoder(*book);
  decoder.startOfStream();
  decoder.fetchToken();
  decoder.fetchToken();
  EXPECT_EQ(decoder.fetchToken(), (Token{2, 7}));
  EXPECT_EQ(decoder.wordIndex(), 2u);
  EXPECT_EQ(decoder.bitsLeft(), 32);
  for (int i = 0; i < 4; ++i) decoder.fetchToken();
  EXPECT_EQ(decoder.fetchToken(), (Token{4, 300}));
  EXPECT_EQ(decoder.wordIndex(), 3u);
  EXPECT_EQ(decoder.bitsLeft(), 32 - 9);
}

TEST(TokenDecoder, ClassFiveTokenSplitAcrossStreamWords) {
  struct Case {
    const char* split;
    StreamBits before;
    int tokensBefore;
  };
  // 31 bits before the token leave 1 bit of it in the first word; 14 bits leave 17.
  const Case cases[] = {
      {"1 + 17", StreamBits().token(3, 1).token(3, 2).token(1, 3), 3},
      {"17 + 1", StreamBits().token(4, 9), 1},
      {"aligned", StreamBits().token(3, 1).token(2, 2).token(2, 3), 3},
  };
  for (const auto& c : cases) {
    auto book = bookWithClasses();
    StreamBits bits = c.before;
    bits.token(5, 0xA5C).token(0, 4).storeInto(*book);
    TokenDecoder decoder(*book);
    decoder.startOfStream();
    for (int i = 0; i < c.tokensBefore; ++i) decoder.fetchToken();
    EXPECT_EQ(decoder.fetchToken(), (Token{5, 0xA5C})) << c.split;
    EXPECT_EQ(decoder.fetchToken(), (Token{0, 4})) << c.split;
  }
}

TEST(TokenDecoder, SeekCheckpointPositionsAndOnceCount) {
  auto book = bookWithClasses();
  // Word 0: 27 bits of tokens, then 5 of the next token: class-0 value 9 in
  // bits 4..0. Word 1: a once-only token from bit 31.
  StreamBits().token(3, 1).token(2, 2).token(0, 3).token(0, 9).onceToken().token(1, 7).storeInto(*book);
  book->sections.checkpoints[1] = {0, 8, 0};   // byte 0 with 8 bits: bit 31 of word 0
  book->sections.checkpoints[2] = {3, 5, 4};   // byte 3 with 5 bits: bit 4 of word 0
  book->sections.checkpoints[3] = {4, 8, 40};  // word 1 from its top
  book->sections.checkpoints[4] = {7, 1, 0};   // byte 7 with 1 bit: bit 0 of word 1
  TokenDecoder decoder(*book);

  decoder.seekCheckpoint(1);
  EXPECT_EQ(decoder.bitsLeft(), 32);
  EXPECT_EQ(decoder.fetchToken(), (Token{3, 1}));

  decoder.seekCheckpoint(2);
  EXPECT_EQ(decoder.bitsLeft(), 5);
  EXPECT_EQ(decoder.onceCounter(), 4u);
  EXPECT_EQ(decoder.fetchToken(), (Token{0, 9}));
  EXPECT_EQ(decoder.fetchToken(), (Token{6, 4}));
  EXPECT_EQ(decoder.onceCounter(), 5u);

  decoder.seekCheckpoint(3);
  EXPECT_EQ(decoder.fetchToken(), (Token{6, 40}));

  decoder.seekCheckpoint(4);
  EXPECT_EQ(decoder.wordIndex(), 2u);
  EXPECT_EQ(decoder.bitsLeft(), 1);
}

TEST(TokenDecoder, DamagedCheckpointsStillGiveAPosition) {
  auto book = bookWithClasses();
  StreamBits().token(3, 1).token(2, 2).token(2, 3).token(2, 4).storeInto(*book);
  book->sections.checkpoints[0] = {0, 8, 0};
  book->sections.checkpoints[1] = {3, 0, 0};    // no bits left: the next word
  book->sections.checkpoints[2] = {0, 255, 0};  // more bits than a word: the whole word
  TokenDecoder decoder(*book);
  decoder.seekCheckpoint(1);
  EXPECT_EQ(decoder.bitsLeft(), 32);
  EXPECT_EQ(decoder.fetchToken(), (Token{2, 4}));
  decoder.seekCheckpoint(2);
  EXPECT_EQ(decoder.fetchToken(), (Token{3, 1}));
  decoder.seekCheckpoint(99);  // not a section: section 0
  EXPECT_EQ(decoder.fetchToken(), (Token{3, 1}));
}

TEST(TokenDecoder, SkipToClassCountsTokensAndLeavesTheOnceCounter) {
  auto book = bookWithClasses();
  StreamBits().token(0, 2).token(1, 3).token(3, 77).onceToken().token(1, 3).token(3, 78).onceToken().storeInto(*book);
  TokenDecoder decoder(*book);
  decoder.startOfStream();
  std::uint32_t tokenCount = 10;
  EXPECT_EQ(decoder.skipToClass(3, tokenCount), (Token{3, 77}));
  EXPECT_EQ(tokenCount, 13u);
  EXPECT_EQ(decoder.skipToClass(3, tokenCount), (Token{3, 78}));
  EXPECT_EQ(tokenCount, 16u);
  EXPECT_EQ(decoder.onceCounter(), 0u);
  // With class 0 the found once-only token advances the counter.
  EXPECT_EQ(decoder.skipToClass(0, tokenCount), (Token{6, 0}));
  EXPECT_EQ(decoder.onceCounter(), 1u);
}

TEST(TokenDecoder, PastTheEndOfTheStreamReadsTheEndOfBookWord) {
  auto book = bookWithClasses();
  StreamBits().token(2, 5).storeInto(*book);
  TokenDecoder decoder(*book);
  decoder.startOfStream();
  EXPECT_EQ(decoder.fetchToken(), (Token{2, 5}));
  // The zero padding after the token decodes as class-0 tokens up to the
  // end of the word; then every token is the end-of-book word.
  const Token endOfBook{6, 10};
  int tokens = 0;
  while (decoder.fetchToken() != endOfBook) ASSERT_LT(++tokens, 10);
  EXPECT_EQ(decoder.wordNumber(decoder.fetchToken()), 300u);
  std::uint32_t tokenCount = 0;
  EXPECT_EQ(decoder.skipToClass(4, tokenCount), endOfBook);
  EXPECT_EQ(tokenCount, 1u);
}

TEST(TokenDecoder, ATokenEndingTheStreamWithItsLastWordEndsTheBook) {
  auto book = bookWithClasses();
  // 14 + 18 bits: the second token empties the buffer with the last word.
  StreamBits().token(4, 1).token(5, 2).storeInto(*book);
  TokenDecoder decoder(*book);
  decoder.startOfStream();
  EXPECT_EQ(decoder.fetchToken(), (Token{4, 1}));
  EXPECT_EQ(decoder.fetchToken(), (Token{5, 2}));
  EXPECT_TRUE(decoder.pastEndOfStream());
  EXPECT_EQ(decoder.fetchToken(), (Token{6, 10}));
}

TEST(TokenDecoder, AnEmptyStreamIsAtOnceTheEnd) {
  auto book = bookWithClasses();
  TokenDecoder decoder(*book);
  decoder.startOfStream();
  EXPECT_EQ(decoder.fetchToken(), (Token{6, 10}));
  book->sections.checkpoints[1] = {0xFFFFFFFF, 8, 0};
  decoder.seekCheckpoint(1);
  EXPECT_EQ(decoder.fetchToken(), (Token{6, 10}));
}

TEST(TokenDecoder, SixOneBitsReadAsAClassFivePrefix) {
  auto book = bookWithClasses();
  StreamBits().bits(0b111111, 6).bits(0x123, 12).token(1, 2).storeInto(*book);
  TokenDecoder decoder(*book);
  decoder.startOfStream();
  EXPECT_EQ(decoder.fetchToken(), (Token{5, 0x123}));
  EXPECT_EQ(decoder.fetchToken(), (Token{1, 2}));
}

TEST(TokenForWord, LastClassWhoseBaseIsNotAbove) {
  auto book = bookWithClasses();
  book->classBase = {1, 16, 16, 100, 200, 250, 290, 301};  // class 1 empty
  EXPECT_EQ(tokenForWord(*book, 1), (Token{0, 0}));
  EXPECT_EQ(tokenForWord(*book, 16), (Token{2, 0}));
  EXPECT_EQ(tokenForWord(*book, 299), (Token{6, 9}));
}

}  // namespace
}  // namespace korven::book
