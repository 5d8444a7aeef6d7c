// DOS's current directory on a book folder, with a writable folder laid
// over it for a book whose folder cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDirectory.h"
#include "hosts/headless/ScriptedHost.h"
#include "ui/platform/Platform.h"

namespace korven::platform {
namespace {

namespace fs = std::filesystem;

// A view into the caller's text, which must stay alive while the span is in use.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A file that cannot be opened yields no text and no error.
std::string contentsOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

class FileFoldersTest : public ::testing::Test {
 protected:
  // Both files are made before the folder loses its write permission. With read and search left,
  // its files can still be listed and opened, but none can be added.
  FileFoldersTest() {
    fs::create_directory("book");
    std::ofstream("book/KORVEN.DCO") << "book";
    std::ofstream("book/KORVEN.CNF") << "shipped settings";
    fs::permissions("book/KORVEN.CNF", fs::perms::owner_read);
    fs::permissions("book", fs::perms::owner_read | fs::perms::owner_exec);
  }
  // The destructor body runs before directory is destroyed, which needs the write permission back
  // to delete the folder's files.
  ~FileFoldersTest() override { fs::permissions("book", fs::perms::owner_all); }

  // One read of at most 64 bytes, enough for the short texts used here.
  std::string readAll(Platform& platform, std::string_view name) {
    const DosResult opened = platform.openFile(name, FileAccess::readOnly);
    if (!opened.ok) return "(cannot open)";
    std::array<std::uint8_t, 64> buffer{};
    const DosResult read = platform.readFile(opened.value, buffer);
    platform.closeFile(opened.value);
    return {buffer.begin(), buffer.begin() + read.value};
  }

  // Saves in separate steps: write KORVEN.NEW, close it, then rename it to the real name. The
  // rename must succeed even when the book folder already holds a KORVEN.CNF.
  void save(Platform& platform, std::string_view text) {
    const DosResult created = platform.createFile("KORVEN.NEW");
    ASSERT_TRUE(created.ok);
    platform.writeFile(created.value, bytesOf(text));
    platform.closeFile(created.value);
    ASSERT_TRUE(platform.renameFile("KORVEN.NEW", "KORVEN.CNF").ok);
  }

  korven::testing::TempDirectory directory;
  machine::Machine machine;
  hosts::ScriptedHost host{{}};
};

TEST_F(FileFoldersTest, AReadOnlyBookSavesIntoTheWritableFolderAndSeesItThere) {
  Platform platform(machine, host, {}, {"book", "state/korven"});
  EXPECT_EQ(readAll(platform, "korven.dco"), "book");
  EXPECT_EQ(readAll(platform, "KORVEN.CNF"), "shipped settings");
  // Reading alone must not make the writable folder.
  EXPECT_FALSE(fs::exists("state")) << "made before anything is written";

  save(platform, "saved settings");
  EXPECT_EQ(contentsOf("state/korven/KORVEN.CNF"), "saved settings");
  EXPECT_EQ(contentsOf("book/KORVEN.CNF"), "shipped settings");
  EXPECT_FALSE(fs::exists("state/korven/KORVEN.NEW"));
  // The written file hides the book's, also for a name in another case.
  EXPECT_EQ(readAll(platform, "korven.cnf"), "saved settings");
  // The book's copy would show the read-only attribute, so the plain archive bit proves that the
  // saved file is found.
  EXPECT_EQ(platform.getFileAttributes("KORVEN.CNF").value, ATTRIBUTE_ARCHIVE);
  // The book's files count as existing even though new ones go elsewhere.
  EXPECT_EQ(platform.createNewFile("KORVEN.DCO").value, DOS_ERROR_FILE_EXISTS);
}

TEST_F(FileFoldersTest, WithoutAWritableFolderFilesAreWrittenBesideTheBook) {
  fs::create_directory("own");
  std::ofstream("own/KORVEN.DCO") << "own book";
  Platform platform(machine, host, {}, {"own", ""});
  EXPECT_EQ(readAll(platform, "KORVEN.DCO"), "own book");
  save(platform, "saved settings");
  EXPECT_EQ(contentsOf("own/KORVEN.CNF"), "saved settings");
  // Relative names start from the given folder, not from the process's current directory.
  EXPECT_FALSE(fs::exists("KORVEN.CNF"));
}

}  // namespace
}  // namespace korven::platform
