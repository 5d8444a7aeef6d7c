#include "compiler/LexiconPacker.h"

#include "compiler/CompileError.h"
#include "compiler/FragmentTable.h"
#include "compiler/MarkerRuns.h"
#include "compiler/NibbleWriter.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

constexpr std::uint8_t FIRST_INITIAL = 'a';
constexpr std::uint8_t LAST_INITIAL = 'z';
constexpr std::uint8_t LENGTH_ESCAPE = 15;
constexpr int LENGTH_STEP = 15;
constexpr int EMPTY_LENGTH_ESCAPES = 3;
constexpr int FRONT_CODE_NIBBLES_GUESS = 3;

bool startsSmall(const Bytes& word) { return word[0] >= FIRST_INITIAL && word[0] <= LAST_INITIAL; }

int nibblesOf(const Bytes& raw) {
  int nibbles = 0;
  for (std::uint8_t b : raw) nibbles += hasAlphabetIndex(b) ? letterNibbles(b) : FRONT_CODE_NIBBLES_GUESS;
  return nibbles;
}

// The raw texts of one class with its initials implied. The class order
// puts every word without a small initial first, so the counter is still
// inactive for them.
std::vector<Bytes> frontCode(const std::vector<Bytes>& words) {
  std::vector<Bytes> raw;
  std::uint8_t counter = 0;
  for (const Bytes& word : words) {
    if (!startsSmall(word)) {
      raw.push_back(word);
      continue;
    }
    const int steps = counter == 0 ? word[0] - FIRST_INITIAL + 1 : word[0] - counter;
    Bytes text(static_cast<std::size_t>(steps), FRONT_CODE_MARK);
    text.insert(text.end(), word.begin() + 1, word.end());
    raw.push_back(std::move(text));
    counter = word[0];
  }
  return raw;
}

void putLengthCode(NibbleWriter& out, std::size_t rawLength) {
  if (rawLength == 0) {
    for (int i = 0; i < EMPTY_LENGTH_ESCAPES; ++i) out.put(LENGTH_ESCAPE);
    return;
  }
  int value = static_cast<int>(rawLength) - 1;
  while (value >= LENGTH_STEP) {
    out.put(LENGTH_ESCAPE);
    value -= LENGTH_STEP;
  }
  out.put(static_cast<std::uint8_t>(value));
}

void refuseOver(std::size_t amount, std::size_t capacity, const std::string& what) {
  if (amount > capacity) {
    throw CompileError("the book does not fit the reader: " + what + " " + std::to_string(amount) + ", at most " +
                       std::to_string(capacity));
  }
}

}  // namespace

PackedLexicon packLexicon(const Lexicon& lexicon, const LexiconPacking& packing) {
  PackedLexicon packed;
  refuseOver(lexicon.entryCount(), WORD_END_TABLE_CAPACITY, "word-end table entries (words + 1)");

  std::vector<Bytes> raw;
  for (int c = 0; c < CLASS_COUNT; ++c) {
    const auto first = static_cast<std::ptrdiff_t>(lexicon.classBase[static_cast<std::size_t>(c)] - 1);
    const auto last = static_cast<std::ptrdiff_t>(lexicon.classBase[static_cast<std::size_t>(c) + 1] - 1);
    const std::vector<Bytes> words(lexicon.words.begin() + first, lexicon.words.begin() + last);
    std::vector<Bytes> classRaw = words;
    // Once-only words keep the order of use, so their initials do not run
    // through the alphabet.
    if (packing.frontCoding && c != ONCE_CLASS) {
      std::vector<Bytes> coded = frontCode(words);
      int plain = 0;
      int front = 0;
      for (std::size_t i = 0; i < words.size(); ++i) {
        plain += nibblesOf(words[i]);
        front += nibblesOf(coded[i]);
      }
      if (front < plain) {
        classRaw = std::move(coded);
        packed.frontCoded[static_cast<std::size_t>(c)] = true;
      }
    }
    raw.insert(raw.end(), classRaw.begin(), classRaw.end());
  }

  NibbleWriter lengths;
  lengths.put(0);  // entry 0 makes the first offset 0
  Bytes rawText;
  for (std::size_t w = 0; w < raw.size(); ++w) {
    refuseOver(raw[w].size(), MAX_RAW_WORD_BYTES, "raw bytes of a word");
    putLengthCode(lengths, raw[w].size());
    rawText.insert(rawText.end(), raw[w].begin(), raw[w].end());
    packed.wordTextBytes += lexicon.words[w].size();
  }
  packed.rawTextBytes = rawText.size();
  refuseOver(packed.wordTextBytes, WORD_TEXT_STORE_CAPACITY, "bytes of word text");
  refuseOver(packed.rawTextBytes, RAW_TEXT_CAPACITY, "bytes of raw word text");
  packed.lengthCodes = lengths.bytes();

  const std::vector<Fragment> fragments = chooseFragments(rawText, packing.maxFragments);
  packed.fragmentCount = static_cast<int>(fragments.size());
  packed.fragments = packFragments(fragments);
  NibbleWriter text;
  writeMarkerRuns(symbolsOfText(rawText, fragments), text);
  packed.packedText = text.bytes();
  constexpr std::size_t SIZE_FIELD_LIMIT = 0xFFFF;
  refuseOver(packed.packedText.size(), SIZE_FIELD_LIMIT, "bytes of packed word text");
  refuseOver(packed.lengthCodes.size(), SIZE_FIELD_LIMIT, "bytes of length codes");
  return packed;
}

}  // namespace korven::compiler
