// The headless examples of the README and the man page, run as they are
// written: their pictures show the pages the text says they show.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"

namespace korven {
namespace {

namespace fs = std::filesystem;

const std::string DEFAULT_BOOK = std::string(KORVEN_BINARY_DIR) + "/books/korven";

// The first line of `file` that holds `marker`, from the first character
// of `start` on it.
std::string exampleLine(const std::string& file, const std::string& marker, const std::string& start) {
  const std::string text = test::fileText(std::string(KORVEN_SOURCE_DIR) + "/" + file);
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return {};
  const std::size_t lineStart = text.rfind('\n', at) + 1;
  const std::string line = text.substr(lineStart, text.find('\n', at) - lineStart);
  return line.substr(line.find(start));
}

// troff's escapes of a man page line: \- is a minus, .B starts it.
std::string unescapedManLine(std::string line) {
  line = line.substr(line.find(' ') + 1);
  for (std::size_t at = line.find("\\-"); at != std::string::npos; at = line.find("\\-", at)) line.erase(at, 1);
  return line;
}

int runShell(const std::string& command) {
  const int status = std::system((command + " >output.txt 2>&1 </dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first and the second reading page of the default book, as shots,
// checked by their dumps.
void shootTheFirstTwoPages() {
  ASSERT_EQ(runShell(std::string(KORVEN_EXE) + " --book " + DEFAULT_BOOK +
                     " --headless --keys 'ENTER ENTER DUMP:page1.json SHOT:page1.png PGDN DUMP:page2.json "
                     "SHOT:page2.png'"),
            3);
  const test::Screen first = test::readDump("page1.json");
  ASSERT_EQ(first.mode, 3);
  ASSERT_NE(first.row(2).find("Six Familiar Essays"), std::string::npos) << first.row(2);
  const test::Screen second = test::readDump("page2.json");
  ASSERT_NE(second.row(0).find("A word of preface"), std::string::npos) << second.row(0);
}

TEST(DocumentedExamples, TheReadmeShotsAreTheFirstAndTheSecondPage) {
  testing::TempDirectory directory;
  shootTheFirstTwoPages();
  fs::create_directory_symlink(KORVEN_BINARY_DIR, "build");
  const std::string example = exampleLine("README.md", "--headless --keys", "build/hosts/korven");
  ASSERT_FALSE(example.empty());
  EXPECT_EQ(runShell(example), 3) << example;
  EXPECT_EQ(test::fileText("first.png"), test::fileText("page1.png")) << example;
  EXPECT_EQ(test::fileText("second.png"), test::fileText("page2.png")) << example;
}

TEST(DocumentedExamples, TheManPagesSecondPageIsTheSecondPage) {
  testing::TempDirectory directory;
  shootTheFirstTwoPages();
  const std::string example =
      unescapedManLine(exampleLine("hosts/main/korven.1", "\\-\\-headless \\-\\-keys", ".B korven"));
  ASSERT_EQ(example.substr(0, 7), "korven ") << example;
  EXPECT_EQ(runShell(std::string(KORVEN_EXE) + example.substr(6) + " --book " + DEFAULT_BOOK), 3) << example;
  EXPECT_EQ(test::fileText("page.png"), test::fileText("page2.png")) << example;
}

}  // namespace
}  // namespace korven
