// The split is greedy: each volume takes the most chapters that still fit,
// found by doubling the count from that of the volume before and then
// halving the difference, so a volume costs a few compilations, not one
// per chapter.
#include "compiler/import/Volumes.h"

#include <algorithm>

#include "compiler/CompileError.h"
#include "compiler/import/ChapterGroups.h"
#include "compiler/import/Numerals.h"
#include "compiler/import/SourceWriter.h"

namespace korven::compiler::import {
namespace {

constexpr char VOLUME_SEPARATOR[] = " \u2014 Volume ";
constexpr char CONTINUED[] = " (continued)";

// Every volume's title is cut alike, leaving room for the widest number
// of the set.
std::string volumeTitle(const std::string& title, int number, int volumes) {
  std::size_t widest = 0;
  for (int n = 1; n <= volumes; ++n) widest = std::max(widest, romanNumeral(n).size());
  const int room = TITLE_CELLS - cellsOf(VOLUME_SEPARATOR) - static_cast<int>(widest);
  return cutToCells(title, room) + VOLUME_SEPARATOR + romanNumeral(number);
}

class VolumePlanner {
 public:
  VolumePlanner(const Document& book, const FitCheck& fits)
      : book_(book), fits_(fits), chapters_(mergeShortChapters(book.chapters)) {}

  std::vector<Document> plan() {
    if (fits_(volumeOf(0, chapters_.size(), cutToCells(book_.title, TITLE_CELLS)))) {
      return {volumeOf(0, chapters_.size(), cutToCells(book_.title, TITLE_CELLS))};
    }
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t guess = 1;
    for (std::size_t first = 0; first < chapters_.size();) {
      std::size_t count = mostThatFit(first, guess);
      if (count == 0) {
        cutChapter(first);
        count = 1;
      }
      ranges.emplace_back(first, count);
      guess = count;
      first += count;
    }
    std::vector<Document> volumes;
    for (const auto& [first, count] : ranges) {
      volumes.push_back(
          volumeOf(first, count,
                   volumeTitle(book_.title, static_cast<int>(volumes.size()) + 1, static_cast<int>(ranges.size()))));
    }
    return volumes;
  }

 private:
  Document volumeOf(std::size_t first, std::size_t count, std::string title) const {
    Document volume{std::move(title), cutToCells(book_.author, TITLE_CELLS), {}, book_.imagesLeftOut};
    volume.chapters.assign(chapters_.begin() + static_cast<std::ptrdiff_t>(first),
                           chapters_.begin() + static_cast<std::ptrdiff_t>(first + count));
    volume.chapters = groupChapters(std::move(volume.chapters));
    return volume;
  }

  bool fitsRange(std::size_t first, std::size_t count) const {
    return fits_(volumeOf(first, count, volumeTitle(book_.title, 1, 1)));
  }

  std::size_t mostThatFit(std::size_t first, std::size_t guess) const {
    const std::size_t available = chapters_.size() - first;
    std::size_t low = 0;               // fits (none always does)
    std::size_t high = available + 1;  // does not fit
    std::size_t probe = std::min(std::max<std::size_t>(guess, 1), available);
    while (probe < high && fitsRange(first, probe)) {
      low = probe;
      if (probe == available) return available;
      probe = std::min(probe * 2, available);
    }
    high = std::min(high, probe);
    while (high - low > 1) {
      const std::size_t middle = low + (high - low) / 2;
      if (fitsRange(first, middle)) {
        low = middle;
      } else {
        high = middle;
      }
    }
    return low;
  }

  // The chapter at `index` alone is too long: its first part is the most
  // blocks that fit, and the rest follows as a chapter of its own.
  void cutChapter(std::size_t index) {
    Chapter& chapter = chapters_[index];
    const std::vector<Block> blocks = chapter.blocks;
    std::size_t low = 0;
    std::size_t high = blocks.size();
    while (high - low > 1) {
      const std::size_t middle = low + (high - low) / 2;
      chapter.blocks.assign(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(middle));
      if (fitsRange(index, 1)) {
        low = middle;
      } else {
        high = middle;
      }
    }
    if (low == 0) throw CompileError("a single paragraph of \"" + chapter.title + "\" is longer than one book holds");
    chapter.blocks.assign(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(low));
    const std::string title = chapter.title.ends_with(CONTINUED)
                                  ? chapter.title.substr(0, chapter.title.size() - std::string_view(CONTINUED).size())
                                  : chapter.title;
    Chapter rest{cutToCells(title, CHAPTER_TITLE_CELLS - cellsOf(CONTINUED)) + CONTINUED,
                 {blocks.begin() + static_cast<std::ptrdiff_t>(low), blocks.end()}};
    chapters_.insert(chapters_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(rest));
  }

  const Document& book_;
  const FitCheck& fits_;
  std::vector<Chapter> chapters_;
};

}  // namespace

std::vector<Document> planVolumes(const Document& book, const FitCheck& fits) {
  return VolumePlanner(book, fits).plan();
}

}  // namespace korven::compiler::import
