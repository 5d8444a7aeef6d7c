#include "compiler/Lexicon.h"

#include <algorithm>
#include <map>

#include "compiler/CompileError.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

bool startsSmall(const Bytes& word) { return word[0] >= 'a' && word[0] <= 'z'; }

}  // namespace

bool precedesInClass(const Bytes& a, const Bytes& b) {
  if (startsSmall(a) != startsSmall(b)) return !startsSmall(a);
  return a < b;
}

Lexicon buildLexicon(const std::vector<SectionTokens>& sections) {
  std::map<Bytes, std::uint32_t> uses;
  for (const SectionTokens& section : sections) {
    for (const Bytes& token : section.tokens) ++uses[token];
  }
  std::vector<std::pair<std::uint32_t, Bytes>> repeated;
  for (const auto& [word, count] : uses) {
    if (count > 1) repeated.emplace_back(count, word);
  }
  std::stable_sort(repeated.begin(), repeated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::uint32_t room = 0;
  for (std::uint32_t capacity : CLASS_CAPACITY) room += capacity;
  if (repeated.size() > room) {
    throw CompileError("the book has " + std::to_string(repeated.size()) +
                       " different words used more than once; the word classes hold at most " +
                       std::to_string(room));
  }

  Lexicon lexicon;
  std::map<Bytes, TokenCode> codes;
  std::size_t next = 0;
  lexicon.classBase[0] = 1;
  for (int c = 0; c < ONCE_CLASS; ++c) {
    const std::size_t count = std::min<std::size_t>(CLASS_CAPACITY[static_cast<std::size_t>(c)], repeated.size() - next);
    std::vector<Bytes> members;
    for (std::size_t i = 0; i < count; ++i) members.push_back(repeated[next + i].second);
    next += count;
    std::sort(members.begin(), members.end(), precedesInClass);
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
  return lexicon;
}

}  // namespace korven::compiler
