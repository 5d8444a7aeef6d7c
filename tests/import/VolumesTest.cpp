// A book split into volumes where the files would overflow, and chapters
// grouped where a volume has more than the chapter table holds. The fit is
// asked of a stand-in that counts words, so the rules show in small books.
#include <gtest/gtest.h>

#include "compiler/CompileError.h"
#include "compiler/import/ChapterGroups.h"
#include "compiler/import/DocumentText.h"
#include "compiler/import/Import.h"
#include "compiler/import/Volumes.h"

namespace korven::compiler::import {
namespace {

constexpr int CHAPTER_WORDS = 50;

// The blank goes before each word but the first, so the text has no blank at its end, and a count
// of 0 gives an empty text.
std::string words(int count, const std::string& word) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? " " : "") + word;
  return text;
}

// The title is stored twice, as the chapter's name and as a heading block. Only the block is
// counted as text, so chapter("Chapter 5") has 2 + 50 = 52 words.
Chapter chapter(const std::string& title, int paragraphs = 1) {
  Chapter made{title, {headingBlock({textInline(title)})}};
  for (int p = 0; p < paragraphs; ++p) made.blocks.push_back(paragraphBlock({textInline(words(CHAPTER_WORDS, "w"))}));
  return made;
}

int documentWords(const Document& document) {
  int count = 0;
  for (const Chapter& c : document.chapters) count += wordCount(c.blocks);
  return count;
}

// Fits up to `limit` words; a book needs `shortest`.
FitCheck fitsWords(int limit, int shortest = 0) {
  // The limits are captured by value, because the check is used after fitsWords has returned.
  return [limit, shortest](const Document& volume) {
    const int words = documentWords(volume);
    if (words > limit) return Trial{Trial::Outcome::TooLarge, 0};
    if (words < shortest) return Trial{Trial::Outcome::TooShort, 0};
    // The second value is the share of the limit that is filled: 156 words of 208 give 0.75.
    // Without the cast the division would be of integers and give 0 for all but a full volume.
    return Trial{Trial::Outcome::Fits, static_cast<double>(words) / limit};
  };
}

std::vector<std::string> titles(const Document& volume) {
  std::vector<std::string> all;
  for (const Chapter& c : volume.chapters) all.push_back(c.title);
  return all;
}

TEST(Volumes, SplitAtChapterBoundariesAndNameTheirVolume) {
  Document book{"EMMA", "Jane Austen", {}, 0};
  for (int c = 1; c <= 10; ++c) book.chapters.push_back(chapter("Chapter " + std::to_string(c)));
  // Each chapter is its heading's two words and its paragraph's 50.
  const std::vector<Document> volumes = planVolumes(book, fitsWords(4 * (CHAPTER_WORDS + 2)));
  // The ten chapters of 52 words meet a limit of 208, so four fill a volume exactly and the split
  // is 4, 4 and 2.
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_EQ(volumes[0].title, "EMMA \u2014 Volume I");
  EXPECT_EQ(volumes[2].title, "EMMA \u2014 Volume III");
  EXPECT_EQ(volumes[1].author, "Jane Austen");
  EXPECT_EQ(titles(volumes[1]), (std::vector<std::string>{"Chapter 5", "Chapter 6", "Chapter 7", "Chapter 8"}));
  EXPECT_EQ(titles(volumes[2]), (std::vector<std::string>{"Chapter 9", "Chapter 10"}));

  // The limit is far above the book's 520 words, so nothing is split and the title gets no volume
  // number.
  const std::vector<Document> one = planVolumes(book, fitsWords(1 << 20));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].title, "EMMA");
}

TEST(Volumes, GiveALastVolumeTooShortForABookChaptersOfTheOneBefore) {
  Document book{"EMMA", "", {}, 0};
  for (int c = 1; c <= 10; ++c) book.chapters.push_back(chapter("Chapter " + std::to_string(c)));
  const int chapterWords = CHAPTER_WORDS + 2;
  const std::vector<Document> volumes = planVolumes(book, fitsWords(4 * chapterWords, 3 * chapterWords));
  // Filling each volume in turn would give 4, 4 and 2 chapters, but the last would have 104 words
  // where 156 are needed. One chapter moves over from the second volume, which makes 4, 3 and 3,
  // and both of the last two then have exactly the 156 words.
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_EQ(volumes[1].chapters.size(), 3u);
  EXPECT_EQ(titles(volumes[2]), (std::vector<std::string>{"Chapter 8", "Chapter 9", "Chapter 10"}));
}

TEST(Volumes, CutAChapterTooLongForOneBookAtABlock) {
  Document book{"A Long Title That Runs On For Quite a While", "", {chapter("The Only Chapter", 7)}, 0};
  const std::vector<Document> volumes = planVolumes(book, fitsWords(3 * CHAPTER_WORDS + 10));
  // The limit is 160 words, so a volume holds at most three paragraphs of 50, and seven paragraphs
  // need three volumes.
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_EQ(titles(volumes[0]), std::vector<std::string>{"The Only Chapter"});
  EXPECT_EQ(titles(volumes[1]), std::vector<std::string>{"The Only Chapter (continued)"});
  // The sum is the seven paragraphs and the three words of the one heading. So no block is lost or
  // repeated at a cut, and "(continued)" goes into the chapter's title only, not into its text.
  EXPECT_EQ(documentWords(volumes[0]) + documentWords(volumes[1]) + documentWords(volumes[2]), 7 * CHAPTER_WORDS + 3);
  // The title and its volume within the title screen's 38 cells.
  EXPECT_EQ(volumes[0].title, "A Long Title That Runs \u2014 Volume I");
}

TEST(Volumes, RefuseABlockThatAloneIsTooLong) {
  // The paragraph has 50 words and the limit is 25. A block is the smallest piece a chapter is cut
  // into, so no split can help and the plan must throw.
  Document book{"T", "", {chapter("Big")}, 0};
  EXPECT_THROW(planVolumes(book, fitsWords(CHAPTER_WORDS / 2)), CompileError);
}

TEST(ChapterGroups, GroupMoreChaptersThanTheTableHoldsByFirstAndLast) {
  std::vector<Chapter> chapters;
  for (int c = 1; c <= 40; ++c) chapters.push_back(chapter("Genesis " + std::to_string(c)));
  const std::vector<Chapter> groups = groupChapters(chapters);
  // Thirteen groups of three take 39 chapters and the fourteenth takes the last one; groups of two
  // would have made 20.
  ASSERT_EQ(groups.size(), 14u);  // three each, the fewest groups of the shortest longest
  EXPECT_EQ(groups[0].title, "Genesis 1 \u2014 Genesis 3");
  // A group of one chapter keeps that chapter's title, with no dash and no second name.
  EXPECT_EQ(groups[13].title, "Genesis 40");
  // Every chapter's heading stays in its group's text, in order.
  std::vector<std::string> headings;
  for (const Chapter& group : groups) {
    for (const Block& block : group.blocks) {
      if (block.kind == Block::Kind::Heading) headings.push_back(plainTextOf(block.content));
    }
  }
  ASSERT_EQ(headings.size(), 40u);
  EXPECT_EQ(headings[39], "Genesis 40");
}

TEST(ChapterGroups, MergeAChapterTooShortForASectionIntoTheNext) {
  std::vector<Chapter> chapters = {{"BOOK THE FIRST", {headingBlock({textInline("BOOK THE FIRST")})}},
                                   chapter("CHAPTER I"),
                                   chapter("CHAPTER II"),
                                   {"", {paragraphBlock({textInline("The end.")})}}};
  // The first chapter is a heading alone, so it joins CHAPTER I, and its own title is the one
  // kept. The closing paragraph has no chapter after it to join, so it goes to the one before.
  const std::vector<Chapter> merged = mergeShortChapters(chapters);
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].title, "BOOK THE FIRST");
  EXPECT_EQ(merged[0].blocks.size(), 3u);
  EXPECT_EQ(merged[1].title, "CHAPTER II");
  EXPECT_EQ(plainTextOf(merged[1].blocks.back().content), "The end.");
}

// A text of more different words than one book's lexicon holds (6,215),
// each used once: two volumes, found by the compiler itself.
Document manyWordsBook() {
  // 4 x 40 x 50 gives 8,000 different words, 2,000 to a chapter: three chapters stay below the
  // lexicon's limit and the fourth goes past it.
  constexpr int CHAPTERS = 4;
  constexpr int PARAGRAPHS = 40;
  constexpr int PARAGRAPH_WORDS = 50;
  constexpr int LETTERS = 26;
  Document book{"Words", "", {}, 0};
  // The number runs on through all the chapters, since starting again in each would repeat words
  // and the text would fit one book.
  int next = 0;
  for (int c = 1; c <= CHAPTERS; ++c) {
    Chapter chapter{"Part " + std::to_string(c), {}};
    for (int p = 0; p < PARAGRAPHS; ++p) {
      std::string text;
      for (int w = 0; w < PARAGRAPH_WORDS; ++w, ++next) {
        std::string word;
        // Writes the number in base 26, lowest digit first. Adding 676 keeps it between 676 and
        // 8,675, which is always three digits, so the words are all different and equally long.
        // For next = 0, 676 gives a, a, b: "aab"; next = 1 gives "bab".
        for (int n = next + LETTERS * LETTERS; n > 0; n /= LETTERS) word += static_cast<char>('a' + n % LETTERS);
        text += word + (w + 1 < PARAGRAPH_WORDS ? " " : ".");
      }
      // No heading block is added, so the text has exactly the 8,000 words that the message below
      // counts.
      chapter.blocks.push_back(paragraphBlock({textInline(text)}));
    }
    book.chapters.push_back(std::move(chapter));
  }
  return book;
}

TEST(Volumes, AreAsLargeAsTheCompilerTakesAndSingleRefusesThem) {
  const ImportedBook book = importDocument(manyWordsBook(), "words.txt");
  ASSERT_EQ(book.volumes.size(), 2u);
  EXPECT_EQ(book.volumes[1].title, "Words \u2014 Volume II");
  // The first volume takes all the chapters that fit: three of 2,000 words.
  EXPECT_GT(book.volumes[0].files.figures.entryCount, 6000u);
  EXPECT_EQ(book.volumes[1].source.find("@chapter Part 3"), std::string::npos);
  EXPECT_NE(book.volumes[1].source.find("@chapter Part 4"), std::string::npos);
  try {
    importDocument(manyWordsBook(), "words.txt", {true});
    // Reached only if nothing was thrown; without it the test would pass when the import wrongly
    // succeeds.
    ADD_FAILURE() << "--single took a text of two volumes";
  } catch (const CompileError& error) {
    EXPECT_STREQ(error.what(),
                 "words.txt does not fit one book: the first 6000 words of 8000 (75 per cent) fit; without --single "
                 "it becomes 2 volumes");
  }
}

}  // namespace
}  // namespace korven::compiler::import
