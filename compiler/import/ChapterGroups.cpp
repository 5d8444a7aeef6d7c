/*
 * Shapes a book's chapters by word count in two passes that do not call each other. The merging
 * pass carries the blocks of a too short chapter forward until enough words have gathered. The
 * grouping pass searches for the smallest word limit that fits the chapter table, then fills
 * groups by the same greedy rule the search counted with. Blocks are moved rather than copied, and
 * their order is kept.
 */
#include "compiler/import/ChapterGroups.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "compiler/import/DocumentText.h"
#include "compiler/import/SourceWriter.h"

namespace korven::compiler::import {
namespace {

// A section holds at least 41 tokens; a word is at least one.
constexpr int MIN_CHAPTER_WORDS = 41;
constexpr char GROUP_SEPARATOR[] = " \u2014 ";

std::string nameOf(const Chapter& chapter, std::size_t number) {
  return chapter.title.empty() ? "Chapter " + std::to_string(number) : chapter.title;
}

void append(Chapter& into, Chapter&& from) {
  into.blocks.insert(into.blocks.end(), std::make_move_iterator(from.blocks.begin()),
                     std::make_move_iterator(from.blocks.end()));
}

// Whether the chapters, in order, go into at most MAX_CHAPTERS groups of
// at most `limit` words each (a chapter longer than that alone in one).
int groupsNeeded(const std::vector<int>& words, int limit) {
  int groups = 0;
  int inGroup = 0;
  for (const int count : words) {
    // The test for no groups yet opens the first one even when its chapter is well within the
    // limit.
    if (groups == 0 || inGroup + count > limit) {
      ++groups;
      inGroup = 0;
    }
    inGroup += count;
  }
  return groups;
}

std::string groupTitle(const std::string& first, const std::string& last) {
  std::string joined = first + GROUP_SEPARATOR + last;
  if (cellsOf(joined) <= CHAPTER_TITLE_CELLS) return joined;
  // With a separator of 3 cells, each name gets (50 - 3) / 2 = 23 cells, so the joined title stays
  // within 50.
  const int each = (CHAPTER_TITLE_CELLS - cellsOf(GROUP_SEPARATOR)) / 2;
  return cutToCells(first, each) + GROUP_SEPARATOR + cutToCells(last, each);
}

}  // namespace

std::vector<Chapter> mergeShortChapters(std::vector<Chapter> chapters) {
  std::vector<Chapter> merged;
  std::vector<Block> carried;
  std::string carriedTitle;
  for (Chapter& chapter : chapters) {
    if (!carried.empty()) {
      chapter.blocks.insert(chapter.blocks.begin(), std::make_move_iterator(carried.begin()),
                            std::make_move_iterator(carried.end()));
      carried.clear();
      // The earlier title wins, so a short "BOOK THE FIRST" names the chapter it is merged into;
      // an untitled one leaves the later title standing.
      if (!carriedTitle.empty()) chapter.title = carriedTitle;
    }
    if (wordCount(chapter.blocks) < MIN_CHAPTER_WORDS) {
      carried = std::move(chapter.blocks);
      carriedTitle = chapter.title;
      continue;
    }
    carriedTitle.clear();
    merged.push_back(std::move(chapter));
  }
  if (!carried.empty()) {
    // Blocks still carried here had no later chapter to join. If all chapters were short, they
    // become one chapter, which may itself stay below the minimum; otherwise they end the last
    // chapter and their title is not used.
    if (merged.empty()) {
      merged.push_back({carriedTitle, std::move(carried)});
    } else {
      Chapter last{"", std::move(carried)};
      append(merged.back(), std::move(last));
    }
  }
  for (Chapter& chapter : merged) chapter.title = cutToCells(chapter.title, CHAPTER_TITLE_CELLS);
  return merged;
}

std::vector<Chapter> groupChapters(std::vector<Chapter> chapters) {
  if (chapters.size() <= static_cast<std::size_t>(MAX_CHAPTERS)) return chapters;
  std::vector<int> words;
  words.reserve(chapters.size());
  for (const Chapter& chapter : chapters) words.push_back(wordCount(chapter.blocks));
  // The smallest longest group that still needs no more than MAX_CHAPTERS.
  int low = *std::max_element(words.begin(), words.end());
  // One group holding all the words is sure to fit, and no limit below the longest chapter is
  // tried. For 18 chapters of 100 words the search runs from 100 to 1800 and ends at 200, giving 9
  // groups: the limit bounds the number of groups and does not aim for exactly 17.
  int high = std::accumulate(words.begin(), words.end(), 0);
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (groupsNeeded(words, middle) <= MAX_CHAPTERS) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  std::vector<Chapter> groups;
  std::vector<std::string> firstNames;
  std::vector<std::string> lastNames;
  int inGroup = 0;
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    const std::string name = nameOf(chapters[i], i + 1);
    // This must stay the same rule as in groupsNeeded, or the groups made here could outnumber
    // those the search counted.
    if (groups.empty() || inGroup + words[i] > low) {
      groups.emplace_back();
      firstNames.push_back(name);
      lastNames.emplace_back();
      inGroup = 0;
    }
    lastNames.back() = name;
    inGroup += words[i];
    append(groups.back(), std::move(chapters[i]));
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    groups[g].title = firstNames[g] == lastNames[g] ? firstNames[g] : groupTitle(firstNames[g], lastNames[g]);
  }
  return groups;
}

}  // namespace korven::compiler::import
