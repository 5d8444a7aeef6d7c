/*
 * Checks that a bounded read gives either the whole contents or an error that names the path and
 * the reason. Small files in a temporary directory test the limit to the byte, and /dev/zero
 * supplies input that has no end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "common/BoundedFile.h"
#include "platform/TempDirectory.h"

namespace korven {
namespace {

void writeFile(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

TEST(BoundedFile, ReadsAFileUpToItsLimitWhole) {
  testing::TempDirectory directory;
  writeFile("exact.txt", "12345");
  const BoundedFile read = readBoundedFile("exact.txt", 5);
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.bytes, "12345");
  EXPECT_EQ(readBoundedFile("exact.txt", 4).error, "exact.txt: larger than 4 bytes");
}

TEST(BoundedFile, AnEndlessInputStopsOneByteAfterTheLimit) {
  const BoundedFile read = readBoundedFile("/dev/zero", 2 * 1024 * 1024);
  EXPECT_EQ(read.error, "/dev/zero: larger than 2 MiB");
  // The bytes read before the limit was passed are not handed back along with the error.
  EXPECT_TRUE(read.bytes.empty());
}

TEST(BoundedFile, AFolderOrAMissingFileIsRefusedByName) {
  testing::TempDirectory directory;
  std::filesystem::create_directory("src");
  EXPECT_EQ(readBoundedFile("src", 100).error, "src: is a folder, not a file");
  EXPECT_EQ(readBoundedFile("nofile.txt", 100).error, "nofile.txt: cannot open it (No such file or directory)");
  writeFile("locked.txt", "x");
  chmod("locked.txt", 0);
  // Root may open a file whatever its mode bits say, so this refusal can be checked only as
  // another user.
  if (geteuid() != 0) {
    EXPECT_EQ(readBoundedFile("locked.txt", 100).error, "locked.txt: cannot open it (Permission denied)");
  }
}

TEST(BoundedFile, SizesReadAsAPersonWritesThem) {
  EXPECT_EQ(describeSize(64 * 1024 * 1024), "64 MiB");
  EXPECT_EQ(describeSize(512 * 1024), "512 KiB");
  EXPECT_EQ(describeSize(1000), "1000 bytes");
}

}  // namespace
}  // namespace korven
