// Fragments are chosen greedily, a batch at a time: count the letter groups
// of 2 to 11 bytes in the text not yet covered, score each by the nibbles
// its references would save less the nibbles of its definition, take the
// best few that do not contain one another, mark their occurrences as
// covered and count again. The text is then cut optimally (a shortest path
// over its positions) with the table found.
#include "compiler/FragmentTable.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "book/BookFormat.h"
#include "compiler/CompileError.h"
#include "compiler/MarkerRuns.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

constexpr std::size_t SHORTEST_FRAGMENT = 2;
// Groups of one batch are scored on the same count, so a larger batch means fewer recounts but
// scores that are further out of date.
constexpr int CHOICE_BATCH = 16;
// What a reference costs depends on the fragment's number, which is not known while fragments are
// still being chosen.
constexpr int ASSUMED_REFERENCE_NIBBLES = 3;
// Indices 0 to 14 fit a nibble and leave one of its sixteen values for the escape.
constexpr std::size_t ONE_NIBBLE_LETTERS = 15;
// The escape nibble and the two halves of the byte, as packFragments writes them.
constexpr int ESCAPED_BYTE_NIBBLES = 3;
// Far enough below the int limit that costs can be added to it without overflow. Such sums lie at
// or above it, hence the >= test in cutText.
constexpr int IMPOSSIBLE = std::numeric_limits<int>::max() / 4;

// The view points into the text, which must outlive it; the caller keeps at + length within the
// text.
std::string_view viewOf(const std::vector<std::uint8_t>& text, std::size_t at, std::size_t length) {
  return {reinterpret_cast<const char*>(text.data()) + at, length};
}

int oneNibbleIndex(std::uint8_t byte) {
  for (std::size_t i = 0; i < ONE_NIBBLE_LETTERS; ++i) {
    if (ALPHABET[i] == byte) return static_cast<int>(i);
  }
  return -1;
}

// Two one-nibble letters and one other byte take 1 + 1 + 3 = 5 nibbles.
int definitionNibbles(std::string_view fragment) {
  int nibbles = 0;
  for (char c : fragment) nibbles += oneNibbleIndex(static_cast<std::uint8_t>(c)) >= 0 ? 1 : ESCAPED_BYTE_NIBBLES;
  return nibbles;
}

// A byte outside the alphabet can only be written through a fragment, so it is priced as a
// reference.
int literalNibbles(std::uint8_t byte) {
  return hasAlphabetIndex(byte) ? letterNibbles(byte) : ASSUMED_REFERENCE_NIBBLES;
}

struct Occurrences {
  int count = 0;
  std::size_t lastEnd = 0;
};

struct Candidate {
  int saving = 0;
  std::string_view text;
};

struct Cut {
  // Positions inside a fragment hold -1 too, just like letters, so read this only by stepping from
  // 0 over each fragment's whole length.
  std::vector<int> fragmentAt;  // fragment used at each position of the cut, or -1
  std::vector<int> uses;
};

// The cheapest cut of the text into letters and fragment references.
Cut cutText(const std::vector<std::uint8_t>& text, const std::vector<Fragment>& fragments,
            const std::vector<int>& referenceNibbles) {
  // Only fragments that start with the byte at hand need comparing; none may be empty.
  std::array<std::vector<int>, 256> byFirstByte;
  for (std::size_t f = 0; f < fragments.size(); ++f) byFirstByte[fragments[f][0]].push_back(static_cast<int>(f));
  const std::size_t n = text.size();
  std::vector<int> cost(n + 1, IMPOSSIBLE);
  std::vector<int> choice(n + 1, -1);
  cost[n] = 0;
  // Runs backwards so that the cost of every rest is final when it is needed. With two letters of
  // 2 nibbles each and a fragment of both costing 3, the last position costs 2 and the first takes
  // min(2 + 2, 3 + 0) = 3, the fragment.
  for (std::size_t i = n; i-- > 0;) {
    if (hasAlphabetIndex(text[i])) {
      cost[i] = letterNibbles(text[i]) + cost[i + 1];
    }
    for (int f : byFirstByte[text[i]]) {
      const Fragment& fragment = fragments[static_cast<std::size_t>(f)];
      if (i + fragment.size() > n ||
          !std::equal(fragment.begin(), fragment.end(), text.begin() + static_cast<std::ptrdiff_t>(i))) {
        continue;
      }
      const int total = referenceNibbles[static_cast<std::size_t>(f)] + cost[i + fragment.size()];
      // Strictly less: on a tie the letter stays, or the fragment tried first.
      if (total < cost[i]) {
        cost[i] = total;
        choice[i] = f;
      }
    }
  }
  // A position may have no cut of its own when it lies inside every
  // fragment that covers it; only the whole text must have one.
  if (cost[0] >= IMPOSSIBLE) throw CompileError("internal: a byte of the lexicon has neither a letter nor a fragment");
  Cut cut{std::vector<int>(n, -1), std::vector<int>(fragments.size(), 0)};
  // Only the choices on the path from the start count as uses; those at positions skipped by a
  // fragment do not.
  for (std::size_t i = 0; i < n;) {
    cut.fragmentAt[i] = choice[i];
    if (choice[i] >= 0) {
      ++cut.uses[static_cast<std::size_t>(choice[i])];
      i += fragments[static_cast<std::size_t>(choice[i])].size();
    } else {
      ++i;
    }
  }
  return cut;
}

std::vector<std::string_view> chooseBatch(const std::vector<std::uint8_t>& text, const std::vector<bool>& covered,
                                          int room) {
  std::unordered_map<std::string_view, Occurrences> counts;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t length = SHORTEST_FRAGMENT; length <= FRAGMENT_SLOT_SIZE && i + length <= n; ++length) {
      // Lengths grow by one, so testing the first and the newest byte is enough to keep a group
      // from spanning covered text.
      if (covered[i + length - 1] || covered[i]) break;
      Occurrences& occurrences = counts[viewOf(text, i, length)];
      // Overlapping occurrences count once, since only one of them could be replaced: in "aaa" the
      // group "aa" at 1 starts before the end, 2, of the one at 0.
      if (occurrences.count == 0 || occurrences.lastEnd <= i) {
        ++occurrences.count;
        occurrences.lastEnd = i + length;
      }
    }
  }
  std::vector<Candidate> candidates;
  for (const auto& [group, occurrences] : counts) {
    int literal = 0;
    for (char c : group) literal += literalNibbles(static_cast<std::uint8_t>(c));
    // With 6 literal nibbles, 5 occurrences and a definition of 5, the saving is 5 * (6 - 3) - 5 =
    // 10. A group whose letters cost no more than a reference never qualifies.
    const int saving = occurrences.count * (literal - ASSUMED_REFERENCE_NIBBLES) - definitionNibbles(group);
    if (saving > 0) candidates.push_back({saving, group});
  }
  // The map has no defined order; breaking ties by text makes the choice the same on every
  // machine.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.saving != b.saving ? a.saving > b.saving : a.text < b.text;
  });
  std::vector<std::string_view> batch;
  for (const Candidate& candidate : candidates) {
    if (static_cast<int>(batch.size()) >= room) break;
    // A group inside another shares its occurrences, so both savings could not be had. The one
    // passed over is scored again after the recount.
    const bool related = std::any_of(batch.begin(), batch.end(), [&](std::string_view picked) {
      return picked.find(candidate.text) != std::string_view::npos ||
             candidate.text.find(picked) != std::string_view::npos;
    });
    if (!related) batch.push_back(candidate.text);
  }
  return batch;
}

void coverOccurrences(const std::vector<std::uint8_t>& text, std::string_view group, std::vector<bool>& covered) {
  const std::size_t length = group.size();
  for (std::size_t i = 0; i + length <= text.size();) {
    // An occurrence is taken only if it is wholly uncovered, and the scan then jumps past it, so
    // the ones taken do not overlap.
    bool free = viewOf(text, i, length) == group;
    for (std::size_t k = 0; free && k < length; ++k) free = !covered[i + k];
    if (!free) {
      ++i;
      continue;
    }
    for (std::size_t k = 0; k < length; ++k) covered[i + k] = true;
    i += length;
  }
}

// Exact costs are right only for a table in its final order, because they depend on each
// fragment's number.
std::vector<int> referenceNibblesOf(std::size_t count, bool exact) {
  std::vector<int> nibbles(count, ASSUMED_REFERENCE_NIBBLES);
  if (exact) {
    for (std::size_t f = 0; f < count; ++f) nibbles[f] = fragmentReferenceNibbles(static_cast<int>(f));
  }
  return nibbles;
}

}  // namespace

std::vector<Fragment> chooseFragments(const std::vector<std::uint8_t>& rawText, int maxFragments) {
  std::vector<Fragment> fragments;
  std::array<bool, 256> present{};
  // Bytes without a letter get one-byte fragments before anything else, which guarantees that
  // cutText finds a cut. They are not marked as covered, so longer groups may still include them.
  for (std::uint8_t b : rawText) present[b] = true;
  for (int b = 0; b < 256; ++b) {
    if (present[static_cast<std::size_t>(b)] && !hasAlphabetIndex(static_cast<std::uint8_t>(b))) {
      fragments.push_back({static_cast<std::uint8_t>(b)});
    }
  }
  if (static_cast<int>(fragments.size()) > maxFragments) {
    throw CapacityError("the words use " + std::to_string(fragments.size()) +
                        " characters outside the packing alphabet; each needs a fragment and only " +
                        std::to_string(maxFragments) + " fragments are allowed");
  }
  std::vector<bool> covered(rawText.size(), false);
  while (static_cast<int>(fragments.size()) < maxFragments) {
    const std::vector<std::string_view> batch =
        chooseBatch(rawText, covered, std::min(CHOICE_BATCH, maxFragments - static_cast<int>(fragments.size())));
    if (batch.empty()) break;
    for (std::string_view group : batch) {
      coverOccurrences(rawText, group, covered);
      // Copies the bytes: the batch only holds views into rawText.
      fragments.emplace_back(group.begin(), group.end());
    }
  }
  // Keep the fragments the cut uses; the most used get the cheapest numbers.
  const Cut cut = cutText(rawText, fragments, referenceNibblesOf(fragments.size(), false));
  // Dropping the unused ones is harmless even for a one-byte fragment: the cut just found needs
  // only those kept, so the text can still be cut.
  std::vector<std::size_t> used;
  for (std::size_t f = 0; f < fragments.size(); ++f) {
    if (cut.uses[f] > 0) used.push_back(f);
  }
  std::stable_sort(used.begin(), used.end(), [&](std::size_t a, std::size_t b) { return cut.uses[a] > cut.uses[b]; });
  std::vector<int> numbers(used.size());
  std::iota(numbers.begin(), numbers.end(), 0);
  // Orders the numbers by what a reference to them costs. If numbers 0, 1 and 2 cost 3, 2 and 3,
  // the order is 1, 0, 2 and the most used fragment becomes number 1. Every slot of the table is
  // filled once.
  std::stable_sort(numbers.begin(), numbers.end(),
                   [](int a, int b) { return fragmentReferenceNibbles(a) < fragmentReferenceNibbles(b); });
  std::vector<Fragment> table(used.size());
  for (std::size_t rank = 0; rank < used.size(); ++rank) {
    table[static_cast<std::size_t>(numbers[rank])] = fragments[used[rank]];
  }
  return table;
}

std::vector<std::uint8_t> symbolsOfText(const std::vector<std::uint8_t>& rawText,
                                        const std::vector<Fragment>& fragments) {
  // Cuts again with the real costs, so the result may differ from the cut that chose the table.
  const Cut cut = cutText(rawText, fragments, referenceNibblesOf(fragments.size(), true));
  std::vector<std::uint8_t> symbols;
  for (std::size_t i = 0; i < rawText.size();) {
    const int f = cut.fragmentAt[i];
    if (f >= 0) {
      appendFragmentSymbols(f, symbols);
      i += fragments[static_cast<std::size_t>(f)].size();
    } else {
      // A cut that was accepted has -1 on its path only where the byte has a letter.
      appendLetterSymbols(rawText[i], symbols);
      ++i;
    }
  }
  return symbols;
}

std::vector<std::uint8_t> packFragments(const std::vector<Fragment>& fragments) {
  NibbleWriter out;
  // All the lengths come first, 0 for an unused number, and the definitions follow without
  // separators. The table must not hold more than FRAGMENT_COUNT fragments, or the extra ones
  // would have no length.
  for (int f = 0; f < FRAGMENT_COUNT; ++f) {
    out.put(static_cast<std::size_t>(f) < fragments.size()
                ? static_cast<std::uint8_t>(fragments[static_cast<std::size_t>(f)].size())
                : 0);
  }
  for (const Fragment& fragment : fragments) {
    for (std::uint8_t b : fragment) {
      const int index = oneNibbleIndex(b);
      if (index >= 0) {
        out.put(static_cast<std::uint8_t>(index));
      } else {
        // The byte 0xE9, if it is not a one-nibble letter, becomes the escape, then 0xE, then 0x9.
        out.put(ESCAPE_NIBBLE);
        out.put(static_cast<std::uint8_t>(b >> 4));
        out.put(static_cast<std::uint8_t>(b & 0x0F));
      }
    }
  }
  return out.bytes();
}

}  // namespace korven::compiler
