/*
 * Turns the numbered word list into the byte sections of the lexicon. The words of each class are
 * first reduced to raw texts, kept in word order, and their lengths are coded while the texts are
 * joined into one. Fragments are chosen from that joined text, so it has to be complete before
 * they are, and it is then written as symbols over them. A count or size above its limit ends the
 * packing with a CapacityError.
 */
#include "compiler/LexiconPacker.h"

#include "compiler/CompileError.h"
#include "compiler/FragmentTable.h"
#include "compiler/MarkerRuns.h"
#include "compiler/NibbleWriter.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

// The raw texts of words that leave their initials to the counter, which
// starts inactive at the first of them.
std::vector<Bytes> frontCode(const std::vector<Bytes>& words) {
  std::vector<Bytes> raw;
  std::uint8_t counter = 0;
  for (const Bytes& word : words) {
    // The marks are the steps from the counter to the word's initial: initials FIRST_INITIAL,
    // FIRST_INITIAL + 2 and the same again give 1, 2 and 0 marks. Initials must not fall within
    // the list, as a negative step would turn into a huge size.
    const int steps = counter == 0 ? word[0] - FIRST_INITIAL + 1 : word[0] - counter;
    Bytes text(static_cast<std::size_t>(steps), FRONT_CODE_MARK);
    text.insert(text.end(), word.begin() + 1, word.end());
    raw.push_back(std::move(text));
    counter = word[0];
  }
  return raw;
}

void putLengthCode(NibbleWriter& out, std::size_t rawLength) {
  // A one-letter word with the same initial as the word before it has an empty raw text, so length
  // 0 needs a code of its own.
  if (rawLength == 0) {
    for (int i = 0; i < EMPTY_LENGTH_ESCAPES; ++i) out.put(ESCAPE_NIBBLE);
    return;
  }
  int value = static_cast<int>(rawLength) - 1;
  while (value >= LENGTH_ESCAPE_STEP) {
    out.put(ESCAPE_NIBBLE);
    value -= LENGTH_ESCAPE_STEP;
  }
  out.put(static_cast<std::uint8_t>(value));
}

void refuseOver(std::size_t amount, std::size_t capacity, const std::string& what) {
  if (amount > capacity) {
    throw CapacityError("the book does not fit the reader: " + what + " " + std::to_string(amount) + ", at most " +
                        std::to_string(capacity));
  }
}

}  // namespace

PackedLexicon packLexicon(const Lexicon& lexicon, const LexiconPacking& packing) {
  PackedLexicon packed;
  refuseOver(lexicon.entryCount(), WORD_END_TABLE_CAPACITY, "word-end table entries (words + 1)");

  std::vector<Bytes> raw;
  for (int c = 0; c < CLASS_COUNT; ++c) {
    const auto i = static_cast<std::size_t>(c);
    // Words are numbered from 1, hence the - 1 for positions in the vector.
    const auto first = lexicon.words.begin() + static_cast<std::ptrdiff_t>(lexicon.classBase[i] - 1);
    const auto coded = lexicon.words.begin() + static_cast<std::ptrdiff_t>(lexicon.frontCodedFrom[i] - 1);
    const auto end = lexicon.words.begin() + static_cast<std::ptrdiff_t>(lexicon.classBase[i + 1] - 1);
    raw.insert(raw.end(), first, coded);
    const std::vector<Bytes> front = frontCode(std::vector<Bytes>(coded, end));
    raw.insert(raw.end(), front.begin(), front.end());
    packed.frontCoded[i] = coded != end;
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
  // The text is written in one go, so a run of markers may pass from one word into the next; the
  // length codes alone tell where a word ends.
  writeMarkerRuns(symbolsOfText(rawText, fragments), text);
  packed.packedText = text.bytes();
  constexpr std::size_t SIZE_FIELD_LIMIT = 0xFFFF;
  refuseOver(packed.packedText.size(), SIZE_FIELD_LIMIT, "bytes of packed word text");
  refuseOver(packed.lengthCodes.size(), SIZE_FIELD_LIMIT, "bytes of length codes");
  return packed;
}

}  // namespace korven::compiler
