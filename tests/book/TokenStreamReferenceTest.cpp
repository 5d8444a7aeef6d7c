// The table-driven decoder against a plain one that reads the stream a bit at
// a time: every token, position and skip agrees over the default book, the
// largest book the stores take and a stream of noise (prefixes of six
// one-bits included), each also cut short inside its last stream word.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "book/TokenDecoder.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "tests/book/LargeBookSource.h"

namespace korven::book {
namespace {

// Reads the stream as the decoder is described: bits from bit 31 of each
// little-endian stream word down, zero past the loaded bytes.
class BitByBitDecoder {
 public:
  struct RawToken {
    int prefix = 0;
    std::uint32_t value = 0;
  };

  explicit BitByBitDecoder(const Book& book) : book_(book) {}

  void moveTo(std::uint64_t bit, std::uint32_t onceCounter) {
    bit_ = bit;
    onceCounter_ = onceCounter;
  }
  bool pastEnd() const { return bit_ >= std::uint64_t{book_.streamBytes} * 8; }
  std::uint32_t wordIndex() const { return static_cast<std::uint32_t>(bit_ / 32) + 1; }
  int bitsLeft() const { return 32 - static_cast<int>(bit_ % 32); }
  std::uint32_t onceCounter() const { return onceCounter_; }

  RawToken raw() {
    RawToken token;
    while (token.prefix < MAX_PREFIX_BITS && bit() == 1) ++token.prefix;
    if (token.prefix == MAX_PREFIX_BITS) bit();  // ends the prefix whatever it is
    for (int i = 0; i < CLASS_VALUE_BITS[static_cast<std::size_t>(token.prefix)]; ++i)
      token.value = token.value << 1 | bit();
    return token;
  }
  Token decoded(RawToken raw) {
    if (raw.prefix == 0 && raw.value == ONCE_ESCAPE) return {ONCE_CLASS, onceCounter_++};
    return {raw.prefix, raw.value};
  }
  Token fetch() { return pastEnd() ? endOfBook() : decoded(raw()); }
  // Up to the next token `wanted` takes, counting every token met; the
  // tokens passed over leave the once-only counter.
  template <typename Wanted>
  Token skip(Wanted wanted, std::uint32_t& count) {
    for (;;) {
      ++count;
      if (pastEnd()) return endOfBook();
      const RawToken token = raw();
      if (wanted(token)) return decoded(token);
    }
  }

 private:
  std::uint32_t bit() {
    const std::size_t byte = static_cast<std::size_t>(bit_ / 32 * 4 + 3 - bit_ % 32 / 8);
    const std::uint32_t value = byte < book_.streamBytes ? (book_.streamStore[byte] >> (7 - bit_ % 8)) & 1 : 0;
    ++bit_;
    return value;
  }
  Token endOfBook() const { return tokenForWord(book_, book_.entryCount - 1); }

  const Book& book_;
  std::uint64_t bit_ = 0;
  std::uint32_t onceCounter_ = 0;
};

std::uint64_t bitOf(const TokenDecoder& decoder) {
  return std::uint64_t{decoder.wordIndex()} * 32 - static_cast<std::uint64_t>(decoder.bitsLeft());
}

void expectSamePlace(const TokenDecoder& decoder, const BitByBitDecoder& reference) {
  ASSERT_EQ(decoder.pastEndOfStream(), reference.pastEnd());
  ASSERT_EQ(decoder.wordIndex(), reference.wordIndex());
  ASSERT_EQ(decoder.bitsLeft(), reference.bitsLeft());
  ASSERT_EQ(decoder.onceCounter(), reference.onceCounter());
}

// Both decoders at a checkpoint, the reference where the other found it.
struct DecodersAt {
  DecodersAt(const Book& book, int section) : decoder(book), reference(book) {
    decoder.seekCheckpoint(section);
    reference.moveTo(bitOf(decoder), decoder.onceCounter());
  }
  TokenDecoder decoder;
  BitByBitDecoder reference;
};

// Each pass goes on for a few tokens past the end: all end-of-book words.
constexpr int TOKENS_PAST_THE_END = 3;
// From every checkpoint, a few tokens from where it starts.
constexpr int TOKENS_FROM_EACH_CHECKPOINT = 40;
constexpr int TO_THE_END = std::numeric_limits<int>::max();

template <typename Fetch, typename ReferenceFetch>
void expectSameTokens(const Book& book, int section, const char* what, Fetch fetch, ReferenceFetch referenceFetch,
                      int tokens = TO_THE_END) {
  DecodersAt at(book, section);
  std::uint32_t count = 0;
  std::uint32_t expectedCount = 0;
  for (int n = 0, after = 0; n < tokens && after < TOKENS_PAST_THE_END; ++n) {
    ASSERT_EQ(fetch(at.decoder, count), referenceFetch(at.reference, expectedCount))
        << what << " from section " << section << ", token " << n;
    ASSERT_EQ(count, expectedCount) << what;
    expectSamePlace(at.decoder, at.reference);
    if (::testing::Test::HasFailure()) return;
    if (at.reference.pastEnd()) ++after;
  }
}

void expectSameFetches(const Book& book, int section, int tokens = TO_THE_END) {
  expectSameTokens(
      book, section, "fetchToken", [](TokenDecoder& d, std::uint32_t&) { return d.fetchToken(); },
      [](BitByBitDecoder& r, std::uint32_t&) { return r.fetch(); }, tokens);
}

// Every way of decoding from checkpoint `section` to the end of the stream.
void expectAgreementFrom(const Book& book, int section) {
  expectSameFetches(book, section);
  for (int k = 0; k <= MAX_PREFIX_BITS; ++k) {
    const std::string what = "skipToClass " + std::to_string(k);
    expectSameTokens(
        book, section, what.c_str(), [k](TokenDecoder& d, std::uint32_t& count) { return d.skipToClass(k, count); },
        [k](BitByBitDecoder& r, std::uint32_t& count) {
          return r.skip([k](BitByBitDecoder::RawToken t) { return t.prefix == k; }, count);
        });
  }
  expectSameTokens(
      book, section, "skipToOnceWord", [](TokenDecoder& d, std::uint32_t& count) { return d.skipToOnceWord(count); },
      [](BitByBitDecoder& r, std::uint32_t& count) {
        return r.skip([](BitByBitDecoder::RawToken t) { return t.prefix == 0 && t.value == ONCE_ESCAPE; }, count);
      });
}

// The whole stream, the start of every section, and the last section with
// the stream cut inside and at the end of its last word.
void expectAgreement(Book& book) {
  expectAgreementFrom(book, 0);
  for (int section = 1; section < SECTION_COUNT; ++section)
    expectSameFetches(book, section, TOKENS_FROM_EACH_CHECKPOINT);
  const std::size_t loaded = book.streamBytes;
  for (const std::size_t cut : {1, 3, 4}) {
    SCOPED_TRACE("stream cut by " + std::to_string(cut) + " bytes");
    book.streamBytes = loaded - cut;
    expectAgreementFrom(book, SECTION_COUNT - 1);
  }
}

std::unique_ptr<Book> defaultBook() {
  const auto read = [](const char* name) {
    std::ifstream in(std::string(KORVEN_SOURCE_DIR) + "/books/korven/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  return compiler::readBook(compiler::compileBook(read("book.txt"), read("glyphs.txt")));
}

std::unique_ptr<Book> largestBook() {
  return compiler::readBook(compiler::compileBook(test::largeBookSource(), compiler::defaultGlyphSource()));
}

// The largest book's lexicon and checkpoints over a stream of noise.
std::unique_ptr<Book> noiseBook() {
  auto book = largestBook();
  std::uint32_t state = 2463534242U;
  for (std::uint8_t& byte : book->streamStore) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<std::uint8_t>(state);
  }
  book->streamBytes = STREAM_CAPACITY;
  return book;
}

TEST(TokenStreamReference, DefaultBook) { expectAgreement(*defaultBook()); }

TEST(TokenStreamReference, LargestBook) { expectAgreement(*largestBook()); }

TEST(TokenStreamReference, Noise) { expectAgreement(*noiseBook()); }

}  // namespace
}  // namespace korven::book
