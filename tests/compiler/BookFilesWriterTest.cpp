// Writing a book over an old one: when a file cannot be written whole (here
// a file size limit, as on a full disk) the build is refused by name and the
// folder keeps the old book exactly as it was, with nothing left beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "compiler/Compiler.h"
#include "platform/TempDirectory.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"

namespace korven::compiler {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

constexpr int NOISE_MULTIPLIER = 167;
constexpr int NOISE_INCREMENT = 13;

// A picture of little runs, so that its file is larger than the other two.
GreyImage noise(int width, int height) {
  GreyImage image{width, height, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  unsigned value = 1;
  for (std::uint8_t& pixel : image.pixels) {
    value = value * NOISE_MULTIPLIER + NOISE_INCREMENT;
    pixel = static_cast<std::uint8_t>(value);
  }
  return image;
}

// A fixture book whose section 3 begins with `opening`.
BookFiles bookOpeningWith(const std::string& opening, const GreyImage& picture) {
  return compileBook(fixtureBook({{3, opening + " " + fillerText(50, 3)}}), defaultGlyphSource(), picture);
}

std::map<std::string, Bytes> folderContents(const fs::path& folder) {
  std::map<std::string, Bytes> contents;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = test::readBytes(entry.path());
  }
  return contents;
}

TEST(BookFilesWriter, AFileThatCannotBeWrittenWholeLeavesTheOldBook) {
  const BookFiles old = bookOpeningWith("The old book.", noise(8, 8));
  const BookFiles next = bookOpeningWith("The new book.", noise(160, 100));
  ASSERT_GT(next.pco->size(), std::max(next.dco.size(), next.tco.size()));
  struct Case {
    const char* what;
    rlim_t limit;
    const char* refused;
  };
  const Case cases[] = {
      // Small files sit in a stream's buffer until it is closed.
      {"no byte fits", 0, "KORVEN.DCO"},
      {"the book and token files fit, the picture does not", std::max(next.dco.size(), next.tco.size()), "KORVEN.PCO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDirectory folder;
    writeBookFiles(old, folder.path());
    const auto before = folderContents(folder.path());
    try {
      const test::FileSizeLimit limit(c.limit);
      writeBookFiles(next, folder.path());
      ADD_FAILURE() << "the build was not refused";
    } catch (const CompileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.refused), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("File too large"), std::string::npos) << error.what();
    }
    EXPECT_EQ(folderContents(folder.path()), before);
  }
}

TEST(BookFilesWriter, ReplacesTheBookAndDropsAnOldPictureAndFixedData) {
  const testing::TempDirectory folder;
  writeBookFiles(compileBook(fixtureBook({}), defaultGlyphSource(), noise(8, 8)), folder.path());
  BookFiles next = compileBook(fixtureBook({{3, "The new book. " + fillerText(50, 3)}}), defaultGlyphSource());
  writeBookFiles(next, folder.path());
  EXPECT_EQ(
      folderContents(folder.path()),
      (std::map<std::string, Bytes>{{"KORVEN.DCO", next.dco}, {"KORVEN.TCO", next.tco}, {"KORVEN.FCO", *next.fco}}));
  next.fco.reset();
  writeBookFiles(next, folder.path());
  EXPECT_EQ(folderContents(folder.path()),
            (std::map<std::string, Bytes>{{"KORVEN.DCO", next.dco}, {"KORVEN.TCO", next.tco}}));
}

}  // namespace
}  // namespace korven::compiler
