// `korven-pack web FILE`: a file import takes, published; a book in volumes
// as a site for each and an index page that links them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "compiler/Compiler.h"
#include "compiler/import/ImportedSite.h"
#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"

namespace korven::compiler::import {
namespace {

namespace fs = std::filesystem;

// A text of two chapters, enough paragraphs for the compiler's 17 sections.
std::string smallBook(const std::string& title, int seed) {
  std::string text = "Title: " + title + "\nAuthor: A. Writer\n\n";
  for (int chapter = 1; chapter <= 2; ++chapter) {
    text += "CHAPTER " + std::to_string(chapter) + ".\n\n";
    // Seed 1 uses the numbers 110 to 119 and 120 to 129, seed 2 those from 210 to 229. With more
    // than ten paragraphs the chapters' numbers would overlap.
    for (int p = 0; p < 10; ++p) text += fillerText(40, seed * 100 + chapter * 10 + p) + "\n\n";
  }
  return text;
}

// The title element matters, because publishing puts the book's title in its place. The wasm file
// is never run here, so any content does.
void writePageFiles(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream(folder / "index.html") << "<html><head><title>KORVEN</title></head><body></body></html>\n";
  std::ofstream(folder / "korven.wasm") << "wasm";
}

TEST(ImportedSite, OneVolumeIsOneSiteNamedForTheBook) {
  testing::TempDirectory directory;
  writePageFiles("page");
  std::ofstream("small.txt") << smallBook("Small <Book>", 1);
  const std::string command = std::string(KORVEN_PACK_EXE) + " web small.txt --web-files page -o site >output.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << test::fileText("output.txt");
  for (const char* file : {"KORVEN.DCO", "KORVEN.TCO", "KORVEN.FCO", "korven.wasm"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::path("site") / file)) << file;
  }
  // The angle brackets in the book's title must reach the page as entities; unescaped, <Book>
  // would be read as a tag.
  EXPECT_NE(test::fileText("site/index.html").find("<title>Small &lt;Book&gt; by A. Writer</title>"), std::string::npos)
      << test::fileText("site/index.html");
}

// The volumes are compiled in a scratch folder of TMPDIR: one that is no
// folder is refused in the tool's words, with the system's reason.
TEST(ImportedSite, ATemporaryFolderThatIsNoneIsRefusedPlainly) {
  testing::TempDirectory directory;
  writePageFiles("page");
  std::ofstream("small.txt") << smallBook("Small", 1);
  // small.txt exists but is a plain file, which brings out the system's "Not a directory". The
  // assignment before the command holds for that command alone and leaves the test's own TMPDIR as
  // it was.
  const std::string command =
      "TMPDIR=small.txt " + std::string(KORVEN_PACK_EXE) + " web small.txt --web-files page -o site >output.txt 2>&1";
  const int status = std::system(command.c_str());
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first, and a tool
  // ended by a signal fails the test.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << test::fileText("output.txt");
  EXPECT_NE(test::fileText("output.txt").find("korven-pack: cannot make a scratch folder: Not a directory\n"),
            std::string::npos)
      << test::fileText("output.txt");
  // The refusal has to come before the output folder is made, so that no half-made site is left.
  EXPECT_FALSE(fs::exists("site"));
}

TEST(ImportedSite, VolumesAreASiteEachLinkedFromAnIndexPage) {
  testing::TempDirectory directory;
  writePageFiles("page");
  std::ofstream("one.txt") << smallBook("Emma \u2014 Volume I", 1);
  std::ofstream("two.txt") << smallBook("Emma \u2014 Volume II", 2);
  // Two small imports are put together by hand, which gives a book of two volumes without a text
  // long enough to be split.
  ImportedBook book = importBook("one.txt");
  // The import named the book after its first volume; the index page needs the title of the whole.
  book.title = "Emma";
  book.volumes.push_back(importBook("two.txt").volumes.front());
  writeImportedSite(book, "page", "site");
  for (const char* volume : {"site/1", "site/2"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(volume) / "KORVEN.DCO")) << volume;
    EXPECT_NE(test::fileText(fs::path(volume) / "index.html").find(" by A. Writer</title>"), std::string::npos);
  }
  // The folders are numbered from 1 in the order of book.volumes, so the volume added last is in
  // site/2.
  EXPECT_NE(test::fileText("site/2/index.html").find("Volume II by"), std::string::npos);
  const std::string index = test::fileText("site/index.html");
  EXPECT_NE(index.find("<title>Emma \u2014 A. Writer</title>"), std::string::npos) << index;
  // The links are relative, so the site works in whatever folder it is served from.
  EXPECT_NE(index.find("<li><a href=\"1/\">Emma \u2014 Volume I</a></li>"), std::string::npos) << index;
  EXPECT_NE(index.find("<li><a href=\"2/\">Emma \u2014 Volume II</a></li>"), std::string::npos) << index;
}

}  // namespace
}  // namespace korven::compiler::import
