/*
 * Runs the platform's DOS file and printer calls against real files, links, FIFOs and commands in
 * a temporary directory. A DosResult carries its meaning in two parts: with ok set, value is a
 * handle, a byte count or attribute bits, and otherwise it is a DOS error code. Handles from an
 * open or create call go to the read, write and close calls, and the files are then read back past
 * the platform. The last fixture lays a writable folder over a read-only one and saves through a
 * replacement file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TempDirectory.h"
#include "hosts/headless/ScriptedHost.h"
#include "support/FileSizeLimit.h"
#include "ui/platform/DosNames.h"
#include "ui/platform/Platform.h"

namespace korven::platform {
namespace {

// The span points into the text and owns nothing, so the text must outlive its use. The literals
// passed here do.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Reads past the platform, byte for byte. A file that cannot be opened yields no text rather than
// an error, so tests for absence ask exists() instead.
std::string contentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

// Members are built in the order written: directory comes first so that the temporary directory is
// current before the platform exists, and it goes last, after the platform is gone. The platform
// refers to machine and host, which must therefore precede it.
class DosFiles : public ::testing::Test {
 protected:
  explicit DosFiles(PrinterSetup printers = {}) : platform(machine, host, std::move(printers)) {}

  korven::testing::TempDirectory directory;
  machine::Machine machine;
  hosts::ScriptedHost host{{}};
  Platform platform;
};

TEST_F(DosFiles, CreateWriteReopenAndReadBack) {
  const DosResult created = platform.createFile("NOTES.TXT");
  ASSERT_TRUE(created.ok);
  EXPECT_GE(created.value, FIRST_FILE_HANDLE);
  EXPECT_EQ(platform.writeFile(created.value, bytesOf("hello")).value, 5);
  EXPECT_TRUE(platform.closeFile(created.value).ok);

  const DosResult opened = platform.openFile("notes.txt", FileAccess::readOnly);  // DOS ignores case
  ASSERT_TRUE(opened.ok);
  std::array<std::uint8_t, 16> buffer{};
  const DosResult read = platform.readFile(opened.value, buffer);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.value, 5);  // fewer than asked at the end of the file
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "hello");
  // At the end of the file a read succeeds with a count of 0; it is not an error.
  EXPECT_EQ(platform.readFile(opened.value, buffer).value, 0);
  EXPECT_FALSE(platform.writeFile(opened.value, bytesOf("x")).ok);  // opened read-only
  EXPECT_TRUE(platform.closeFile(opened.value).ok);
  // The first close gave the handle back, so a second one must fail.
  EXPECT_FALSE(platform.closeFile(opened.value).ok);
}

TEST_F(DosFiles, CreateEmptiesAnExistingFileAndAppendGoesToTheEnd) {
  std::ofstream("COPIED.001") << "old text";
  const DosResult created = platform.createFile("COPIED.001");
  ASSERT_TRUE(created.ok);
  platform.closeFile(created.value);
  EXPECT_EQ(contentsOf("COPIED.001"), "");

  // The unnamed stream is destroyed at the end of the statement, which flushes the text before the
  // platform opens the file.
  std::ofstream("COPIED.001") << "first";
  const DosResult opened = platform.openFile("COPIED.001", FileAccess::readWrite);
  ASSERT_TRUE(opened.ok);
  // An opened file starts at position 0. Without the seek the seven bytes of the second write
  // would cover the five of "first".
  EXPECT_TRUE(platform.seekToEnd(opened.value).ok);
  platform.writeFile(opened.value, bytesOf("+second"));
  platform.closeFile(opened.value);
  EXPECT_EQ(contentsOf("COPIED.001"), "first+second");
}

TEST_F(DosFiles, CreateNewFailsWith50hWhenTheNameExists) {
  std::ofstream("COPIED.001") << "x";
  // The host may tell upper from lower case, but DOS does not, so both spellings must meet the
  // same file.
  for (std::string_view name : {"COPIED.001", "copied.001"}) {
    const DosResult result = platform.createNewFile(name);
    EXPECT_FALSE(result.ok) << name;
    EXPECT_EQ(result.value, DOS_ERROR_FILE_EXISTS) << name;
  }
  EXPECT_EQ(contentsOf("COPIED.001"), "x");
  const DosResult fresh = platform.createNewFile("COPIED.002");
  EXPECT_TRUE(fresh.ok);
}

TEST_F(DosFiles, NamesArePaddedDosNames) {
  struct Case {
    std::string_view dosName;
    std::string_view hostName;
  };
  // Padding goes from both the name and the extension, and a dot with no extension after it goes
  // too. A drive letter is dropped when a path follows, so "C:OUT" becomes "OUT", while a colon at
  // the very end is just removed, as in "LPT1:" and "C:". Backslashes become slashes.
  const Case cases[] = {
      {"COPIED            .001", "COPIED.001"},
      {"COPIED  .1  ", "COPIED.1"},
      {"NOTES   .   ", "NOTES"},
      {"SUB\\NOTES.TXT", "SUB/NOTES.TXT"},
      {"LPT1:", "LPT1"},
      {"..", ".."},
      {"C:OUT          .001", "OUT.001"},
      {"A:\\OUT\\X.1", "/OUT/X.1"},
      {"C:", "C"},
  };
  for (const Case& c : cases) EXPECT_EQ(trimmedDosName(c.dosName), c.hostName) << c.dosName;

  mkdir("SUB", 0755);
  const DosResult created = platform.createNewFile("SUB\\COPIED            .001");
  ASSERT_TRUE(created.ok);
  platform.closeFile(created.value);
  EXPECT_TRUE(std::filesystem::exists("SUB/COPIED.001"));
  // The folder part is matched without regard to case as well, so this reaches SUB/COPIED.001.
  EXPECT_EQ(platform.createNewFile("sub\\copied.001").value, DOS_ERROR_FILE_EXISTS);
}

TEST_F(DosFiles, OpeningAMissingFileFailsWithFileNotFound) {
  const DosResult result = platform.openFile("KORVEN.DCO", FileAccess::readOnly);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.value, DOS_ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(platform.getFileAttributes("KORVEN.CNF").ok);
}

TEST_F(DosFiles, AShortWriteIsReported) {
  const DosResult created = platform.createFile("FULL.TXT");
  ASSERT_TRUE(created.ok);
  {
    const test::FileSizeLimit limit(3);
    const DosResult written = platform.writeFile(created.value, bytesOf("no room"));
    // An error and a count below 7 are both accepted; what must not happen is a claim that all
    // seven bytes were written.
    EXPECT_FALSE(written.ok && written.value == 7);
  }
  // The limit object's scope has ended by now, so the close runs after its destruction.
  platform.closeFile(created.value);
}

// A FIFO would hold the open until a writer came and a device may read
// without end: a name that stands for anything but a plain file is not
// found, however it is opened; a device name keeps its port. Nothing is
// created through a link that leads nowhere.
TEST_F(DosFiles, OnlyPlainFilesOpen) {
  ASSERT_EQ(mkfifo("PIPE", 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", "ZERO"), 0);
  // A link to the FIFO: what counts is the file at the end of the link, not the link itself.
  ASSERT_EQ(symlink("PIPE", "TOPIPE"), 0);
  for (const char* name : {"PIPE", "ZERO", "TOPIPE", "/dev/null"}) {
    SCOPED_TRACE(name);
    for (FileAccess access : {FileAccess::readOnly, FileAccess::writeOnly, FileAccess::readWrite}) {
      EXPECT_EQ(platform.openFile(name, access).value, DOS_ERROR_FILE_NOT_FOUND);
    }
    // Creating must refuse these names as well, since a plain create would open the existing FIFO
    // or device.
    EXPECT_EQ(platform.createFile(name).value, DOS_ERROR_FILE_NOT_FOUND);
  }
  ASSERT_EQ(symlink("NOWHERE", "DANGLING"), 0);
  // The name does exist as a link, so the answer is access denied and not file not found.
  EXPECT_EQ(platform.createFile("DANGLING").value, DOS_ERROR_ACCESS_DENIED);
  EXPECT_FALSE(std::filesystem::exists("NOWHERE"));
  std::ofstream("PLAIN") << "x";
  // Links as such are allowed, as long as they end at a plain file.
  ASSERT_EQ(symlink("PLAIN", "TOPLAIN"), 0);
  const DosResult linked = platform.openFile("TOPLAIN", FileAccess::readOnly);
  EXPECT_TRUE(linked.ok);
  platform.closeFile(linked.value);
}

TEST_F(DosFiles, AttributesShowReadOnlyDirectoriesAndDevices) {
  std::ofstream("PLAIN.CNF") << "x";
  std::ofstream("LOCKED.CNF") << "x";
  // The host lets root write to a file of mode 0444, so the refusals below cannot rest on the
  // host's open call alone.
  chmod("LOCKED.CNF", 0444);
  mkdir("FOLDER.CNF", 0755);

  const DosResult plain = platform.getFileAttributes("PLAIN.CNF");
  ASSERT_TRUE(plain.ok);
  // The archive bit is masked out, so the test holds whether or not it is reported for a plain
  // file.
  EXPECT_EQ(plain.value & ~ATTRIBUTE_ARCHIVE, 0);
  const DosResult locked = platform.getFileAttributes("LOCKED.CNF");
  ASSERT_TRUE(locked.ok);
  EXPECT_EQ(locked.value & ~ATTRIBUTE_ARCHIVE, ATTRIBUTE_READ_ONLY);
  const DosResult folder = platform.getFileAttributes("FOLDER.CNF");
  ASSERT_TRUE(folder.ok);
  EXPECT_EQ(folder.value, ATTRIBUTE_DIRECTORY);
  const DosResult device = platform.getFileAttributes("/dev/null");
  ASSERT_TRUE(device.ok);
  EXPECT_NE(device.value & ~ATTRIBUTE_ARCHIVE, 0);
  EXPECT_FALSE(platform.openFile("FOLDER.CNF", FileAccess::readOnly).ok);

  // A read-only file is read, never written or emptied, whoever runs us.
  EXPECT_EQ(platform.createFile("LOCKED.CNF").value, DOS_ERROR_ACCESS_DENIED);
  EXPECT_EQ(platform.openFile("LOCKED.CNF", FileAccess::readWrite).value, DOS_ERROR_ACCESS_DENIED);
  EXPECT_EQ(platform.openFile("LOCKED.CNF", FileAccess::writeOnly).value, DOS_ERROR_ACCESS_DENIED);
  const DosResult reading = platform.openFile("LOCKED.CNF", FileAccess::readOnly);
  EXPECT_TRUE(reading.ok);
  platform.closeFile(reading.value);
  // The refused create must not have emptied the file on its way to the error.
  EXPECT_EQ(contentsOf("LOCKED.CNF"), "x");
}

TEST_F(DosFiles, HandlesRunOutAndComeBack) {
  std::ofstream("F") << "x";
  std::vector<std::uint16_t> handles;
  // Opening one file again and again takes a new handle each time, so a single file is enough to
  // use up the table.
  for (int i = 0; i < OPEN_FILE_LIMIT; ++i) {
    const DosResult opened = platform.openFile("F", FileAccess::readOnly);
    ASSERT_TRUE(opened.ok);
    handles.push_back(opened.value);
  }
  const DosResult refused = platform.openFile("F", FileAccess::readOnly);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.value, DOS_ERROR_TOO_MANY_OPEN_FILES);
  platform.closeFile(handles.back());
  // One close frees one place, and the next open must be able to take it.
  EXPECT_TRUE(platform.openFile("F", FileAccess::readOnly).ok);
}

TEST_F(DosFiles, UnknownHandlesFail) {
  std::array<std::uint8_t, 4> buffer{};
  // This test has opened nothing. 0 and 4 are among DOS's standard handles 0 to 4, which these
  // calls do not serve here, and 200 lies far above them.
  for (std::uint16_t handle : {0, 4, 5, 200}) {
    EXPECT_EQ(platform.readFile(handle, buffer).value, DOS_ERROR_INVALID_HANDLE);
    EXPECT_FALSE(platform.writeFile(handle, buffer).ok);
    EXPECT_FALSE(platform.closeFile(handle).ok);
  }
}

class Printers : public DosFiles {
 protected:
  Printers() : DosFiles(setup()) {}
  // Static because it runs before the base class is built, when no Printers object is ready for
  // use. The temporary directory is not current yet either, so it may only gather settings; the
  // relative paths are resolved later, when a port or the spooler is opened.
  static PrinterSetup setup() {
    PrinterSetup printers;
    // Port indexes count from 0, so entry 0 is LPT1.
    printers.portPaths[0] = "lpt1.out";
    printers.portPaths[1] = "/nonexistent/lpt2";
    printers.portStatus[2] = 0x18;
    printers.spoolerCommand = "cat > spooled.out";
    return printers;
  }
};

TEST_F(Printers, LptNamesReachTheirPortsAndPrnTheSpooler) {
  const DosResult port = platform.openFile("LPT1", FileAccess::writeOnly);
  ASSERT_TRUE(port.ok);
  EXPECT_EQ(platform.printerStatus(0), PRINTER_READY);
  // Six bytes, CR and LF included: text reaches the port unchanged.
  EXPECT_EQ(platform.writeFile(port.value, bytesOf("line\r\n")).value, 6);
  platform.closeFile(port.value);
  EXPECT_EQ(contentsOf("lpt1.out"), "line\r\n");

  const DosResult spooler = platform.openFile("PRN ", FileAccess::writeOnly);  // the name as the copy target holds it
  ASSERT_TRUE(spooler.ok);
  EXPECT_EQ(platform.writeFile(spooler.value, bytesOf("to print")).value, 8);
  EXPECT_TRUE(platform.closeFile(spooler.value).ok);
  // The output is read straight after the close, so closeFile must not return before the spooler
  // command has finished writing.
  EXPECT_EQ(contentsOf("spooled.out"), "to print");
}

TEST_F(Printers, ADeviceThatIsNoParallelPortIsReady) {
  PrinterSetup printers;
  printers.portPaths[0] = "/dev/null";
  // The fixture's platform took its printers when it was built, so another set needs a platform of
  // its own on the same machine and host.
  Platform withNull(machine, host, printers);
  EXPECT_EQ(withNull.printerStatus(0), PRINTER_READY);
  const DosResult port = withNull.openFile("LPT1", FileAccess::writeOnly);
  ASSERT_TRUE(port.ok);
  // Asked once before the port is opened and once while it is open, as the status must not depend
  // on that.
  EXPECT_EQ(withNull.printerStatus(0), PRINTER_READY);
  EXPECT_EQ(withNull.writeFile(port.value, bytesOf("gone")).value, 4);
  withNull.closeFile(port.value);
}

TEST_F(Printers, StatusOfAMissingPortIsNotReady) {
  EXPECT_FALSE(platform.openFile("LPT2", FileAccess::writeOnly).ok);
  EXPECT_NE(platform.printerStatus(1), PRINTER_READY);
  // Port 2 has a status set in setup(), which is handed back as it stands.
  EXPECT_EQ(platform.printerStatus(2), 0x18);
  // An index with no port set up must still get an answer, and not that of a ready printer.
  EXPECT_NE(platform.printerStatus(7), PRINTER_READY);
}

TEST_F(Printers, AFifoWithoutAReaderCannotBeOpened) {
  PrinterSetup printers;
  printers.portPaths[3] = "lpt4.fifo";
  ASSERT_EQ(mkfifo("lpt4.fifo", 0600), 0);
  Platform withFifo(machine, host, printers);
  // A blocking open for writing would wait here until a reader came. It must fail at once instead,
  // although the status still says ready.
  EXPECT_FALSE(withFifo.openFile("lpt4", FileAccess::writeOnly).ok);
  EXPECT_EQ(withFifo.printerStatus(3), PRINTER_READY);

  // With a reader it opens; once the reader has gone a write fails.
  const int reader = ::open("lpt4.fifo", O_RDONLY | O_NONBLOCK);
  // O_NONBLOCK lets the reading end open before there is a writer; without it this call would wait
  // too.
  ASSERT_GE(reader, 0);
  const DosResult port = withFifo.openFile("LPT4", FileAccess::writeOnly);
  ASSERT_TRUE(port.ok);
  ::close(reader);
  // Writing to a FIFO without readers raises SIGPIPE, which by default ends the process. The call
  // must turn that into a failed result.
  EXPECT_FALSE(withFifo.writeFile(port.value, bytesOf("lost")).ok);
  // A failed write leaves the handle open, so it still has to be closed and that must succeed.
  EXPECT_TRUE(withFifo.closeFile(port.value).ok);
}

// DOS's current directory on a book folder, with a writable folder laid
// over it for a book whose folder cannot be written.
class FileFoldersTest : public ::testing::Test {
 protected:
  // The members are already built, so these paths fall inside the temporary directory. The folder
  // loses its write permission last, since no file could be made in it afterwards.
  FileFoldersTest() {
    std::filesystem::create_directory("book");
    std::ofstream("book/KORVEN.DCO") << "book";
    std::ofstream("book/KORVEN.CNF") << "shipped settings";
    std::filesystem::permissions("book/KORVEN.CNF", std::filesystem::perms::owner_read);
    std::filesystem::permissions("book", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  // Runs before the members are destroyed: directory could not delete the files in the folder
  // without the write permission given back here.
  ~FileFoldersTest() override { std::filesystem::permissions("book", std::filesystem::perms::owner_all); }

  // Makes one read of at most 64 bytes, so it suits the short texts used here; a longer file would
  // be cut. A failed open gives a text that no test file contains.
  std::string readAll(Platform& platform, std::string_view name) {
    const DosResult opened = platform.openFile(name, FileAccess::readOnly);
    if (!opened.ok) return "(cannot open)";
    std::array<std::uint8_t, 64> buffer{};
    const DosResult read = platform.readFile(opened.value, buffer);
    platform.closeFile(opened.value);
    return {buffer.begin(), buffer.begin() + read.value};
  }

  // Writes under the second name and then lets commitReplacement put the file in place of the
  // first; the commit takes the handle, with no closeFile before it. A failed ASSERT leaves this
  // helper only, and the test goes on.
  void save(Platform& platform, std::string_view text) {
    const DosResult created = platform.createReplacement("KORVEN.CNF", "KORVEN.NEW");
    ASSERT_TRUE(created.ok);
    platform.writeFile(created.value, bytesOf(text));
    ASSERT_TRUE(platform.commitReplacement(created.value).ok);
  }

  korven::testing::TempDirectory directory;
  machine::Machine machine;
  hosts::ScriptedHost host{{}};
};

TEST_F(FileFoldersTest, AReadOnlyBookSavesIntoTheWritableFolderAndSeesItThere) {
  Platform platform(machine, host, {}, {"book", "state/korven"});
  EXPECT_EQ(readAll(platform, "korven.dco"), "book");
  EXPECT_EQ(readAll(platform, "KORVEN.CNF"), "shipped settings");
  // Opening and reading must not create the writable folder; the first save does.
  EXPECT_FALSE(std::filesystem::exists("state")) << "made before anything is written";

  save(platform, "saved settings");
  EXPECT_EQ(contentsOf("state/korven/KORVEN.CNF"), "saved settings");
  EXPECT_EQ(contentsOf("book/KORVEN.CNF"), "shipped settings");
  EXPECT_FALSE(std::filesystem::exists("state/korven/KORVEN.NEW"));
  // The written file hides the book's, also for a name in another case.
  EXPECT_EQ(readAll(platform, "korven.cnf"), "saved settings");
  // The bare archive bit shows that the saved file answers: the book's copy is read-only and would
  // report that.
  EXPECT_EQ(platform.getFileAttributes("KORVEN.CNF").value, ATTRIBUTE_ARCHIVE);
  // A new file would go into the writable folder, yet a name in the book folder counts as taken.
  EXPECT_EQ(platform.createNewFile("KORVEN.DCO").value, DOS_ERROR_FILE_EXISTS);
}

TEST_F(FileFoldersTest, WithoutAWritableFolderFilesAreWrittenBesideTheBook) {
  std::filesystem::create_directory("own");
  std::ofstream("own/KORVEN.DCO") << "own book";
  Platform platform(machine, host, {}, {"own", ""});
  EXPECT_EQ(readAll(platform, "KORVEN.DCO"), "own book");
  save(platform, "saved settings");
  EXPECT_EQ(contentsOf("own/KORVEN.CNF"), "saved settings");
  // The save belongs in the book's own folder, not in the directory the process runs in.
  EXPECT_FALSE(std::filesystem::exists("KORVEN.CNF"));
}

TEST_F(FileFoldersTest, TheWritableFolderIsReplacedIntoAsSafely) {
  std::filesystem::create_directories("state/korven");
  std::ofstream("state/korven/KORVEN.CNF") << "private settings";
  chmod("state/korven/KORVEN.CNF", 0600);
  std::ofstream("elsewhere") << "keep";
  // A link's target is resolved from the folder holding the link, so this leads to "elsewhere" in
  // the temporary directory.
  ASSERT_EQ(symlink("../../elsewhere", "state/korven/KORVEN.NEW"), 0);
  Platform platform(machine, host, {}, {"book", "state/korven"});
  // The replacement must not be written through a link that already bears its name, or the file at
  // the other end would lose its text.
  EXPECT_FALSE(platform.createReplacement("KORVEN.CNF", "KORVEN.NEW").ok);
  EXPECT_EQ(contentsOf("elsewhere"), "keep");

  std::filesystem::remove("state/korven/KORVEN.NEW");
  save(platform, "saved settings");
  EXPECT_EQ(contentsOf("state/korven/KORVEN.CNF"), "saved settings");
  struct stat status {};
  ASSERT_EQ(stat("state/korven/KORVEN.CNF", &status), 0);
  // The mask leaves the permission bits. The saved file takes over mode 0600 from the one it
  // replaces, so private settings stay unreadable to others.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace korven::platform
