/*
 * Sorts the book's words into classes and gives each token its code. buildLexicon counts the uses,
 * deals the words used more than once into the classes from the most used down, and puts those
 * used once into a last class in text order. frontCodingLimit chooses, class by class, the
 * initials worth front coding, and that choice governs the order within the class. Word numbers
 * start at 1, so a token's word stands at classBase[class] + index - 1 in words.
 */
#include "compiler/Lexicon.h"

#include <algorithm>
#include <map>

#include "compiler/CompileError.h"
#include "compiler/MarkerRuns.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

constexpr std::uint8_t NOT_FRONT_CODED = 0;

// Needs a word of at least one byte.
bool startsSmall(const Bytes& word) { return word[0] >= FIRST_INITIAL && word[0] <= LAST_INITIAL; }

// The last initial to front code in a class, or NOT_FRONT_CODED. The
// counter's underscores go in front of the first word of each initial, the
// shortest, which must still fit the longest raw text.
std::uint8_t frontCodingLimit(const std::vector<Bytes>& members) {
  constexpr std::size_t LETTERS = LAST_INITIAL - FIRST_INITIAL + 1;
  std::array<int, LETTERS> saving{};
  // A length of 0 marks an initial that has no words.
  std::array<std::size_t, LETTERS> shortest{};
  for (const Bytes& word : members) {
    if (!startsSmall(word)) continue;
    const auto letter = static_cast<std::size_t>(word[0] - FIRST_INITIAL);
    saving[letter] += letterNibbles(word[0]);
    if (shortest[letter] == 0 || word.size() < shortest[letter]) shortest[letter] = word.size();
  }
  const int markNibbles = letterNibbles(FRONT_CODE_MARK);
  int best = 0;
  std::uint8_t limit = NOT_FRONT_CODED;
  int total = 0;
  std::size_t counter = 0;  // letters the counter has passed
  // A limit takes in all initials up to it, so each is tried with the savings summed so far. With
  // savings of 10 and 4 and a mark of 3 nibbles the nets are 10 - 3 = 7 and 14 - 6 = 8, and the
  // second letter becomes the limit.
  for (std::size_t letter = 0; letter < LETTERS; ++letter) {
    if (shortest[letter] == 0) continue;
    // Underscores owed since the last initial that had words: if only the first and third letters
    // have any, 1 and then 2.
    const std::size_t steps = letter + 1 - counter;
    // The initial itself is not written, hence the - 1. A higher limit would include this word as
    // well, so the search ends here.
    if (steps + shortest[letter] - 1 > MAX_RAW_WORD_BYTES) break;
    counter = letter + 1;
    total += saving[letter];
    const int net = total - static_cast<int>(letter + 1) * markNibbles;
    if (net > best) {
      best = net;
      limit = static_cast<std::uint8_t>(FIRST_INITIAL + letter);
    }
  }
  return limit;
}

}  // namespace

Lexicon buildLexicon(const std::vector<SectionTokens>& sections, bool frontCoding) {
  std::map<Bytes, std::uint32_t, ByteOrder> uses;
  for (const SectionTokens& section : sections) {
    for (const Bytes& token : section.tokens) ++uses[token];
  }
  std::vector<std::pair<std::uint32_t, Bytes>> repeated;
  for (const auto& [word, count] : uses) {
    if (count > 1) repeated.emplace_back(count, word);
  }
  // Being stable, the sort leaves words of equal use in the map's byte order.
  std::stable_sort(repeated.begin(), repeated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::uint32_t room = 0;
  for (std::uint32_t capacity : CLASS_CAPACITY) room += capacity;
  if (repeated.size() > room) {
    throw CapacityError("the book has " + std::to_string(repeated.size()) +
                        " different words used more than once; the word classes hold at most " + std::to_string(room));
  }

  Lexicon lexicon;
  std::map<Bytes, TokenCode, ByteOrder> codes;
  std::size_t next = 0;
  lexicon.classBase[0] = 1;
  for (int c = 0; c < ONCE_CLASS; ++c) {
    const std::size_t count =
        std::min<std::size_t>(CLASS_CAPACITY[static_cast<std::size_t>(c)], repeated.size() - next);
    std::vector<Bytes> members;
    for (std::size_t i = 0; i < count; ++i) members.push_back(repeated[next + i].second);
    next += count;
    const std::uint8_t limit = frontCoding ? frontCodingLimit(members) : NOT_FRONT_CODED;
    auto frontCoded = [limit](const Bytes& word) { return startsSmall(word) && word[0] <= limit; };
    // Whole words come first in byte order. Front coded ones follow by initial, then length, so
    // each initial opens with the shortest word, the one frontCodingLimit reckoned with.
    std::sort(members.begin(), members.end(), [&](const Bytes& a, const Bytes& b) {
      if (frontCoded(a) != frontCoded(b)) return frontCoded(b);
      if (frontCoded(a) && (a[0] != b[0] || a.size() != b.size())) {
        return a[0] != b[0] ? a[0] < b[0] : a.size() < b.size();
      }
      return a < b;
    });
    const auto full = std::count_if(members.begin(), members.end(), [&](const Bytes& w) { return !frontCoded(w); });
    // The number of the class's first front coded word; without any it equals the base of the next
    // class.
    lexicon.frontCodedFrom[static_cast<std::size_t>(c)] = static_cast<std::uint32_t>(lexicon.words.size() + 1 + full);
    for (std::size_t i = 0; i < members.size(); ++i) codes[members[i]] = {c, static_cast<std::uint32_t>(i)};
    lexicon.words.insert(lexicon.words.end(), members.begin(), members.end());
    lexicon.classBase[static_cast<std::size_t>(c) + 1] = static_cast<std::uint32_t>(lexicon.words.size() + 1);
  }
  std::uint32_t onceCount = 0;
  for (const SectionTokens& section : sections) {
    std::vector<TokenCode>& coded = lexicon.sections.emplace_back();
    for (const Bytes& token : section.tokens) {
      if (uses[token] == 1) {
        coded.push_back({ONCE_CLASS, onceCount++});
        lexicon.words.push_back(token);
      } else {
        coded.push_back(codes[token]);
      }
    }
  }
  lexicon.classBase[CLASS_COUNT] = static_cast<std::uint32_t>(lexicon.words.size() + 1);
  lexicon.frontCodedFrom[ONCE_CLASS] = lexicon.classBase[CLASS_COUNT];
  return lexicon;
}

}  // namespace korven::compiler
