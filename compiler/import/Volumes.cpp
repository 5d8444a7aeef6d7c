// The split is greedy: each volume takes the most chapters that still fit.
// The search is guided by how full a compiled trial is: the stores fill
// about in proportion to the words, so a trial that fits says how many
// words would fill the book, and the next trial takes the chapters up to
// that many. A volume costs a few compilations, not one per chapter, and a
// trial that overshoots narrows the search to halving.
#include "compiler/import/Volumes.h"

#include <algorithm>

#include "compiler/CompileError.h"
#include "compiler/import/ChapterGroups.h"
#include "compiler/import/DocumentText.h"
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

// The first trial of a volume: about a fifth of what the files hold.
constexpr int FIRST_TRIAL_WORDS = 12000;
// Aim a little under the estimate, which the vocabulary makes uneven.
constexpr double AIM = 0.98;

struct Fitting {
  std::size_t count = 0;  // units; 0: not even one fits
  bool tooShort = false;  // the count is all there is, and too short for a book
};

// The words of the first n units, for n from 0 to all of them.
std::vector<int> prefixWords(const std::vector<int>& unitWords, std::size_t first) {
  std::vector<int> words = {0};
  for (std::size_t u = first; u < unitWords.size(); ++u) words.push_back(words.back() + unitWords[u]);
  return words;
}

// The largest count of units, from 1 to all of `words` (prefixWords), whose
// trial is not too large. A trial too short for a book counts as not too
// large, without telling how full it is.
Fitting largestFitting(const std::vector<int>& words, const std::function<Trial(std::size_t)>& trial, int guessWords) {
  const std::size_t available = words.size() - 1;
  auto countFor = [&](double target, std::size_t low, std::size_t high) {
    std::size_t count = low + 1;
    while (count + 1 < high && words[count + 1] <= target) ++count;
    return count;
  };
  Fitting fitting;
  std::size_t high = available + 1;  // too large
  double wordsWhenFull = guessWords;
  bool measured = false;
  std::size_t probe = countFor(guessWords, 0, high);
  while (high - fitting.count > 1) {
    probe = std::clamp(probe, fitting.count + 1, high - 1);
    const Trial result = trial(probe);
    if (result.outcome == Trial::Outcome::TooLarge) {
      high = probe;
      probe =
          measured ? countFor(wordsWhenFull * AIM, fitting.count, high) : fitting.count + (high - fitting.count) / 2;
      if (probe >= high - 1 && high - fitting.count > 2) probe = fitting.count + (high - fitting.count) / 2;
      continue;
    }
    fitting = {probe, result.outcome == Trial::Outcome::TooShort};
    if (result.outcome == Trial::Outcome::Fits && result.fill > 0) {
      wordsWhenFull = words[probe] / result.fill;
      measured = true;
    }
    probe = measured && !fitting.tooShort ? countFor(wordsWhenFull * AIM, fitting.count, high) : probe * 2;
  }
  return fitting;
}

class VolumePlanner {
 public:
  VolumePlanner(const Document& book, const FitCheck& fits)
      : book_(book), fits_(fits), chapters_(mergeShortChapters(book.chapters)) {
    for (const Chapter& chapter : chapters_) chapterWords_.push_back(wordCount(chapter.blocks));
  }

  std::vector<Document> plan() {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    int guessWords = FIRST_TRIAL_WORDS;
    for (std::size_t first = 0; first < chapters_.size();) {
      Fitting fitting = largestFitting(
          prefixWords(chapterWords_, first), [&](std::size_t n) { return trial(first, n); }, guessWords);
      if (fitting.count == 0) {
        cutChapter(first);
        fitting.count = 1;
      }
      ranges.emplace_back(first, fitting.count);
      if (fitting.tooShort) lengthenLast(ranges);
      guessWords = wordsOf(ranges.back().first, ranges.back().second);
      first = ranges.back().first + ranges.back().second;
    }
    if (ranges.size() == 1) return {volumeOf(0, chapters_.size(), cutToCells(book_.title, TITLE_CELLS))};
    std::vector<Document> volumes;
    volumes.reserve(ranges.size());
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

  int wordsOf(std::size_t first, std::size_t count) const {
    int words = 0;
    for (std::size_t c = first; c < first + count; ++c) words += chapterWords_[c];
    return words;
  }

  Trial trial(std::size_t first, std::size_t count) const {
    return fits_(volumeOf(first, count, volumeTitle(book_.title, 1, 1)));
  }

  // The last volume, too short for a book, takes the chapters at the end
  // of the one before until it is one (a single volume stays as it is: the
  // compiler says why the text is too short).
  void lengthenLast(std::vector<std::pair<std::size_t, std::size_t>>& ranges) const {
    if (ranges.size() < 2) return;
    auto& [previousFirst, previousCount] = ranges[ranges.size() - 2];
    auto& [lastFirst, lastCount] = ranges.back();
    while (previousCount > 1 && trial(lastFirst, lastCount).outcome == Trial::Outcome::TooShort) {
      --previousCount;
      --lastFirst;
      ++lastCount;
    }
  }

  // The chapter at `index` alone is too long: its first part is the most
  // blocks that fit, and the rest follows as a chapter of its own.
  void cutChapter(std::size_t index) {
    Chapter& chapter = chapters_[index];
    const std::vector<Block> blocks = chapter.blocks;
    auto withBlocks = [&](std::size_t n) {
      chapter.blocks.assign(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(n));
    };
    std::vector<int> blockWords;
    for (std::size_t b = 0; b + 1 < blocks.size(); ++b) blockWords.push_back(wordCount({blocks[b]}));
    const std::size_t fitting = largestFitting(
                                    prefixWords(blockWords, 0),
                                    [&](std::size_t n) {
                                      withBlocks(n);
                                      return trial(index, 1);
                                    },
                                    FIRST_TRIAL_WORDS)
                                    .count;
    if (fitting == 0)
      throw CompileError("a single paragraph of \"" + chapter.title + "\" is longer than one book holds");
    withBlocks(fitting);
    const std::string title = chapter.title.ends_with(CONTINUED)
                                  ? chapter.title.substr(0, chapter.title.size() - std::string_view(CONTINUED).size())
                                  : chapter.title;
    Chapter rest{title.empty() ? title : cutToCells(title, CHAPTER_TITLE_CELLS - cellsOf(CONTINUED)) + CONTINUED,
                 {blocks.begin() + static_cast<std::ptrdiff_t>(fitting), blocks.end()}};
    chapterWords_[index] = wordCount(chapter.blocks);
    chapterWords_.insert(chapterWords_.begin() + static_cast<std::ptrdiff_t>(index) + 1, wordCount(rest.blocks));
    chapters_.insert(chapters_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(rest));
  }

  const Document& book_;
  const FitCheck& fits_;
  std::vector<Chapter> chapters_;
  std::vector<int> chapterWords_;  // of each of chapters_
};

}  // namespace

std::vector<Document> planVolumes(const Document& book, const FitCheck& fits) {
  return VolumePlanner(book, fits).plan();
}

}  // namespace korven::compiler::import
