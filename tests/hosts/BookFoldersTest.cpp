// Which book korven opens, and where what it writes goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "../platform/TempDirectory.h"
#include "hosts/BookFolders.h"

namespace korven::hosts {
namespace {

namespace fs = std::filesystem;

// Builds small book folders, each holding just a KORVEN.DCO, and checks which folder
// chooseBookFolders picks to read from and which to write to. An empty bookFolder stands for the
// current folder, and an empty writableFolder means that files go beside the book. The cases share
// one directory tree, so each has to undo what would change the answer of the next.
void makeBook(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream(folder / "KORVEN.DCO") << "book";
}

TEST(BookFolders, TheAskedFolderThenTheCurrentOneThenTheInstalledBook) {
  korven::testing::TempDirectory directory;
  const std::string installed = (directory.path() / "share/korven/book").string();
  makeBook(installed);
  fs::create_directory("other");
  struct Case {
    const char* asked;
    bool bookHere;
    const char* stateHome;
    platform::FileFolders expected;
  };
  const Case cases[] = {
      {"other", true, "", {"other", ""}},  // --book wins, also over a book here
      {"", true, "", {"", ""}},            // the book in the current folder
      // the installed book, its folder writable (by root, say): shared all the same
      {"", false, "", {installed, "/home/u/.local/state/korven"}},
  };
  for (const Case& c : cases) {
    if (c.bookHere) makeBook(".");
    const platform::FileFolders folders = chooseBookFolders({c.asked, installed, c.stateHome, "/home/u"});
    EXPECT_EQ(folders.bookFolder, c.expected.bookFolder) << c.asked << c.bookHere;
    EXPECT_EQ(folders.writableFolder, c.expected.writableFolder) << c.asked << c.bookHere;
    fs::remove("KORVEN.DCO");
  }
  EXPECT_EQ(chooseBookFolders({"", (directory.path() / "none").string(), "", "/home/u"}).bookFolder, "")
      << "without any book the reader looks here, and says what it misses";
  EXPECT_THROW(chooseBookFolders({"missing", installed, "", "/home/u"}), std::runtime_error);
}

TEST(BookFolders, AnInstalledBookKeepsItsFilesInTheStateFolder) {
  korven::testing::TempDirectory directory;
  const std::string installed = (directory.path() / "book").string();
  makeBook(installed);
  struct Case {
    const char* stateHome;
    const char* home;
    const char* writable;
  };
  const Case cases[] = {
      {"/state", "/home/u", "/state/korven"},
      {"", "/home/u", "/home/u/.local/state/korven"},
      {"relative", "/home/u", "/home/u/.local/state/korven"},  // not a path the standard allows
      {"", "", ""},                                            // nowhere to write: as the folder is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseBookFolders({"", installed, c.stateHome, c.home}).writableFolder, c.writable) << c.stateHome;
  }
  EXPECT_EQ(chooseBookFolders({installed, installed, "/state", "/home/u"}).writableFolder, "")
      << "a book named by --book keeps its files beside it";
}

}  // namespace
}  // namespace korven::hosts
