// The compiler's placement of sections: the longest section as short as an
// exhaustive search finds it, and each chapter's as short as it can be with
// as many sections, within the minimum, every forced unit a section's
// start; and no placement where none exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "compiler/SectionPlacement.h"

namespace korven::compiler {
namespace {

using Units = std::vector<PlacementUnit>;

// The cost of each section of a placement, or nothing when it is not one:
// the wrong count, not starting at unit 0, a forced unit inside a section.
std::optional<std::vector<std::size_t>> sectionCosts(const Units& units, const std::vector<std::size_t>& starts,
                                                     std::size_t sections) {
  if (starts.size() != sections || starts.front() != 0 || !std::is_sorted(starts.begin(), starts.end()))
    return std::nullopt;
  std::vector<std::size_t> costs;
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : units.size();
    if (end <= starts[k]) return std::nullopt;
    std::size_t cost = units[starts[k]].firstTokens;
    for (std::size_t u = starts[k] + 1; u < end; ++u) {
      if (units[u].forced) return std::nullopt;
      cost += units[u].tokens;
    }
    costs.push_back(cost);
  }
  return costs;
}

// The shortest longest section over every choice of starts.
std::optional<std::size_t> bestByExhaustiveSearch(const Units& units, std::size_t sections, std::size_t minimum) {
  std::optional<std::size_t> best;
  const std::size_t choices = std::size_t{1} << (units.size() - 1);
  for (std::size_t mask = 0; mask < choices; ++mask) {
    std::vector<std::size_t> starts = {0};
    for (std::size_t u = 1; u < units.size(); ++u)
      if (mask & (std::size_t{1} << (u - 1))) starts.push_back(u);
    const auto costs = sectionCosts(units, starts, sections);
    if (!costs || *std::min_element(costs->begin(), costs->end()) < minimum) continue;
    const std::size_t longest = *std::max_element(costs->begin(), costs->end());
    if (!best || longest < *best) best = longest;
  }
  return best;
}

class SmallRandom {
 public:
  std::size_t below(std::size_t n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>(state_ >> 33) % n;
  }

 private:
  std::uint64_t state_ = 20250101;
};

TEST(SectionPlacement, FindsTheShortestLongestSectionAnExhaustiveSearchFinds) {
  SmallRandom random;
  int placed = 0;
  int impossible = 0;
  for (int round = 0; round < 3000; ++round) {
    Units units(1 + random.below(11));
    for (PlacementUnit& unit : units) {
      unit.tokens = 1 + random.below(12);
      unit.firstTokens = unit.tokens + random.below(3);
      unit.forced = random.below(6) == 0;
    }
    const std::size_t sections = 1 + random.below(std::min<std::size_t>(units.size(), 5));
    const std::size_t minimum = random.below(16);
    const std::optional<std::size_t> best = bestByExhaustiveSearch(units, sections, minimum);
    const std::optional<Placement> placement = placeSections(units, sections, minimum);
    ASSERT_EQ(placement.has_value(), best.has_value()) << "round " << round;
    if (!placement) {
      ++impossible;
      continue;
    }
    ++placed;
    EXPECT_EQ(placement->longest, *best) << "round " << round;
    const auto costs = sectionCosts(units, placement->starts, sections);
    ASSERT_TRUE(costs) << "round " << round;
    EXPECT_EQ(*std::max_element(costs->begin(), costs->end()), placement->longest) << "round " << round;
    EXPECT_GE(*std::min_element(costs->begin(), costs->end()), minimum) << "round " << round;
    for (std::size_t u = 0; u < units.size(); ++u) {
      if (units[u].forced) {
        EXPECT_EQ(std::ranges::count(placement->starts, u), 1) << "round " << round << ", unit " << u;
      }
    }
    // Each chapter's sections are as even as the chapter allows with as
    // many of them.
    const std::vector<std::size_t>& starts = placement->starts;
    for (std::size_t first = 0; first < starts.size();) {
      std::size_t next = first + 1;
      while (next < starts.size() && !units[starts[next]].forced) ++next;
      const std::size_t end = next < starts.size() ? starts[next] : units.size();
      const Units chapter(units.begin() + static_cast<std::ptrdiff_t>(starts[first]),
                          units.begin() + static_cast<std::ptrdiff_t>(end));
      const auto longest = std::max_element(costs->begin() + static_cast<std::ptrdiff_t>(first),
                                            costs->begin() + static_cast<std::ptrdiff_t>(next));
      EXPECT_EQ(*longest, bestByExhaustiveSearch(chapter, next - first, minimum)) << "round " << round;
      first = next;
    }
  }
  // Both outcomes were tried often.
  EXPECT_GT(placed, 1000);
  EXPECT_GT(impossible, 300);
}

Units evenUnits(std::size_t count, std::size_t tokens) { return Units(count, {tokens, tokens, false}); }

TEST(SectionPlacement, OneLongChapterAmongShortOnesTakesTheSectionsItNeeds) {
  // Three chapters of 50 tokens, then one of 100 paragraphs of 10 tokens:
  // the long chapter gets the 14 sections left, none over ceil(1000 / 14)
  // rounded up to whole paragraphs.
  Units units;
  for (int chapter = 0; chapter < 3; ++chapter) units.push_back({50, 50, true});
  const Units paragraphs = evenUnits(100, 10);
  units.insert(units.end(), paragraphs.begin(), paragraphs.end());
  units[3].forced = true;
  const std::optional<Placement> placement = placeSections(units, 17, 41);
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->longest, 80U);
  EXPECT_EQ(std::vector<std::size_t>(placement->starts.begin(), placement->starts.begin() + 4),
            (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST(SectionPlacement, NoPlacementWhereNoneFits) {
  struct Case {
    const char* what;
    Units units;
  };
  Units shortChapter = evenUnits(40, 30);
  shortChapter[20] = {10, 10, true};
  shortChapter[21].forced = true;
  const std::vector<Case> cases = {
      {"fewer units than sections", evenUnits(16, 100)},
      {"too few tokens for 17 minimums", evenUnits(40, 17)},
      {"a chapter shorter than the minimum", shortChapter},
      {"more chapters than sections", Units(18, {100, 100, true})},
  };
  for (const Case& c : cases) EXPECT_FALSE(placeSections(c.units, 17, 41)) << c.what;
  EXPECT_TRUE(placeSections(evenUnits(17, 41), 17, 41));
}

}  // namespace
}  // namespace korven::compiler
