// Where the sections of a text begin when the compiler places them: the text
// comes as units (the runs between two places where a section may begin),
// and the sections are chosen so that the longest is as short as it can be,
// every one at least a minimum long, every forced unit (a chapter's first)
// beginning one, and each chapter's sections as even as it allows. The
// first-time cost of END or PAGE UP grows with the longest section, which
// is why it is the measure.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace korven::compiler {

struct PlacementUnit {
  std::size_t firstTokens = 0;  // its tokens when it begins a section
  std::size_t tokens = 0;       // its tokens when it goes on from the unit before
  bool forced = false;          // it begins a section; the first unit always does
};

struct Placement {
  std::vector<std::size_t> starts;  // the units that begin the sections, in order
  std::size_t longest = 0;          // tokens of the longest section
};

// The best placement of `sections` sections of at least `minimum` tokens
// each (the shortest longest section; in each chapter the shortest longest
// of its sections), or nothing when there is none. A section of units j to
// i - 1 costs units[j].firstTokens plus the `tokens` of the others. At most
// 31 sections.
std::optional<Placement> placeSections(std::span<const PlacementUnit> units, std::size_t sections, std::size_t minimum);

}  // namespace korven::compiler
