// The build installed into a temporary prefix, and the installed korven run
// headless from a folder without a book: it opens the installed book, and
// keeps its KORVEN.CNF in the state folder. The installed korven-pack
// publishes with the page's files installed beside it, never with those of
// the build tree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../platform/TempDirectory.h"
#include "support/ReaderRun.h"

#ifdef KORVEN_EXE

namespace {

namespace fs = std::filesystem;

// Runs shell commands to install the build into a temporary prefix, starts the installed program
// there with scripted keys, and inspects the files it leaves behind. The fixture installs afresh
// for each test, so a configuration file saved by one test cannot affect another. The helper
// returns the command's exit code, or -1 when it did not exit normally, for example when a signal
// ended it. It all compiles only where KORVEN_EXE is defined.
int statusOf(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using korven::test::fileText;

constexpr int SAVED_FILE_BYTES = 30;
const std::string GZIP_MAGIC = "\x1f\x8b";
const std::string PNG_MAGIC = "\x89PNG\r\n\x1a\n";
// The width and height of a PNG's header chunk, which comes first.
constexpr std::size_t PNG_WIDTH_AT = 16;
constexpr std::size_t PNG_HEIGHT_AT = 20;
constexpr std::size_t PNG_SIZE_BYTES = 4;

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < PNG_SIZE_BYTES; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
constexpr char CANNOT_ACCESS[] = "Cannot access configuration file KORVEN.CNF";

class Installed : public ::testing::Test {
 protected:
  // A failed install ends the test here and prints the log, since later checks would only fail for
  // want of files.
  void SetUp() override {
    ASSERT_EQ(statusOf("cmake --install '" + std::string(KORVEN_BINARY_DIR) + "' --prefix '" + prefix().string() +
                       "' >install.txt 2>&1"),
              0)
        << fileText("install.txt");
    fs::create_directory("elsewhere");
  }
  // One test takes away write permission on the book folder. Without it the files inside cannot be
  // deleted, so it is given back before the directory member is destroyed.
  void TearDown() override { fs::permissions(book(), fs::perms::owner_all); }

  fs::path prefix() const { return directory.path() / "prefix"; }
  fs::path book() const { return prefix() / "share/korven/book"; }
  fs::path stateFile() const { return directory.path() / "state/korven/KORVEN.CNF"; }

  // The installed korven in the folder "elsewhere", with its own state folder.
  int runInstalled(const std::string& keys) const {
    // The cd happens inside the shell, so the test's own working folder stays put and output.txt
    // lands in elsewhere. The keys are wrapped in single quotes and must not contain one.
    return statusOf("cd elsewhere && XDG_STATE_HOME='" + (directory.path() / "state").string() + "' '" +
                    (prefix() / "bin/korven").string() + "' --headless --keys '" + keys +
                    "' >output.txt 2>&1 </dev/null");
  }

  korven::testing::TempDirectory directory;
};

TEST_F(Installed, ProgramsBookManPagesDesktopEntryAndDocuments) {
  for (const char* file :
       {"bin/korven", "bin/korven-pack", "bin/korven-render", "share/korven/book/KORVEN.DCO",
        "share/korven/book/KORVEN.TCO", "share/korven/book/KORVEN.PCO", "share/korven/book/KORVEN.FCO",
        "share/applications/korven.desktop", "share/doc/korven/copyright", "share/doc/korven/SOURCE_FORMAT.md",
        "share/doc/korven/GLYPHS.md", "share/doc/korven/IMPORT.md", "share/doc/korven/examples/book.txt",
        "share/doc/korven/examples/glyphs.txt"}) {
    EXPECT_TRUE(fs::exists(prefix() / file)) << file;
  }
  for (const char* file : {"share/man/man1/korven.1.gz", "share/man/man1/korven-pack.1.gz",
                           "share/man/man1/korven-render.1.gz", "share/doc/korven/changelog.gz"}) {
    EXPECT_EQ(fileText(prefix() / file).substr(0, GZIP_MAGIC.size()), GZIP_MAGIC) << file;
  }
  const std::string entry = fileText(prefix() / "share/applications/korven.desktop");
  EXPECT_NE(entry.find("Exec=korven\n"), std::string::npos);
  EXPECT_NE(entry.find("Icon=korven\n"), std::string::npos);
}

// The icon's folder names its size, and the desktop finds it by that name.
TEST_F(Installed, TheIconIsAPngOfTheSizeItsFolderNames) {
  const std::string icon = fileText(prefix() / "share/icons/hicolor/48x48/apps/korven.png");
  ASSERT_GE(icon.size(), PNG_HEIGHT_AT + PNG_SIZE_BYTES);
  EXPECT_EQ(icon.substr(0, PNG_MAGIC.size()), PNG_MAGIC);
  EXPECT_EQ(bigEndian(icon, PNG_WIDTH_AT), 48U);
  EXPECT_EQ(bigEndian(icon, PNG_HEIGHT_AT), 48U);
}

// As root, or in a prefix of one's own, the book's folder could be written;
// what the reader writes stays out of the installed files all the same.
TEST_F(Installed, ARunElsewhereOpensTheInstalledBookAndSavesInTheStateFolder) {
  EXPECT_EQ(runInstalled("DUMP:title.json ENTER ENTER E ENTER"), 0) << fileText("elsewhere/output.txt");
  EXPECT_NE(fileText("elsewhere/title.json").find("CIVICS and CHEMISTRY"), std::string::npos);
  EXPECT_EQ(fileText(stateFile()).size(), SAVED_FILE_BYTES);
  EXPECT_FALSE(fs::exists(book() / "KORVEN.CNF"));
  EXPECT_FALSE(fs::exists("elsewhere/KORVEN.CNF"));
}

TEST_F(Installed, ABookFolderThatCannotBeWrittenKeepsKorvenCnfInTheStateFolder) {
  // Reading and entering stay allowed for everybody: the book can still be opened, but no new file
  // can be created beside it.
  fs::permissions(book(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EQ(runInstalled("ENTER ENTER E ENTER"), 0) << fileText("elsewhere/output.txt");
  EXPECT_EQ(fileText(stateFile()).size(), SAVED_FILE_BYTES);
  EXPECT_FALSE(fs::exists(book() / "KORVEN.CNF"));
  EXPECT_FALSE(fs::exists("elsewhere/KORVEN.CNF"));

  // The next run finds it beside the book: locked, it cannot be saved over.
  fs::permissions(stateFile(), fs::perms::owner_read);
  EXPECT_EQ(runInstalled("ENTER ENTER E ENTER DUMP:message.json ENTER"), 0);
  EXPECT_NE(fileText("elsewhere/message.json").find(CANNOT_ACCESS), std::string::npos);
}

TEST_F(Installed, KorvenPackWebTakesThePageFilesOfTheInstall) {
  const fs::path pageFiles = prefix() / "share/korven/web";
  fs::remove_all(pageFiles);
  const std::string web = std::string("'").append((prefix() / "bin/korven-pack").string()) + "' web '" +
                          book().string() + "' -o site >web.txt 2>&1";
  EXPECT_EQ(statusOf(web), 1);
  const std::string refusal = fileText("web.txt");
  EXPECT_NE(refusal.find("no korven.wasm in " + pageFiles.lexically_normal().string()), std::string::npos) << refusal;
  EXPECT_EQ(refusal.find(KORVEN_BINARY_DIR), std::string::npos) << refusal;

  fs::create_directories(pageFiles);
  std::ofstream(pageFiles / "korven.wasm") << "the reader";
  std::ofstream(pageFiles / "index.html") << "<title>KORVEN</title>\n";
  ASSERT_EQ(statusOf(web), 0) << fileText("web.txt");
  EXPECT_EQ(fileText("site/korven.wasm"), "the reader");
  EXPECT_EQ(fileText("site/index.html").rfind("<title>CIVICS and CHEMISTRY by HARRIET OSWALD</title>\n", 0), 0);
}

}  // namespace

#endif
