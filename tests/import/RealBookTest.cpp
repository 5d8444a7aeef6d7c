// A real book no one here wrote, whole: the Pentateuch, the five books of
// Moses of the King James Bible (public domain; 163,000 words, some three
// books' worth of the reader's files), as Debian's bible-kjv prints it.
// Imported from its plain text, and from an EPUB that pandoc makes of the
// same text, every word of it is in the reader's pages, in order, across
// the volumes it needs. scripts/install-deps.sh installs both tools; without them the
// test says so and is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "compiler/import/Import.h"
#include "import/RenderedBook.h"
#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"

namespace korven::compiler::import {
namespace {

constexpr char PENTATEUCH[] = "genesis1:1-deuteronomy34:12";

bool hasTool(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

// The words the imported book's volumes show, one volume after another.
std::vector<std::string> wordsOfVolumes(const ImportedBook& book, const std::filesystem::path& folder) {
  std::vector<std::string> words;
  for (std::size_t v = 1; v <= book.volumes.size(); ++v) {
    const std::filesystem::path volume = book.volumes.size() == 1 ? folder : volumeFolder(folder, v);
    const std::vector<std::string> shown = test::wordsOf(test::joinedText(test::renderPages(volume, 0)));
    words.insert(words.end(), shown.begin(), shown.end());
  }
  return words;
}

void expectEveryWord(const std::string& file, const std::vector<std::string>& words) {
  const ImportedBook book = importBook(file);
  EXPECT_GT(book.volumes.size(), 1u) << "the Pentateuch is more than one book's files hold";
  writeImportedBook(book, file + ".book");
  const std::vector<std::string> shown = wordsOfVolumes(book, file + ".book");
  EXPECT_EQ(shown.size(), words.size()) << file;
  std::size_t same = 0;
  while (same < std::min(shown.size(), words.size()) && shown[same] == words[same]) ++same;
  EXPECT_EQ(same, words.size()) << file << ": the words differ from word " << same;
}

TEST(RealBook, ThePentateuchWholeFromPlainTextAndFromEpub) {
  if (!hasTool("bible") || !hasTool("pandoc")) {
    GTEST_SKIP() << "needs bible (Debian's bible-kjv) and pandoc: scripts/install-deps.sh installs them";
  }
  testing::TempDirectory directory;
  ASSERT_EQ(std::system(("COLUMNS=80 bible " + std::string(PENTATEUCH) + " </dev/null >Pentateuch.txt").c_str()), 0);
  ASSERT_EQ(std::system("pandoc -f commonmark -t epub3 --metadata title=Pentateuch Pentateuch.txt -o Pentateuch.epub"),
            0);
  const std::vector<std::string> words = test::wordsOf(test::fileText("Pentateuch.txt"));
  ASSERT_GT(words.size(), 160000u);
  expectEveryWord("Pentateuch.txt", words);
  // pandoc adds a title page and a heading, both the title.
  std::vector<std::string> epubWords = {"Pentateuch", "Pentateuch"};
  epubWords.insert(epubWords.end(), words.begin(), words.end());
  expectEveryWord("Pentateuch.epub", epubWords);
}

}  // namespace
}  // namespace korven::compiler::import
