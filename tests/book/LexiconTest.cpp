#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "book/Book.h"
#include "book/Fragments.h"
#include "book/LengthCodes.h"
#include "book/RawText.h"
#include "book/WordExpansion.h"
#include "tests/book/PackedBytes.h"

namespace korven::book {
namespace {

using test::nibbleBytes;

std::string asText(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

struct LengthCase {
  const char* nibbles;
  std::size_t entries;
  std::vector<std::uint32_t> rawOffset;
};

TEST(LengthCodes, DecodeEachCodeForm) {
  const LengthCase cases[] = {
      {"0 F F F", 2, {0, 0}},                                 // three escapes: an empty raw text
      {"0 F F E", 2, {0, 45}},                                // 30 + 14: the longest raw text
      {"0 3 F 2 0", 4, {0, 4, 22, 23}},                       // one nibble, escape + nibble, one nibble
      {"0 F F 0 E", 3, {0, 31, 46}},    {"0", 3, {0, 1, 2}},  // a short section reads on as nibbles of 0
      {"F F F 2", 2, {0, 3}},                                 // an empty first entry is held at 0
  };
  for (const auto& c : cases) {
    std::vector<std::uint32_t> rawOffset(c.entries, 999);
    const auto bytes = nibbleBytes(c.nibbles);
    const std::uint32_t total = decodeLengthCodes(bytes, c.entries, rawOffset);
    EXPECT_EQ(rawOffset, c.rawOffset) << c.nibbles;
    EXPECT_EQ(total, c.rawOffset.back()) << c.nibbles;
  }
}

// 256 length nibbles followed by the nibbles of the fragment bytes.
std::vector<std::uint8_t> fragmentSection(const std::vector<int>& lengths, const std::string& byteNibbles) {
  std::string text;
  for (int i = 0; i < FRAGMENT_COUNT; ++i) {
    const int length = i < static_cast<int>(lengths.size()) ? lengths[i] : 0;
    text += "0123456789ABCDEF"[length];
    text += ' ';
  }
  return nibbleBytes(text + byteNibbles);
}

TEST(Fragments, DecodeAlphabetNibblesAndEscapedBytes) {
  // "th", then 'X' (escape 5 8) and 'e', then undefined.
  const auto table = decodeFragments(fragmentSection({2, 2}, "1 4  F 5 8 0"));
  EXPECT_EQ(asText(table[0].text()), "th");
  EXPECT_EQ(asText(table[1].text()), "Xe");
  EXPECT_EQ(table[2].length, 0);
}

TEST(Fragments, FirstEmptyFragmentEndsTheTable) {
  const auto table = decodeFragments(fragmentSection({1, 0, 1}, "1 2"));
  EXPECT_EQ(asText(table[0].text()), "t");
  EXPECT_EQ(table[1].length, 0);
  EXPECT_EQ(table[2].length, 0);
}

TEST(Fragments, OverlongFragmentKeepsItsSlotAndTheNextStillDecodes) {
  const auto table = decodeFragments(fragmentSection({12, 1}, "0 0 0 0 0 0 0 0 0 0 0 1  4"));
  EXPECT_EQ(asText(table[0].text()), "eeeeeeeeeee");
  EXPECT_EQ(asText(table[1].text()), "h");
}

struct RawCase {
  const char* nibbles;
  std::string text;
};

TEST(RawText, SymbolsMarkerRunsAndFragments) {
  FragmentTable fragments{};
  fragments[0xE3] = {3, {'x', 'y', 'z'}};
  fragments[0x12] = {2, {'o', 'f'}};
  const RawCase cases[] = {
      {"F E 3", "xyze"},  // the second number nibble arrives through a marker pair: fragment E3h
      {"F 1 2 1", "oft"},   {"1 2 3 0", "taoe"},  // plain symbols
      {"1 2 3", "taoe"},                          // the filler nibble after a last high nibble decodes too
      {"E 0", "c"},                               // marker + 0: index 14
      {"E E 1", "3e"},                            // marker, marker, 1: index 29
      {"E A 2", "Ce"},                            // a run of three markers, then 2: index 44
      {"E D 0 1", "\x84t"},                       // a run of six markers: index 84
      {"E F 5", "(e"},                            // marker + escaped 5: index 19
      {"E F F", "3e"},                            // marker + escaped 15 ends the index: 14 + 15
      {"E E E 0", "A"},                           // the second 14 of a pair never starts a pair: index 42
      {"E F E E 0", "Ae"},                        // an escaped 14 is a plain marker symbol too
      {"1 E", "t"},                               // the section ends inside a marker pair
      {"1 F", "t"},                               // ... or inside a fragment reference
      {"F 0 5 1", "t"},                           // an undefined fragment adds nothing
  };
  // An odd count of nibbles ends with the filler nibble 0, which decodes to 'e'.
  for (const auto& c : cases) {
    std::array<std::uint8_t, 16> raw{};
    const auto packed = nibbleBytes(c.nibbles);
    const std::size_t length = decodeRawText(packed, fragments, raw);
    EXPECT_EQ(asText({raw.data(), length}), c.text) << c.nibbles;
  }
}

TEST(RawText, IndexBeyondTheAlphabetAddsNothing) {
  // Eighteen markers and 1: index 253.
  std::array<std::uint8_t, 16> raw{};
  const auto packed = nibbleBytes("1 E D E D E D 1");
  EXPECT_EQ(asText({raw.data(), decodeRawText(packed, {}, raw)}), "t");
}

TEST(RawText, StopsAtTheCapacityOfTheRawText) {
  FragmentTable fragments{};
  fragments[0] = {11, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k'}};
  std::array<std::uint8_t, 5> raw{};
  const auto packed = nibbleBytes("F 0 0 F 0 0");
  EXPECT_EQ(asText({raw.data(), decodeRawText(packed, fragments, raw)}), "abcde");
}

// Packs raw words back to back as expandWords receives them.
struct RawWords {
  explicit RawWords(const std::vector<std::string>& words) {
    rawOffset.push_back(0);
    for (const auto& w : words) {
      text.insert(text.end(), w.begin(), w.end());
      rawOffset.push_back(static_cast<std::uint32_t>(text.size()));
    }
  }
  std::vector<std::uint8_t> text;
  std::vector<std::uint32_t> rawOffset;
};

std::vector<std::string> expanded(const std::vector<std::string>& raw, std::array<std::uint32_t, 8> classBase) {
  const RawWords words(raw);
  std::array<std::uint8_t, 256> store{};
  std::vector<std::uint32_t> wordEnd(words.rawOffset.size());
  EXPECT_TRUE(expandWords(words.text, words.rawOffset, classBase, store, wordEnd));
  std::vector<std::string> out;
  for (std::size_t w = 1; w < wordEnd.size(); ++w) {
    out.emplace_back(store.begin() + wordEnd[w - 1], store.begin() + wordEnd[w]);
  }
  return out;
}

TEST(WordExpansion, FrontCodingWithinAClass) {
  const auto n = [](std::uint32_t words) {
    return std::array<std::uint32_t, 8>{1, words, words, words, words, words, words, words};
  };
  struct Case {
    std::vector<std::string> raw;
    std::array<std::uint32_t, 8> classBase;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {{"The", "_nd", "_"}, n(4), {"The", "and", "b"}},  // '_' alone: the next initial
      {{"_s", "__at"}, n(3), {"as", "cat"}},             // two underscores skip a letter
      {{"_", "_", "__at", "x"}, n(5), {"a", "b", "dat", "dx"}},
      {{"_s", "at"}, {1, 2, 2, 2, 2, 2, 2, 3}, {"as", "at"}},  // a class boundary drops the initial
      {{"_s", "_e"}, {1, 2, 2, 2, 2, 2, 2, 3}, {"as", "ae"}},  // empty classes in between are passed
  };
  for (const auto& c : cases) EXPECT_EQ(expanded(c.raw, c.classBase), c.words);

  // The counter at z: one more '_' leaves it inactive and the word is stored in full.
  std::vector<std::string> raw = {"_"};
  std::vector<std::string> words = {"a"};
  for (char letter = 'b'; letter <= 'z'; ++letter) {
    raw.emplace_back("_");
    words.emplace_back(1, letter);
  }
  raw.insert(raw.end(), {"_Xyz", "ok"});
  words.insert(words.end(), {"Xyz", "ok"});
  EXPECT_EQ(expanded(raw, n(static_cast<std::uint32_t>(raw.size() + 1))), words);
}

TEST(WordExpansion, AWordThatWouldBeEmptyBecomesABlank) {
  const auto all = std::array<std::uint32_t, 8>{1, 3, 3, 3, 3, 3, 3, 3};
  EXPECT_EQ(expanded({"", "x"}, all), (std::vector<std::string>{" ", "x"}));
}

TEST(WordExpansion, RefusesTextBeyondTheStore) {
  const RawWords words({"abc", "def"});
  std::array<std::uint8_t, 5> store{};
  std::vector<std::uint32_t> wordEnd(3);
  EXPECT_FALSE(expandWords(words.text, words.rawOffset, {1, 3, 3, 3, 3, 3, 3, 3}, store, wordEnd));
}

TEST(BookWords, WordTextAndOutOfRangeNumbers) {
  auto book = std::make_unique<Book>();
  const std::string text = "theend\xC4";
  std::copy(text.begin(), text.end(), book->wordTextStore.begin());
  book->entryCount = 4;
  book->wordEnd[1] = 3;
  book->wordEnd[2] = 6;
  book->wordEnd[3] = 7;
  EXPECT_EQ(book->wordText(2).offset, 3u);
  EXPECT_EQ(book->wordText(2).length, 3u);
  EXPECT_EQ(asText(book->wordBytes(1)), "the");
  // Numbers that name no word read as the end-of-book word.
  EXPECT_EQ(asText(book->wordBytes(0)), "\xC4");
  EXPECT_EQ(asText(book->wordBytes(4)), "\xC4");
  EXPECT_EQ(asText(book->wordBytes(0xFFFFFFFF)), "\xC4");
}

}  // namespace
}  // namespace korven::book
