// The placement is a search for the smallest feasible limit on a section's
// tokens: a limit is feasible when the units can be cut into exactly the
// wanted number of sections whose costs all lie between the minimum and the
// limit. Whether it is, a pass over the units tells: for every unit
// boundary, the set of section counts that can end there (a bit mask, as
// there are at most 31), built from the boundaries a valid section reaches
// back to. Raising the limit only admits more sections, so the smallest
// feasible limit is found by doubling and then halving the interval; the
// masks of that limit then lead back from the end to one placement, whose
// chapters are then evened out one by one.
#include "compiler/SectionPlacement.h"

#include <algorithm>
#include <cstdint>

namespace korven::compiler {
namespace {

using SectionCounts = std::uint32_t;  // bit k: k sections can end here
constexpr std::size_t MAX_SECTIONS = 31;

class Placer {
 public:
  Placer(std::span<const PlacementUnit> units, std::size_t sections, std::size_t minimum)
      : units_(units), sections_(sections), minimum_(minimum), wanted_(SectionCounts{1} << sections) {}

  bool feasible(std::size_t limit) {
    counts_.assign(units_.size() + 1, 0);
    counts_[0] = 1;
    const SectionCounts upToWanted = (wanted_ << 1) - 1;
    for (std::size_t end = 1; end <= units_.size(); ++end) {
      SectionCounts counts = 0;
      forEachSectionEndingAt(end, limit, [&](std::size_t first) {
        counts |= counts_[first] << 1;
        return true;
      });
      counts_[end] = counts & upToWanted;
    }
    return (counts_.back() & wanted_) != 0;
  }

  // A placement within a feasible limit, traced from the last section back.
  Placement placeWithin(std::size_t limit) {
    feasible(limit);
    Placement placement;
    placement.longest = limit;
    std::size_t end = units_.size();
    for (std::size_t left = sections_; left > 0; --left) {
      const SectionCounts before = SectionCounts{1} << (left - 1);
      forEachSectionEndingAt(end, limit, [&](std::size_t first) {
        if ((counts_[first] & before) == 0) return true;
        placement.starts.push_back(first);
        end = first;
        return false;
      });
    }
    std::reverse(placement.starts.begin(), placement.starts.end());
    return placement;
  }

  std::size_t upperBound() const {
    std::size_t total = 0;
    for (const PlacementUnit& unit : units_) total += std::max(unit.firstTokens, unit.tokens);
    return std::max(total, minimum_);
  }

  std::size_t estimate() const {
    std::size_t total = 0;
    for (const PlacementUnit& unit : units_) total += unit.tokens;
    return std::max(minimum_, (total + sections_ - 1) / sections_);
  }

 private:
  // Calls `visit(first)` for every first unit of a valid section that ends
  // before unit `end`, nearest first, while it answers true.
  template <typename Visit>
  void forEachSectionEndingAt(std::size_t end, std::size_t limit, Visit visit) const {
    std::size_t rest = 0;  // tokens of the units after `first`
    for (std::size_t first = end; first-- > 0;) {
      const std::size_t cost = units_[first].firstTokens + rest;
      if (cost >= minimum_ && cost <= limit && !visit(first)) return;
      if (first == 0 || units_[first].forced) return;
      rest += units_[first].tokens;
      if (rest > limit) return;
    }
  }

  std::span<const PlacementUnit> units_;
  std::size_t sections_;
  std::size_t minimum_;
  SectionCounts wanted_;
  std::vector<SectionCounts> counts_;
};

}  // namespace

namespace {

std::optional<Placement> shortestLongest(std::span<const PlacementUnit> units, std::size_t sections,
                                         std::size_t minimum) {
  if (sections == 0 || sections > MAX_SECTIONS || units.size() < sections) return std::nullopt;
  Placer placer(units, sections, minimum);
  const std::size_t most = placer.upperBound();
  std::size_t low = minimum;
  std::size_t high = std::min(placer.estimate(), most);
  while (!placer.feasible(high)) {
    if (high == most) return std::nullopt;
    low = high + 1;
    high = std::min(most, 2 * high);
  }
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (placer.feasible(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return placer.placeWithin(high);
}

// The longest section lies in one chapter; in the others the sections are
// placed again, each chapter alone with as many as it has, so that they are
// as even as the chapter allows rather than long ones and a short rest.
void evenOutChapters(std::span<const PlacementUnit> units, std::size_t minimum, Placement& placement) {
  const std::vector<std::size_t>& starts = placement.starts;
  std::vector<std::size_t> even;
  for (std::size_t first = 0; first < starts.size();) {
    std::size_t next = first + 1;
    while (next < starts.size() && !units[starts[next]].forced) ++next;
    const std::size_t end = next < starts.size() ? starts[next] : units.size();
    const std::optional<Placement> chapter =
        shortestLongest(units.subspan(starts[first], end - starts[first]), next - first, minimum);
    for (std::size_t s = first; s < next; ++s)
      even.push_back(chapter ? starts[first] + chapter->starts[s - first] : starts[s]);
    first = next;
  }
  placement.starts = std::move(even);
}

}  // namespace

std::optional<Placement> placeSections(std::span<const PlacementUnit> units, std::size_t sections,
                                       std::size_t minimum) {
  std::optional<Placement> placement = shortestLongest(units, sections, minimum);
  if (placement) evenOutChapters(units, minimum, *placement);
  return placement;
}

}  // namespace korven::compiler
