// The token code as two tables on the leading bits of the bits to come.
//
// TOKEN_CODES, on the leading six bits, says all a token's prefix tells: its
// class, where its value bits start and end, and its length. The once-only
// escape (a zero-bit then 1111) has entries of its own, so that the decoder
// needs no branch for it.
//
// CHUNK_STEPS, on the leading twelve bits, passes over one or two tokens at
// a time: the whole tokens that begin there (the first is whole even when it
// runs on past the twelve bits, since its prefix lies within them), their
// bits and which prefixes they have. A search passes over every step that
// holds no token of the prefix it looks for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "book/BookFormat.h"

namespace korven::book {

struct TokenCode {
  std::uint8_t wordClass = 0;  // the prefix, or ONCE_CLASS for the escape
  std::uint8_t prefix = 0;     // its one-bits, at most five: a sixth ends it
  std::uint8_t valueShift = 0;
  std::uint8_t length = 0;
  std::uint8_t stops = 0;  // prefixStop of its prefix, and ONCE_STOP for the escape
};

constexpr int CODE_INDEX_BITS = MAX_PREFIX_BITS + 1;
constexpr int CHUNK_INDEX_BITS = 12;

// A step's tokens, one bit for each prefix 0 to 5 and ONCE_STOP for an escape.
constexpr std::uint8_t prefixStop(int prefix) { return static_cast<std::uint8_t>(1U << prefix); }
constexpr std::uint8_t ONCE_STOP = 1U << ONCE_CLASS;

// A chunk step's tokens: their count, then their stops.
constexpr int CHUNK_STOPS_SHIFT = 2;
constexpr std::uint16_t CHUNK_TOKENS_MASK = (1U << CHUNK_STOPS_SHIFT) - 1;

// The decoder's buffer of stream bits, whose leading bits the tables read.
constexpr int TOKEN_BUFFER_BITS = 64;

namespace detail {

constexpr int BUFFER_BITS = TOKEN_BUFFER_BITS;

constexpr std::array<TokenCode, std::size_t{1} << CODE_INDEX_BITS> makeTokenCodes() {
  std::array<TokenCode, std::size_t{1} << CODE_INDEX_BITS> codes{};
  for (std::size_t index = 0; index < codes.size(); ++index) {
    int prefix = 0;
    while (prefix < MAX_PREFIX_BITS && ((index >> (CODE_INDEX_BITS - 1 - prefix)) & 1) != 0) ++prefix;
    const int valueBits = CLASS_VALUE_BITS[static_cast<std::size_t>(prefix)];
    const bool escape = prefix == 0 && (index >> 1) == ONCE_ESCAPE;
    codes[index] = {.wordClass = static_cast<std::uint8_t>(escape ? ONCE_CLASS : prefix),
                    .prefix = static_cast<std::uint8_t>(prefix),
                    .valueShift = static_cast<std::uint8_t>(BUFFER_BITS - valueBits),
                    .length = static_cast<std::uint8_t>(prefix + 1 + valueBits),
                    .stops = static_cast<std::uint8_t>(prefixStop(prefix) | (escape ? ONCE_STOP : 0))};
  }
  return codes;
}

}  // namespace detail

inline constexpr std::array<TokenCode, std::size_t{1} << CODE_INDEX_BITS> TOKEN_CODES = detail::makeTokenCodes();

// The code of the token the top bits of `bits` begin.
constexpr const TokenCode& codeAtTop(std::uint64_t bits) {
  return TOKEN_CODES[static_cast<std::size_t>(bits >> (detail::BUFFER_BITS - CODE_INDEX_BITS))];
}

// The chunk steps in two tables: the bits each passes over, which the next
// step waits for, and its tokens with their stops.
struct ChunkSteps {
  static constexpr std::size_t SIZE = std::size_t{1} << CHUNK_INDEX_BITS;
  std::array<std::uint8_t, SIZE> length{};
  std::array<std::uint16_t, SIZE> tokens{};  // the count, then the stops from CHUNK_STOPS_SHIFT
};

namespace detail {

constexpr ChunkSteps makeChunkSteps() {
  ChunkSteps steps;
  for (std::size_t index = 0; index < ChunkSteps::SIZE; ++index) {
    const std::uint64_t bits = std::uint64_t{index} << (BUFFER_BITS - CHUNK_INDEX_BITS);
    const TokenCode& first = codeAtTop(bits);
    unsigned length = first.length;
    unsigned tokens = 1;
    unsigned stops = first.stops;
    for (;;) {
      const TokenCode& next = codeAtTop(bits << length);
      if (length + next.length > CHUNK_INDEX_BITS) break;
      length += next.length;
      ++tokens;
      stops |= next.stops;
    }
    steps.length[index] = static_cast<std::uint8_t>(length);
    steps.tokens[index] = static_cast<std::uint16_t>(tokens | stops << CHUNK_STOPS_SHIFT);
  }
  return steps;
}

}  // namespace detail

inline constexpr ChunkSteps CHUNK_STEPS = detail::makeChunkSteps();

}  // namespace korven::book
