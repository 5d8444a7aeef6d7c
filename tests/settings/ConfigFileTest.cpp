// KORVEN.CNF read and written through the platform's DOS files, in a
// directory of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "machine/Host.h"
#include "machine/Machine.h"
#include "platform/TempDirectory.h"
#include "settings/ConfigFile.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "ui/platform/Platform.h"

namespace korven::settings {
namespace {

using test::Bytes;
using test::operator+;

// The clock stands at tick 0 and waits return at once: these tests need the platform only for its
// files.
class StillHost : public machine::Host {
 public:
  std::uint32_t readTicks() override { return 0; }
  void pumpInput(machine::Machine&) override {}
  void wait(machine::Machine&, machine::WaitKind, std::uint32_t) override {}
  void waitForRetrace(machine::Machine&) override {}
  void setSpeaker(bool, double) override {}
};

// A whole settings record of 30 bytes: type, two margins, the speed low byte first, note mode,
// then eight colours of three bytes. The colour bytes count 0 to 23 except for the first, so
// colours[0] is {firstRed, 1, 2}. A speed of 300 is stored as 2Ch, 01h.
Bytes settingsRecord(std::uint8_t left, std::uint8_t right, std::uint16_t speed, std::uint8_t notes,
                     std::uint8_t firstRed = 0) {
  Bytes record = {
      RECORD_SETTINGS, left, right, static_cast<std::uint8_t>(speed), static_cast<std::uint8_t>(speed >> 8), notes};
  for (int i = 0; i < 24; ++i) record.push_back(static_cast<std::uint8_t>(i == 0 ? firstRed : i));
  return record;
}

// A bookmark record of 13 bytes plus the label: type at offset 0, position low byte first at 1 to
// 4, note mode at 8, left margin at 9, column at 11, label length at 12. The damage cases below
// aim at these offsets. The length is cut to one byte, so a label must stay under 256 characters.
Bytes bookmarkRecord(std::uint32_t position, const std::string& label) {
  Bytes record = {RECORD_BOOKMARK,
                  static_cast<std::uint8_t>(position),
                  static_cast<std::uint8_t>(position >> 8),
                  static_cast<std::uint8_t>(position >> 16),
                  static_cast<std::uint8_t>(position >> 24),
                  3,
                  0x80,
                  0,
                  1,
                  12,
                  12,
                  5,
                  static_cast<std::uint8_t>(label.size())};
  // A byte at a time: GCC 12 takes a range insert here for a write past
  // the end (-Warray-bounds).
  for (const char c : label) record.push_back(static_cast<std::uint8_t>(c));
  return record;
}

// Load and save share the file member, which findConfigFile fills: save() makes no find of its own
// and relies on the one before it. Tests that change the disk between rounds therefore reset file
// and load again.
class ConfigFileTest : public ::testing::Test {
 protected:
  bool load() {
    findConfigFile(platform, file);
    return readConfigFile(platform, file, settings, bookmarks, speedMarker);
  }
  bool save() { return writeConfigFile(platform, file, settings, bookmarks); }
  Bytes fileBytes() const { return test::readBytes(CONFIG_FILE_NAME); }
  void writeFile(const Bytes& bytes) const { test::writeBytes(CONFIG_FILE_NAME, bytes); }
  static bool exists(const char* name) { return std::filesystem::exists(name); }

  testing::TempDirectory directory;
  machine::Machine machine;
  StillHost host;
  platform::Platform platform{machine, host};
  ConfigFile file;
  Settings settings;
  settings::BookmarkStore bookmarks;
  // No settings record in these tests holds this speed, so 99 after a load shows that none was
  // taken from the file.
  std::uint16_t speedMarker = 99;
};

TEST_F(ConfigFileTest, WithoutAFileTheDefaultsStandAndTheFirstSaveWritesThirtyBytes) {
  ASSERT_TRUE(load());
  EXPECT_FALSE(file.present);
  EXPECT_TRUE(file.loaded);
  EXPECT_EQ(speedMarker, 99);
  ASSERT_TRUE(save());
  // Type 2, both margins 12, speed 4 in two bytes, note mode 1, then the eight default colours.
  const Bytes expected = {2,    12,   12,   4,    0,    1,    0x00, 0x00, 0x00, 0x30, 0x27, 0x1A, 0x24, 0x27, 0x18,
                          0x28, 0x28, 0x29, 0x2C, 0x2A, 0x14, 0x30, 0x32, 0x30, 0,    0,    0,    0,    0,    0};
  EXPECT_EQ(fileBytes(), expected);
  EXPECT_FALSE(exists(CONFIG_WORK_FILE_NAME));
}

TEST_F(ConfigFileTest, RecordsAreReadInOrderAndTheLastSettingsWin) {
  // The lone 09h is no record type; reading steps over it to the next record and counts no
  // bookmark as lost.
  writeFile(settingsRecord(3, 4, 7, 2) + bookmarkRecord(1000, "first") + Bytes{0x09} + bookmarkRecord(2000, "") +
            settingsRecord(5, 6, 2, 0, 0x11));
  ASSERT_TRUE(load());
  EXPECT_EQ(settings.leftMargin, 5);
  EXPECT_EQ(settings.rightMargin, 6);
  EXPECT_EQ(settings.scrollSpeed, 2);
  EXPECT_EQ(settings.noteMode, 0);
  EXPECT_EQ(settings.colours[0], (machine::Rgb6{0x11, 1, 2}));
  EXPECT_EQ(speedMarker, 2);
  EXPECT_EQ(bookmarks.count, 2);
  // A stored bookmark is its record without the type byte: 12 bytes and the label. The first takes
  // 17, so the second starts at index 17 with its low position byte, D0h.
  EXPECT_EQ(bookmarks.fill, 12u + 5u + 12u);
  EXPECT_EQ(bookmarks.bytes[0], 1000 & 0xFF);
  EXPECT_EQ(bookmarks.bytes[17], 2000 & 0xFF);
  EXPECT_FALSE(file.bookmarksDropped);
}

TEST_F(ConfigFileTest, ABookmarkAloneKeepsTheDefaultSettings) {
  writeFile(bookmarkRecord(77, "label"));
  ASSERT_TRUE(load());
  EXPECT_EQ(bookmarks.count, 1);
  EXPECT_EQ(settings.leftMargin, DEFAULT_MARGIN);
  EXPECT_EQ(speedMarker, 99);
}

TEST_F(ConfigFileTest, AFileCutShortInsideItsLastRecordLoadsWithoutComplaint) {
  Bytes bytes = bookmarkRecord(5, "kept") + settingsRecord(7, 8, 3, 2);
  // Leaves 10 of the settings record's 30 bytes: margins, speed and note mode are whole, the
  // colours end after four bytes. What came before the cut counts, and the last colour keeps its
  // default.
  bytes.resize(bytes.size() - 20);
  writeFile(bytes);
  ASSERT_TRUE(load());
  EXPECT_EQ(bookmarks.count, 1);
  EXPECT_EQ(settings.leftMargin, 7);
  EXPECT_EQ(settings.noteMode, 2);
  EXPECT_EQ(settings.colours[7], DEFAULT_COLOURS[7]);
}

TEST_F(ConfigFileTest, LoadingStopsAtTheBookmarkStoresCapacityKeepingWhatFits) {
  Bytes bytes;
  const std::string label(77, 'x');
  // Each takes 12 + 77 = 89 bytes in the store, 8900 for all, which is more than it holds.
  for (int i = 0; i < 100; ++i) bytes = bytes + bookmarkRecord(static_cast<std::uint32_t>(i + 1), label);
  bytes = bytes + settingsRecord(1, 2, 3, 0);
  writeFile(bytes);
  ASSERT_TRUE(load());
  const int fitting = static_cast<int>(book::BOOKMARK_STORE_CAPACITY / (12 + 77));
  EXPECT_EQ(bookmarks.count, fitting);
  EXPECT_EQ(bookmarks.fill, static_cast<std::size_t>(fitting) * (12 + 77));
  // Reading ends at the first bookmark that does not fit, so the settings record after them is
  // never reached.
  EXPECT_EQ(settings.leftMargin, DEFAULT_MARGIN);
  EXPECT_TRUE(file.bookmarksDropped);
}

// One damaged byte in a bookmark record costs that bookmark alone, wherever
// in the record it lies: reading takes up the records after it, and a save
// writes the rest, to a file that reads back without loss.
TEST_F(ConfigFileTest, ADamagedBookmarkRecordIsDroppedAloneAndTheRestAreKept) {
  // Positions whose bytes look like type bytes, to lead the reading astray.
  const Bytes second = bookmarkRecord(0x01020102, "two");
  const Bytes before = settingsRecord(3, 4, 7, 2) + bookmarkRecord(0x0201, "first");
  const Bytes after = bookmarkRecord(0x02010201, "third") + bookmarkRecord(2, "last");
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
  };
  // Offsets count from the record's type byte. A length of 7 on the three-letter label claims the
  // first four bytes of the third record as well; that record must still be found at its own
  // start.
  const Case cases[] = {
      {"the type byte", 0, 0x41},      {"the note mode", 8, 0x30},
      {"the left margin", 9, 0x80},    {"the column", 11, 70},
      {"a label too long", 12, 200},   {"a label running on", 12, 7},
      {"a label character", 14, 0x07}, {"a label graphics character", 13, 0xDB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes damaged = second;
    damaged[c.offset] = c.value;
    writeFile(before + damaged + after);
    // Settings and bookmarks are not reset here: the load itself must start the store afresh, or
    // the count would grow past 3 in the second round.
    file = ConfigFile{};
    ASSERT_TRUE(load());
    EXPECT_TRUE(file.bookmarksDropped);
    const BookmarkLabels labels(bookmarks);
    ASSERT_EQ(bookmarks.count, 3);
    EXPECT_EQ(std::string(labels.label(1).begin(), labels.label(1).end()), "first");
    EXPECT_EQ(std::string(labels.label(2).begin(), labels.label(2).end()), "third");
    EXPECT_EQ(std::string(labels.label(3).begin(), labels.label(3).end()), "last");
    EXPECT_EQ(settings.leftMargin, 3);
    ASSERT_TRUE(save());
    EXPECT_EQ(fileBytes(), settingsRecord(3, 4, 7, 2) + bookmarkRecord(0x0201, "first") + after);
    file = ConfigFile{};
    ASSERT_TRUE(load());
    EXPECT_FALSE(file.bookmarksDropped);
  }
}

TEST_F(ConfigFileTest, DamagedValuesKeepTheirDefaults) {
  // 200, 300 and 9 are out of range and each falls back to its own default, while the 5 beside
  // them is kept. A colour byte is not rejected but brought into six bits: FFh gives 3Fh, not the
  // default 0.
  writeFile(settingsRecord(200, 5, 300, 9, 0xFF));
  ASSERT_TRUE(load());
  EXPECT_EQ(settings.leftMargin, DEFAULT_MARGIN);
  EXPECT_EQ(settings.rightMargin, 5);
  EXPECT_EQ(settings.scrollSpeed, DEFAULT_SCROLL_SPEED);
  EXPECT_EQ(settings.noteMode, DEFAULT_NOTE_MODE);
  EXPECT_EQ(settings.colours[0].red, 0x3F);
}

TEST_F(ConfigFileTest, SavingWritesTheSettingsFirstThenEveryBookmark) {
  writeFile(bookmarkRecord(1, "a") + bookmarkRecord(2, "bb") + bookmarkRecord(3, "ccc"));
  ASSERT_TRUE(load());
  settings.leftMargin = 0;
  ASSERT_TRUE(save());
  const Bytes bytes = fileBytes();
  // 30 for the settings, though the loaded file had none, 13 for each bookmark and 1 + 2 + 3 for
  // the labels: 75.
  ASSERT_EQ(bytes.size(), 30u + 3u * 13u + 6u);
  EXPECT_EQ(bytes[0], RECORD_SETTINGS);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(Bytes(bytes.begin() + 30, bytes.end()),
            bookmarkRecord(1, "a") + bookmarkRecord(2, "bb") + bookmarkRecord(3, "ccc"));
}

TEST_F(ConfigFileTest, AReadOnlyFileLoadsButIsNeverWritten) {
  const Bytes original = settingsRecord(2, 3, 1, 0);
  writeFile(original);
  // Replacing a file by rename needs write permission on the directory, not on the file, so the
  // save has to heed this mode itself.
  std::filesystem::permissions(CONFIG_FILE_NAME, std::filesystem::perms::owner_read);
  ASSERT_TRUE(load());
  EXPECT_EQ(settings.leftMargin, 2);
  settings.leftMargin = 9;
  EXPECT_FALSE(save());
  EXPECT_EQ(fileBytes(), original);
  EXPECT_FALSE(exists(CONFIG_WORK_FILE_NAME));
}

TEST_F(ConfigFileTest, ADirectoryOfThatNameIsRefused) {
  std::filesystem::create_directory(CONFIG_FILE_NAME);
  findConfigFile(platform, file);
  EXPECT_FALSE(save());
  EXPECT_TRUE(std::filesystem::is_directory(CONFIG_FILE_NAME));
}

TEST_F(ConfigFileTest, ASpecialFileInItsPlaceIsRefusedAtOnceAndLeftAlone) {
  struct Case {
    const char* what;
    // Returns void because the ASSERT_ macros need that; a failed one leaves only this function,
    // and the test goes on.
    void (*make)();
  };
  // Opening a FIFO to read can block until a writer comes, and /dev/zero never ends, so the load
  // must refuse both by their kind, not by their contents.
  const Case cases[] = {
      {"a FIFO", [] { ASSERT_EQ(mkfifo(CONFIG_FILE_NAME, 0600), 0); }},
      {"a link to /dev/zero", [] { ASSERT_EQ(symlink("/dev/zero", CONFIG_FILE_NAME), 0); }},
  };
  for (const Case& special : cases) {
    SCOPED_TRACE(special.what);
    std::filesystem::remove(CONFIG_FILE_NAME);
    special.make();
    file = ConfigFile{};
    EXPECT_FALSE(load());
    EXPECT_EQ(bookmarks.count, 0);
    EXPECT_EQ(settings.leftMargin, DEFAULT_MARGIN);
    EXPECT_FALSE(save());
    // symlink_status looks at the name itself, so a link replaced by a plain file would show here.
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(CONFIG_FILE_NAME)));
  }
}

TEST_F(ConfigFileTest, BytesBeyondWhatAFileCanHoldAreNeverRead) {
  Bytes bytes = settingsRecord(3, 4, 5, 0);
  // Zeros fill the file past its capacity. They are no record type and would be stepped over, so
  // if reading went on, the last record would win and the margin would be 7.
  bytes.resize(CONFIG_FILE_CAPACITY + 1000000, 0);
  writeFile(bytes + settingsRecord(7, 7, 7, 2));
  ASSERT_TRUE(load());
  EXPECT_EQ(settings.leftMargin, 3);
  EXPECT_EQ(speedMarker, 5);
}

// Whatever stands at the work file's name, the save writes nowhere but
// KORVEN.CNF: a link or special file there refuses it, a leftover plain file
// is replaced.
TEST_F(ConfigFileTest, TheSaveCannotBeLedElsewhereByWhatStandsAtTheWorkName) {
  struct Case {
    const char* what;
    void (*make)();
    bool saves;
  };
  const Case cases[] = {
      {"a link to another file", [] { ASSERT_EQ(symlink("OTHER", CONFIG_WORK_FILE_NAME), 0); }, false},
      {"a dangling link", [] { ASSERT_EQ(symlink("NOWHERE", CONFIG_WORK_FILE_NAME), 0); }, false},
      {"a FIFO", [] { ASSERT_EQ(mkfifo(CONFIG_WORK_FILE_NAME, 0600), 0); }, false},
      {"a link to /dev/null", [] { ASSERT_EQ(symlink("/dev/null", CONFIG_WORK_FILE_NAME), 0); }, false},
      {"a read-only leftover",
       [] {
         // Mode 0444 keeps an ordinary user from opening the leftover for writing, so the save has
         // to put a new file in its place.
         test::writeBytes(CONFIG_WORK_FILE_NAME, {9, 9});
         chmod(CONFIG_WORK_FILE_NAME, 0444);
       },
       true},
  };
  const Bytes original = settingsRecord(2, 3, 1, 0);
  const Bytes other = {'k', 'e', 'e', 'p'};
  for (const Case& work : cases) {
    SCOPED_TRACE(work.what);
    writeFile(original);
    test::writeBytes("OTHER", other);
    std::filesystem::remove(CONFIG_WORK_FILE_NAME);
    work.make();
    file = ConfigFile{};
    ASSERT_TRUE(load());
    settings.leftMargin = 9;
    EXPECT_EQ(save(), work.saves);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(CONFIG_FILE_NAME)));
    EXPECT_EQ(fileBytes()[1], work.saves ? 9 : 2);
    EXPECT_EQ(test::readBytes("OTHER"), other);
    EXPECT_FALSE(exists("NOWHERE"));
    if (work.saves) {
      // Asks about the name itself, since exists() follows links and would miss a dangling one.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(CONFIG_WORK_FILE_NAME)));
    }
  }
}

TEST_F(ConfigFileTest, TheSaveKeepsThePermissionBitsAndALinkToTheFile) {
  std::filesystem::create_directory("elsewhere");
  test::writeBytes("elsewhere/settings", settingsRecord(2, 3, 1, 0));
  // Narrower than the usual mode of a new file, so a replacement that did not take over the old
  // bits would show.
  chmod("elsewhere/settings", 0600);
  ASSERT_EQ(symlink("elsewhere/settings", CONFIG_FILE_NAME), 0);
  ASSERT_TRUE(load());
  EXPECT_EQ(settings.leftMargin, 2);
  settings.leftMargin = 9;
  ASSERT_TRUE(save());
  EXPECT_TRUE(std::filesystem::is_symlink(CONFIG_FILE_NAME));
  EXPECT_EQ(test::readBytes("elsewhere/settings")[1], 9);
  struct stat status {};
  ASSERT_EQ(stat("elsewhere/settings", &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_FALSE(exists("elsewhere/KORVEN.NEW"));
  EXPECT_FALSE(exists(CONFIG_WORK_FILE_NAME));
}

// A link is followed, but what it leads to is replaced only when there is
// nothing there yet, or nothing in it, or a file the reader reads back whole:
// a link unpacked from an archive cannot make a save overwrite another file.
TEST_F(ConfigFileTest, ThroughALinkOnlyAnEmptyMissingOrWholeConfigFileIsReplaced) {
  const std::string profile = "export PATH=\"$HOME/bin:$PATH\"\n";
  // Each record is valid and the total passes the capacity by 30 bytes at most, so only the size
  // can refuse this file.
  Bytes manySettings;
  while (manySettings.size() <= CONFIG_FILE_CAPACITY) manySettings = manySettings + settingsRecord(1, 1, 1, 1);
  Bytes cutShort = settingsRecord(2, 3, 1, 0) + bookmarkRecord(7, "cut");
  cutShort.pop_back();
  struct Case {
    const char* what;
    std::optional<Bytes> target;
    bool saves;
  };
  // Stricter than a plain load, which steps over a stray byte and puts a default in place of a bad
  // margin: through a link, either one is enough to refuse the save.
  const Case cases[] = {
      {"a shell profile", Bytes(profile.begin(), profile.end()), false},
      {"an empty file", Bytes{}, true},
      {"nothing yet", std::nullopt, true},
      {"settings and a bookmark", settingsRecord(2, 3, 1, 0) + bookmarkRecord(7, "kept"), true},
      {"a stray byte after the settings", settingsRecord(2, 3, 1, 0) + Bytes{9}, false},
      {"a bookmark cut short", cutShort, false},
      {"a margin out of range", settingsRecord(40, 3, 1, 0), false},
      {"more than a saved file can hold", manySettings, false},
  };
  std::filesystem::create_directory("elsewhere");
  ASSERT_EQ(symlink("elsewhere/target", CONFIG_FILE_NAME), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("elsewhere/target");
    if (c.target) test::writeBytes("elsewhere/target", *c.target);
    file = ConfigFile{};
    load();
    settings.leftMargin = 9;
    EXPECT_EQ(save(), c.saves);
    EXPECT_TRUE(std::filesystem::is_symlink(CONFIG_FILE_NAME));
    if (c.saves) {
      EXPECT_EQ(test::readBytes("elsewhere/target").at(1), 9);
    } else {
      // Reached only when a refusal is expected; the case without a target expects a save, so
      // there is a value to compare.
      EXPECT_EQ(test::readBytes("elsewhere/target"), *c.target);
    }
    EXPECT_FALSE(exists("elsewhere/KORVEN.NEW"));
  }
}

TEST_F(ConfigFileTest, ASaveThatFailsMidwayLeavesTheOldFileIntact) {
  Bytes original = settingsRecord(2, 3, 1, 0);
  for (int i = 0; i < 20; ++i)
    original = original + bookmarkRecord(static_cast<std::uint32_t>(i + 1), std::string(40, 'y'));
  writeFile(original);
  ASSERT_TRUE(load());
  ASSERT_EQ(bookmarks.count, 20);
  settings.leftMargin = 9;
  {
    // The whole file comes to 30 + 20 * 53 = 1090 bytes, so a limit of 300 stops the writing
    // partway. The limit ends with this block, and the save after it must succeed without another
    // load.
    const test::FileSizeLimit limit(300);
    EXPECT_FALSE(save());
  }
  EXPECT_EQ(fileBytes(), original);
  EXPECT_FALSE(exists(CONFIG_WORK_FILE_NAME));
  ASSERT_TRUE(save());
  EXPECT_EQ(fileBytes()[1], 9);
}

}  // namespace
}  // namespace korven::settings
