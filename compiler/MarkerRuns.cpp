// The marker-run code in nibbles: a marker nibble with a following nibble y
// gives the marker symbol and y (y 0 to 9 or another marker), y - 7 marker
// symbols (y 10 to 13), or, with y = 15, the marker symbol and the nibble
// after the 15. Runs of marker symbols are written with the fewest nibbles
// by a small search over how the run is cut.
#include "compiler/MarkerRuns.h"

#include <limits>

#include "book/BookFormat.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

constexpr std::uint8_t MARKER = MARKER_NIBBLE;
constexpr std::uint8_t PAIR_LIMIT = MARKER_RUN_FIRST - 1;  // y up to 9: the marker and y
constexpr int LONGEST_RUN = MARKER_RUN_LAST - MARKER_RUN_OFFSET;
constexpr std::uint8_t FILLER_SYMBOL = 0;

std::array<int, 256> buildFirstIndex() {
  std::array<int, 256> first{};
  first.fill(-1);
  for (std::size_t i = 0; i < ALPHABET.size(); ++i) {
    if (first[ALPHABET[i]] < 0) first[ALPHABET[i]] = static_cast<int>(i);
  }
  return first;
}

const std::array<int, 256>& firstIndex() {
  static const std::array<int, 256> table = buildFirstIndex();
  return table;
}

int pairNibbles(std::uint8_t following) { return following <= PAIR_LIMIT || following == MARKER ? 2 : 3; }

// Nibbles for `run` marker symbols followed by the symbol `following`
// (which is written too): cut the run into pieces of 2 to 6, a last single
// marker sharing its nibble pair with the following symbol.
struct RunPlan {
  std::vector<int> pieces;  // lengths, in order; 1 only last
  int nibbles = 0;
};

RunPlan planRun(int run, bool hasFollowing, std::uint8_t following) {
  std::vector<int> cost(static_cast<std::size_t>(run) + 1, std::numeric_limits<int>::max() / 2);
  std::vector<int> choice(static_cast<std::size_t>(run) + 1, 0);
  cost[0] = hasFollowing ? 1 : 0;
  if (run >= 1) {
    cost[1] = hasFollowing ? pairNibbles(following) : 2;
    choice[1] = 1;
  }
  for (int r = 2; r <= run; ++r) {
    for (int piece = 2; piece <= LONGEST_RUN && piece <= r; ++piece) {
      if (2 + cost[static_cast<std::size_t>(r - piece)] < cost[static_cast<std::size_t>(r)]) {
        cost[static_cast<std::size_t>(r)] = 2 + cost[static_cast<std::size_t>(r - piece)];
        choice[static_cast<std::size_t>(r)] = piece;
      }
    }
  }
  RunPlan plan;
  plan.nibbles = cost[static_cast<std::size_t>(run)];
  for (int r = run; r > 0; r -= choice[static_cast<std::size_t>(r)])
    plan.pieces.push_back(choice[static_cast<std::size_t>(r)]);
  return plan;
}

}  // namespace

bool hasAlphabetIndex(std::uint8_t byte) { return firstIndex()[byte] >= 0; }

void appendLetterSymbols(std::uint8_t byte, std::vector<std::uint8_t>& symbols) {
  const int index = firstIndex()[byte];
  for (int m = 0; m < index / static_cast<int>(ALPHABET_ROW); ++m) symbols.push_back(MARKER);
  symbols.push_back(static_cast<std::uint8_t>(index % static_cast<int>(ALPHABET_ROW)));
}

void appendFragmentSymbols(int fragment, std::vector<std::uint8_t>& symbols) {
  symbols.push_back(FRAGMENT_SYMBOL);
  symbols.push_back(static_cast<std::uint8_t>(fragment >> 4));
  symbols.push_back(static_cast<std::uint8_t>(fragment & 0x0F));
}

int letterNibbles(std::uint8_t byte) {
  const int index = firstIndex()[byte];
  const auto row = static_cast<int>(ALPHABET_ROW);
  return planRun(index / row, true, static_cast<std::uint8_t>(index % row)).nibbles;
}

int fragmentReferenceNibbles(int fragment) {
  const int high = fragment >> 4;
  const int low = fragment & 0x0F;
  int nibbles = 3;
  if (high == MARKER && low >= PAIR_LIMIT + 1 && low != MARKER) ++nibbles;
  if (low == MARKER) ++nibbles;
  return nibbles;
}

void writeMarkerRuns(const std::vector<std::uint8_t>& symbols, NibbleWriter& out) {
  std::size_t i = 0;
  while (i < symbols.size()) {
    if (symbols[i] != MARKER) {
      out.put(symbols[i++]);
      continue;
    }
    std::size_t end = i;
    while (end < symbols.size() && symbols[end] == MARKER) ++end;
    const int run = static_cast<int>(end - i);
    const bool hasFollowing = end < symbols.size();
    const std::uint8_t following = hasFollowing ? symbols[end] : FILLER_SYMBOL;
    const RunPlan plan = planRun(run, hasFollowing, following);
    for (int piece : plan.pieces) {
      out.put(MARKER);
      if (piece == 1) {
        if (following > PAIR_LIMIT) out.put(ESCAPE_NIBBLE);
        out.put(following);
      } else if (piece == 2) {
        out.put(MARKER);
      } else {
        out.put(static_cast<std::uint8_t>(piece + MARKER_RUN_OFFSET));
      }
    }
    const bool followingTaken = !plan.pieces.empty() && plan.pieces.back() == 1;
    i = end + (followingTaken && hasFollowing ? 1 : 0);
  }
}

}  // namespace korven::compiler
