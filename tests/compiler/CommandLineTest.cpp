// korven-pack as a user runs it: build a book into a directory, dump it as
// a listing and as the JSON object tools rely on, publish it as a page.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "compiler/Compiler.h"
#include "support/HeadlessRun.h"
#include "support/JsonFields.h"
#include "support/ToolRun.h"

namespace korven::compiler {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using test::fieldsOf;
using test::runTool;
using PackRun = test::ToolRun;

// The arguments travel as one string that a shell splits at blanks, which is also what lets other
// tests put ulimit or a redirection into the command. A path with a blank in it would fall apart
// into two arguments.
PackRun runPack(const std::string& arguments) { return runTool(KORVEN_PACK_EXE, arguments); }

// Binary mode keeps the bytes as they are, so two results can be compared exactly. A file that
// cannot be opened reads as an empty string, the same as an empty file; where the difference
// matters the tests ask fs::exists.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a fresh folder holding a small source and the default glyph source. Tests build
// into subfolders of it, and some overwrite source or glyphs before they build; SetUp writes both
// anew, so such a change doesn't reach the next test.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time apart. Tests within one process
    // share the name one after another, and an ended run may have left a folder under a reused id,
    // hence the removal before the folder is made.
    directory = fs::temp_directory_path() / ("korven-pack-test-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    source = directory / "book.txt";
    // The underscores around "late" come back as <C0> codes in the dump's listing. The stream is a
    // temporary, closed at the end of the statement, so the file is complete before a tool opens
    // it.
    std::ofstream(source) << fixtureBook({{2, "It was _late_. “Come,” she said{quietly}. " + fillerText(50, 2)}});
    glyphs = directory / "glyphs.txt";
    std::ofstream(glyphs) << defaultGlyphSource();
  }
  // GoogleTest calls this after a failed ASSERT as well, so a test that stops halfway leaves no
  // folder behind.
  void TearDown() override { fs::remove_all(directory); }

  fs::path directory, source, glyphs;
};

TEST_F(CommandLine, BuildThenDumpAsJson) {
  const PackRun build =
      runPack("build " + source.string() + " --glyphs " + glyphs.string() + " -o " + (directory / "a").string());
  ASSERT_EQ(build.status, 0) << build.output;
  EXPECT_TRUE(fs::exists(directory / "a" / "KORVEN.DCO"));
  EXPECT_TRUE(fs::exists(directory / "a" / "KORVEN.TCO"));
  EXPECT_TRUE(fs::exists(directory / "a" / "KORVEN.FCO"));
  // The build was given no --picture, so the fourth possible file must not appear.
  EXPECT_FALSE(fs::exists(directory / "a" / "KORVEN.PCO"));

  const PackRun dump = runPack("dump --json " + (directory / "a").string());
  ASSERT_EQ(dump.status, 0) << dump.output;
  // One line, for tools that read a line at a time.
  EXPECT_EQ(dump.output.find('\n'), dump.output.size() - 1);
  const Json json = Json::parse(dump.output);
  // ordered_json keeps members in the order in which they were written, and the expected list
  // isn't alphabetical: a field that moves fails here just as a renamed one does.
  ASSERT_EQ(fieldsOf(json), (std::vector<std::string>{"classBase", "entryCount", "sectionStart", "checkpoints", "words",
                                                      "sections", "hasPicture", "fixedData"}));
  const auto entryCount = json["entryCount"].get<std::uint32_t>();
  // Eight bounds enclose seven ranges of entries. The first bound is 1 and the last is entryCount,
  // a span of entryCount - 1 entries, which is also the length expected of the word list below.
  ASSERT_EQ(json["classBase"].size(), 8U);
  EXPECT_EQ(json["classBase"].front(), 1);
  EXPECT_EQ(json["classBase"].back(), entryCount);
  // One start more than there are sections, 19 for 18, as a list of bounds needs if the last
  // section is to have an end as well.
  ASSERT_EQ(json["sectionStart"].size(), 19U);
  EXPECT_EQ(json["sectionStart"].front(), 0);
  ASSERT_EQ(json["checkpoints"].size(), 18U);
  for (const Json& checkpoint : json["checkpoints"]) {
    EXPECT_EQ(fieldsOf(checkpoint), (std::vector<std::string>{"streamByte", "byteBitsLeft", "onceCount"}));
  }
  ASSERT_EQ(json["words"].size(), entryCount - 1);
  // The end-of-book word is the last word.
  EXPECT_EQ(json["words"].back(), "c4");
  ASSERT_EQ(json["sections"].size(), 18U);
  for (const Json& section : json["sections"]) {
    EXPECT_FALSE(section.empty());
    // A section is a list of word numbers, and entryCount is the first number beyond the entries.
    for (const Json& word : section) EXPECT_LT(word.get<std::uint32_t>(), entryCount);
  }
  EXPECT_EQ(json["hasPicture"], false);
  // Without @title the title is the source file's name; one untitled
  // chapter; the characters of the glyphs' headers, the aliases beside them.
  const Json& fixed = json["fixedData"];
  ASSERT_EQ(fieldsOf(fixed), (std::vector<std::string>{"fromFile", "title", "author", "year", "chapterNumberBase",
                                                       "chapters", "characterOfCode", "aliases"}));
  EXPECT_EQ(fixed["fromFile"], true);
  EXPECT_EQ(fixed["title"], "book");
  EXPECT_EQ(fixed["author"], "");
  EXPECT_EQ(fixed["chapterNumberBase"], 1);
  // A source without @chapter lines still gets one chapter. It starts at checkpoint 1 and not 0,
  // because section 0 is the help page and the text begins after it.
  EXPECT_EQ(fixed["chapters"], Json::parse(R"([{"firstCheckpoint": 1, "title": ""}])"));
  ASSERT_EQ(fixed["characterOfCode"].size(), 256U);
  // Code A9h stands for U+201C, the opening quotation mark typed in the fixture's source. The
  // aliases give further characters a code that is already in use: 8216 and 8217, the single curly
  // quotes, go to the apostrophe 39, and 8212, the em dash, goes to 197, which is C5h.
  EXPECT_EQ(fixed["characterOfCode"][0xA9], 0x201C);
  EXPECT_EQ(fixed["aliases"], Json::parse(R"([{"character": 8216, "code": 39}, {"character": 8217, "code": 39},
                                              {"character": 8212, "code": 197}])"));

  const PackRun listing = runPack("dump " + (directory / "a").string());
  ASSERT_EQ(listing.status, 0);
  EXPECT_NE(listing.output.find("section 17:"), std::string::npos);
  EXPECT_NE(listing.output.find("<C0> late <C0>"), std::string::npos) << listing.output;
  EXPECT_NE(listing.output.find("fixed data: KORVEN.FCO\n  title: book\n"), std::string::npos) << listing.output;
  EXPECT_NE(listing.output.find("    1: 1: (untitled)\n"), std::string::npos) << listing.output;

  // Without the fourth file the dump shows the built-in data.
  fs::remove(directory / "a" / "KORVEN.FCO");
  // The same folder gave the title "book" and one chapter a moment ago. With the file gone the
  // dump still succeeds, and its values come from the tool itself.
  const Json builtIn = Json::parse(runPack("dump --json " + (directory / "a").string()).output)["fixedData"];
  EXPECT_EQ(builtIn["fromFile"], false);
  EXPECT_EQ(builtIn["title"], "CIVICS and CHEMISTRY");
  EXPECT_EQ(builtIn["chapters"].size(), 7U);
}

// Two separate processes build into two folders, so whatever varies from run to run, or takes in
// the name of the output folder, shows up as a difference in bytes.
TEST_F(CommandLine, SameSourceSameFiles) {
  for (const char* name : {"a", "b"}) {
    ASSERT_EQ(
        runPack("build " + source.string() + " --glyphs " + glyphs.string() + " -o " + (directory / name).string())
            .status,
        0);
  }
  for (const char* file : {"KORVEN.DCO", "KORVEN.TCO", "KORVEN.FCO"}) {
    EXPECT_EQ(readFile(directory / "a" / file), readFile(directory / "b" / file)) << file;
  }
}

TEST_F(CommandLine, RefusalsAndUsage) {
  // One @section line is enough to have the sections counted as they are given, and one is too
  // few. A text with no such line is divided by the compiler instead, as the plain text test at
  // the end shows.
  std::ofstream(directory / "bad.txt") << "@section\nno\n";
  const PackRun refused = runPack("build " + (directory / "bad.txt").string() + " -o " + (directory / "c").string());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("the book has 1 sections"), std::string::npos) << refused.output;
  // Status 2 marks a command line that cannot be understood, status 1 a proper command whose input
  // is refused. Scripts can tell the two apart, so a new error has to pick its side.
  EXPECT_EQ(runPack("frobnicate").status, 2);
  EXPECT_EQ(runPack("build").status, 2);
  const PackRun missing = runPack("dump " + (directory / "none").string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("cannot open"), std::string::npos);
}

// korven-render shows each code as the book's own characters say: a glyph
// source whose 80h draws š.
TEST_F(CommandLine, RenderShowsTheBooksOwnCharacters) {
  std::string ownGlyphs = defaultGlyphSource();
  // The search text is ten characters long with its newline, which ties the match to the start of
  // a line. If the default glyph source no longer had this header, find would return npos and
  // replace would throw.
  ownGlyphs.replace(ownGlyphs.find("\n80 U+00C7"), 10, "\n80 U+0161");
  // The header of 14h loses its character, so that 80h is the one code left that claims U+0161.
  ownGlyphs.replace(ownGlyphs.find("\n14 U+0161"), 10, "\n14");
  std::ofstream(glyphs) << ownGlyphs;
  std::ofstream(source) << fixtureBook({{8, "They met at na\u0161im mlyn. " + fillerText(50, 8)}});
  const fs::path book = directory / "book";
  ASSERT_EQ(runPack("build " + source.string() + " --glyphs " + glyphs.string() + " -o " + book.string()).status, 0);
  // The tool is given only the book's folder, so the character can come only from the data built
  // into it. By the default glyph source 80h would show as U+00C7.
  const PackRun rendered = runTool(KORVEN_RENDER_EXE, book.string());
  ASSERT_EQ(rendered.status, 0) << rendered.output;
  EXPECT_NE(rendered.output.find("na\u0161im"), std::string::npos) << rendered.output;
}

// On a full disk (here a file size limit) a build is refused by the name of
// the file it could not write, and the book built before stays whole.
TEST_F(CommandLine, ABuildThatCannotWriteItsFilesLeavesTheOldBook) {
  const fs::path book = directory / "book";
  ASSERT_EQ(runPack("build " + source.string() + " --glyphs " + glyphs.string() + " -o " + book.string()).status, 0);
  const std::string oldBook = readFile(book / "KORVEN.DCO");
  const std::string oldTokens = readFile(book / "KORVEN.TCO");
  const std::string oldFixedData = readFile(book / "KORVEN.FCO");
  // The second source differs from the first, otherwise a build that did overwrite the files could
  // leave equal bytes and go unnoticed.
  const fs::path other = directory / "other.txt";
  std::ofstream(other) << fixtureBook({{2, "Another book. " + fillerText(50, 7)}});

  // The shell sets its own file size limit to 0, and exec puts the tool in its place with the
  // limit still in force. Writing past the limit raises SIGXFSZ, which by default ends a process,
  // so status 1 with a message shows that the tool got the EFBIG error back and handled it.
  const PackRun full = runTool("ulimit -f 0; exec " + std::string(KORVEN_PACK_EXE),
                               "build " + other.string() + " --glyphs " + glyphs.string() + " -o " + book.string());
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.output.find((book / "KORVEN.DCO").string() + ": cannot write it (File too large)"), std::string::npos)
      << full.output;
  EXPECT_EQ(readFile(book / "KORVEN.DCO"), oldBook);
  EXPECT_EQ(readFile(book / "KORVEN.TCO"), oldTokens);
  EXPECT_EQ(readFile(book / "KORVEN.FCO"), oldFixedData);
  // Three entries are the old book, file for file: the refused build leaves no partly written file
  // beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(book), fs::directory_iterator()), 3);
}

// Each input has a ceiling on its size, so that /dev/zero is refused at it
// instead of filling the memory; a folder is refused by name, and a file
// that cannot be opened with the system's reason.
TEST_F(CommandLine, InputsAreFilesOfBoundedSize) {
  const std::string folder = directory.string();
  const std::string book = source.string();
  const std::string missing = (directory / "missing.txt").string();
  const std::string notOpened = missing + ": cannot open it (No such file or directory)";
  struct Case {
    std::string arguments;
    std::string refused;
  };
  // The ceilings differ by kind of input: 64 MiB for a source, for the picture and for the input
  // of bench, 1 MiB for a glyph source. The folder and the missing file take the same path through
  // each option, so that none of them reports in words of its own.
  const Case cases[] = {
      {"build /dev/zero", "/dev/zero: larger than 64 MiB"},
      {"build " + folder, folder + ": is a folder, not a file"},
      {"build " + book + " --glyphs /dev/zero", "/dev/zero: larger than 1 MiB"},
      {"build " + book + " --glyphs " + folder, folder + ": is a folder, not a file"},
      {"build " + book + " --picture /dev/zero", "/dev/zero: larger than 64 MiB"},
      {"build " + book + " --picture " + folder, folder + ": is a folder, not a file"},
      {"bench /dev/zero", "/dev/zero: larger than 64 MiB"},
      {"bench " + folder, folder + ": is a folder, not a file"},
      {"build " + missing, notOpened},
      {"build " + book + " --glyphs " + missing, notOpened},
      {"build " + book + " --picture " + missing, notOpened},
  };
  const fs::path output = directory / "out";
  for (const Case& c : cases) {
    const PackRun run = runPack(c.arguments + " -o " + output.string());
    EXPECT_EQ(run.status, 1) << c.arguments;
    // The newline at the end of the search text makes sure that the message stops after the
    // reason.
    EXPECT_NE(run.output.find("korven-pack: " + c.refused + "\n"), std::string::npos) << run.output;
    // Inputs are read before the output folder is made, so a refused build leaves no empty folder.
    EXPECT_FALSE(fs::exists(output)) << c.arguments;
  }
}

// A FIFO would hold the open, a device read without end: dump refuses a
// book, token or fixed data file that is no plain file at once.
TEST_F(CommandLine, DumpReadsOnlyPlainBookFiles) {
  const fs::path book = directory / "book";
  ASSERT_EQ(runPack("build " + source.string() + " --glyphs " + glyphs.string() + " -o " + book.string()).status, 0);
  struct Case {
    const char* file;
    bool fifo;
  };
  for (const Case& special : {Case{"KORVEN.DCO", true}, Case{"KORVEN.TCO", false}, Case{"KORVEN.FCO", true}}) {
    SCOPED_TRACE(special.file);
    const fs::path path = book / special.file;
    // The good file is set aside and put back at the end of the round, so each round has exactly
    // one bad file and the message can only be about that one.
    const fs::path kept = book / "kept";
    fs::rename(path, kept);
    if (special.fifo) {
      // Nobody writes to this FIFO. A plain open for reading would wait for a writer without end,
      // and the test would hang rather than fail.
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
      // A link puts an endless device under the book's file name without making a device node,
      // which would need root.
      fs::create_symlink("/dev/zero", path);
    }
    const PackRun refused = runPack("dump " + book.string());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find(path.string() + ": not a plain file"), std::string::npos) << refused.output;
    fs::remove(path);
    fs::rename(kept, path);
  }
}

// KORVEN.PCO by one rule for the reader, dump and web: a picture file the
// reader cannot open or would not show leaves the book without a picture,
// and korven-pack says so, naming the file, and goes on.
TEST_F(CommandLine, ThePictureFileCountsAlikeForTheReaderDumpAndWeb) {
  const fs::path picture = directory / "picture.pgm";
  std::ofstream grey(picture);
  grey << "P2 16 8 255\n";
  // P2 is the PGM format with its numbers written as text. The 16 by 8 picture needs 128 values,
  // and pixel * 2 runs from 0 to 254, within the stated maximum of 255.
  for (int pixel = 0; pixel < 16 * 8; ++pixel) grey << pixel * 2 << ' ';
  // This stream has a name and would stay open to the end of the test, so it must be closed before
  // the build reads the file, or the last numbers could still be in its buffer.
  grey.close();
  const fs::path built = directory / "built";
  ASSERT_EQ(runPack("build " + source.string() + " --glyphs " + glyphs.string() + " --picture " + picture.string() +
                    " -o " + built.string())
                .status,
            0);
  const std::string pictureFile = readFile(built / "KORVEN.PCO");
  const fs::path page = directory / "page";
  fs::create_directories(page);
  for (const char* name : {"index.html", "korven.wasm"}) std::ofstream(page / name) << name;

  // The length of what comes before the packed data. Cutting at 34 + 2 leaves two bytes of that
  // data and the picture still counts; cutting at 34 - 1 takes the last byte of the code table,
  // and it doesn't.
  constexpr std::size_t FIELDS = 34;
  std::string tooWide = pictureFile;
  // Only a byte of the width changes, so the file is refused for its size on the screen and not
  // for its length or its packed data.
  tooWide[1] = '\x7F';
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    bool shown;
  };
  const auto write = [](const std::string& bytes) {
    // The bytes are captured by copy, because the function runs long after the temporary strings
    // made by substr are gone.
    return [bytes](const fs::path& path) { std::ofstream(path) << bytes; };
  };
  // Each case makes its own KORVEN.PCO beside the same book and token files. The FIFO has no
  // writer and must not be waited for; the relative link names itself, so opening it fails with
  // too many links.
  const std::vector<Case> cases = {
      {"a picture", write(pictureFile), true},
      {"packed data cut short", write(pictureFile.substr(0, FIELDS + 2)), true},
      {"cut inside its code table", write(pictureFile.substr(0, FIELDS - 1)), false},
      {"empty", write(""), false},
      {"wider than the screen", write(tooWide), false},
      {"a folder", [](const fs::path& path) { fs::create_directory(path); }, false},
      {"a FIFO", [](const fs::path& path) { mkfifo(path.c_str(), 0600); }, false},
      {"a link loop", [](const fs::path& path) { fs::create_symlink(path.filename(), path); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path book = directory / "book";
    const fs::path site = directory / "site";
    // Both folders start empty in each round. A picture published in an earlier round would
    // otherwise still lie in the site and hide whether this round wrote one.
    fs::remove_all(book);
    fs::remove_all(site);
    fs::create_directories(book);
    for (const char* name : {"KORVEN.DCO", "KORVEN.TCO"}) fs::copy_file(built / name, book / name);
    c.make(book / "KORVEN.PCO");
    const std::string note = (book / "KORVEN.PCO").string() + ": ";

    // After the title screen the reader shows the picture, in mode 12h.
    EXPECT_EQ(test::runHeadless({"--headless", "--book", book.string(), "--keys", "ENTER", "--dump",
                                 (directory / "screen.json").string()}),
              3);
    // Mode 18 is 12h, the graphics mode; 3 is the text mode, in which the reader stays when it
    // goes past the picture.
    EXPECT_EQ(Json::parse(readFile(directory / "screen.json"))["mode"], c.shown ? 18 : 3);

    const PackRun dump = runPack("dump " + book.string());
    EXPECT_EQ(dump.status, 0) << dump.output;
    EXPECT_NE(dump.output.find(c.shown ? "picture: yes" : "picture: no"), std::string::npos) << dump.output;
    // Both sides are truth values: the note must appear when the picture isn't shown and must be
    // absent when it is. A note about a good picture fails as well.
    EXPECT_EQ(dump.output.find(note) != std::string::npos, !c.shown) << dump.output;

    const PackRun web = runPack("web " + book.string() + " -o " + site.string() + " --web-files " + page.string());
    EXPECT_EQ(web.status, 0) << web.output;
    EXPECT_EQ(fs::exists(site / "KORVEN.PCO"), c.shown);
    EXPECT_EQ(web.output.find(note) != std::string::npos, !c.shown) << web.output;
  }
}

// Each tool names the option and the value it cannot use, then shows its
// usage; --help shows the usage alone, on standard output.
TEST_F(CommandLine, ArgumentErrorsNameTheOptionAndTheValue) {
  struct Case {
    std::string tool;
    std::string arguments;
    std::string message;
  };
  const std::string pack = KORVEN_PACK_EXE;
  const std::string render = KORVEN_RENDER_EXE;
  // The names x and dir stand for nothing on the disk. The arguments are judged before any file is
  // opened, or these cases would end with status 1 and a message about a missing file.
  const Case cases[] = {
      {pack, "build x --fragments abc", "korven-pack: --fragments: 'abc' is not a whole number from 0 to 256"},
      {pack, "build x --fragments 300", "korven-pack: --fragments: '300' is not a whole number from 0 to 256"},
      {pack, "build x --glyphs", "korven-pack: --glyphs needs a value"},
      {pack, "build x --bogus", "korven-pack: unknown option --bogus"},
      {pack, "frobnicate", "korven-pack: unknown command 'frobnicate'"},
      {pack, "build", "korven-pack: korven-pack build needs one SOURCE"},
      {render, "dir --pages 0", "korven-render: --pages: '0' is not a whole number from 1 to 1048576"},
      {render, "dir --notes x", "korven-render: --notes: 'x' is not a whole number from 0 to 2"},
      {render, "dir --margins 3", "korven-render: --margins: '3' is not L,R"},
      {render, "dir --margins 3,40", "korven-render: --margins: '40' is not a whole number from 0 to 19"},
      {render, "", "korven-render: needs the DIR of a compiled book"},
  };
  for (const Case& c : cases) {
    const PackRun run = runTool(c.tool, c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    // The first line must match in full, so the message comes before the usage and nothing is
    // added to it. In "3,40" the 3 is accepted and the complaint names the 40 alone.
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')), c.message) << c.arguments;
    EXPECT_NE(run.output.find("usage:"), std::string::npos) << c.arguments;
  }
}

// --help and -h, --version and -V, answered on standard output; after a
// command of korven-pack, --help shows that command's usage alone.
TEST_F(CommandLine, HelpAndVersion) {
  const std::string pack = KORVEN_PACK_EXE;
  const std::string render = KORVEN_RENDER_EXE;
  struct Case {
    std::string tool;
    std::string arguments;
    std::string shown;  // how the output begins
  };
  const Case cases[] = {
      {pack, "--help", "usage:\n  korven-pack build SOURCE"},
      {pack, "-h", "usage:\n  korven-pack build SOURCE"},
      {pack, "--version", "korven-pack 0.1.0\n"},
      {pack, "-V", "korven-pack 0.1.0\n"},
      {pack, "build --help", "usage:\n  korven-pack build SOURCE"},
      {pack, "dump -h", "usage:\n  korven-pack dump [--json] DIR\n"},
      {pack, "web BOOKDIR --help", "usage:\n  korven-pack web BOOKDIR"},
      {pack, "import --help", "usage:\n  korven-pack import FILE"},
      {pack, "glyphs --help", "usage:\n  korven-pack glyphs\n"},
      {render, "--help", "usage: korven-render DIR"},
      {render, "dir -h", "usage: korven-render DIR"},
      {render, "--version", "korven-render 0.1.0\n"},
      {render, "-V", "korven-render 0.1.0\n"},
  };
  for (const Case& c : cases) {
    // Standard error goes to a file, which leaves only standard output in run.output. The empty
    // file checked below then proves that the answer didn't go to the error stream.
    const std::string command = c.tool + " " + c.arguments + " 2>" + (directory / "errors.txt").string();
    const PackRun run = runTool(command, "");
    EXPECT_EQ(run.status, 0) << c.arguments;
    // Only the beginning is compared, so options can be added to a usage without touching the
    // table. Where the expected text ends in a newline, that line is fixed to its end.
    EXPECT_EQ(run.output.substr(0, c.shown.size()), c.shown) << c.arguments;
    EXPECT_EQ(readFile(directory / "errors.txt"), "") << c.arguments;
  }
  const PackRun one = runPack("build --help");
  EXPECT_EQ(one.output.find("korven-pack dump"), std::string::npos) << "the build command's usage alone";
}

// korven-pack web: the page's files and the book in one folder, the page
// named for the book; a book without a picture or fixed data leaves none
// from a site published before; nothing is written for a damaged book or
// without the page's files.
TEST_F(CommandLine, WebPublishesTheBookBesideThePage) {
  const fs::path book = directory / "book";
  // The text has to be read before the next statement, since opening the file for writing empties
  // it.
  const std::string text = readFile(source);
  // The title holds &, < and >, which HTML must escape and JSON need not, so the page and the
  // manifest below expect different spellings of the same title.
  std::ofstream(source) << "@title Salt & <Smoke> \u2014 Volume I\n@author H. O.\n" << text;
  ASSERT_EQ(runPack("build " + source.string() + " --glyphs " + glyphs.string() + " -o " + book.string()).status, 0);
  const fs::path page = directory / "page";
  fs::create_directories(page);
  for (const char* name : {"korven.wasm", "korven.js"}) std::ofstream(page / name) << name;
  std::ofstream(page / "index.html") << "<html><head><title>KORVEN</title></head><body></body></html>\n";
  std::ofstream(page / "service-worker.js") << "the worker";
  const fs::path site = directory / "site";
  fs::create_directories(site);
  // Left in the site as if by an earlier publication. The book has no picture, so web must remove
  // this file and not merely skip copying one.
  std::ofstream(site / "KORVEN.PCO") << "an old picture";

  const PackRun published = runPack("web " + book.string() + " -o " + site.string() + " --web-files " + page.string());
  ASSERT_EQ(published.status, 0) << published.output;
  EXPECT_EQ(readFile(site / "korven.wasm"), "korven.wasm");
  EXPECT_EQ(readFile(site / "korven.js"), "korven.js");
  const std::string description = "Salt &amp; &lt;Smoke&gt; \u2014 Volume I by H. O.: the book in its own reader";
  // The whole page is compared. The title is replaced, the new lines follow it directly, and the
  // rest of the page stays as it was. The script lists each of the book's files with its size in
  // bytes and leaves out KORVEN.PCO, so a change in the length of a file changes the figures here.
  EXPECT_EQ(readFile(site / "index.html"),
            "<html><head><title>Salt &amp; &lt;Smoke&gt; \u2014 Volume I by H. O.</title>\n"
            "    <meta name=\"description\" content=\"" +
                description +
                ", in the browser, online or off.\" />\n"
                "    <link rel=\"icon\" href=\"icon.png\" type=\"image/png\" />\n"
                "    <link rel=\"manifest\" href=\"manifest.webmanifest\" />\n"
                "    <script type=\"application/json\" id=\"korven-book-files\">"
                "{\"KORVEN.DCO\":262382,\"KORVEN.TCO\":74171,\"KORVEN.FCO\":2113}</script>"
                "</head><body></body></html>\n");
  EXPECT_NE(readFile(site / "manifest.webmanifest").find("\"name\": \"Salt & <Smoke> \u2014 Volume I by H. O.\""),
            std::string::npos);
  // The worker learns each file's size and a version of the publication's
  // contents, which a changed book changes.
  const std::string worker = readFile(site / "service-worker.js");
  EXPECT_NE(worker.find("\"KORVEN.TCO\":{\"checksum\":\""), std::string::npos) << worker;
  // korven.js holds its own name: its CRC-32 and its size.
  EXPECT_NE(worker.find("\"korven.js\":{\"checksum\":\"799e2652\",\"size\":9}"), std::string::npos) << worker;
  // The worker doesn't list itself: the list is written into it, so its checksum would have to
  // cover its own value.
  EXPECT_EQ(worker.find("\"service-worker.js\""), std::string::npos) << worker;
  // What web adds is put in front and ends at the first semicolon with a newline; the worker's own
  // text follows unchanged.
  EXPECT_EQ(worker.substr(worker.find(";\n")), ";\nthe worker");
  for (const char* file : {"KORVEN.DCO", "KORVEN.TCO", "KORVEN.FCO"}) {
    EXPECT_EQ(readFile(site / file), readFile(book / file)) << file;
  }
  EXPECT_FALSE(fs::exists(site / "KORVEN.PCO"));
  // Publishing again into the same site must take away the KORVEN.FCO of the first time, or the
  // page would go on using the old title and chapters.
  fs::remove(book / "KORVEN.FCO");
  ASSERT_EQ(runPack("web " + book.string() + " -o " + site.string() + " --web-files " + page.string()).status, 0);
  EXPECT_FALSE(fs::exists(site / "KORVEN.FCO"));
  EXPECT_NE(readFile(site / "index.html").find("<title>CIVICS and CHEMISTRY by HARRIET OSWALD</title>"),
            std::string::npos);
  const std::string republished = readFile(site / "service-worker.js");
  // The parts up to the first semicolon and newline are compared, which is where the list and the
  // version stand. The book and token files are the same as before, so losing the fixed data is
  // enough to change them.
  EXPECT_NE(republished.substr(0, republished.find(";\n")), worker.substr(0, worker.find(";\n")));

  const fs::path damaged = directory / "damaged";
  fs::create_directories(damaged);
  std::ofstream(damaged / "KORVEN.DCO") << readFile(book / "KORVEN.DCO").substr(0, 16);
  fs::copy_file(book / "KORVEN.TCO", damaged / "KORVEN.TCO");
  const fs::path badFixedData = directory / "bad-fixed-data";
  fs::create_directories(badFixedData);
  for (const char* name : {"KORVEN.DCO", "KORVEN.TCO"}) fs::copy_file(book / name, badFixedData / name);
  // A fixed data file that is absent is replaced by the built-in data, but one that is there and
  // cannot be understood is an error.
  std::ofstream(badFixedData / "KORVEN.FCO") << "not the fixed data";
  const fs::path noPage = directory / "empty";
  fs::create_directories(noPage);
  struct Refusal {
    fs::path book;
    fs::path page;
    std::string message;
  };
  // Places the system cannot look into are refused in the tool's words,
  // with the system's reason.
  const fs::path loop = directory / "loop";
  fs::create_symlink(loop, loop);
  const fs::path aFile = directory / "a-file";
  std::ofstream(aFile) << "a file";
  // The last three refusals are page folders the system itself rejects: a link to itself, a name
  // of 300 letters where file systems commonly allow 255, and a plain file used as a folder.
  for (const Refusal& refusal :
       {Refusal{damaged, page, "korven-pack: " + (damaged / "KORVEN.DCO").string() + ": "},
        Refusal{badFixedData, page, "korven-pack: " + (badFixedData / "KORVEN.FCO").string() + ": "},
        Refusal{book, noPage, "scripts/build-web.sh"}, Refusal{directory / "none", page, "cannot open"},
        Refusal{book, loop, "korven-pack: no korven.wasm in " + loop.string() + ": build the page's files"},
        Refusal{book, page / std::string(300, 'p'), "no korven.wasm in " + (page / std::string(300, 'p')).string()},
        Refusal{book, aFile, "no korven.wasm in " + aFile.string()}}) {
    const fs::path refusedSite = directory / "refused";
    const PackRun run = runPack("web " + refusal.book.string() + " -o " + refusedSite.string() + " --web-files " +
                                refusal.page.string());
    EXPECT_EQ(run.status, 1) << refusal.book;
    EXPECT_NE(run.output.find(refusal.message), std::string::npos) << run.output;
    // These words begin the text of the library's own filesystem_error, so finding them would mean
    // that an exception had reached the user instead of the tool's message.
    EXPECT_EQ(run.output.find("filesystem error"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(refusedSite));
  }
  const fs::path belowAFile = aFile / "site";
  const PackRun refused =
      runPack("web " + book.string() + " -o " + belowAFile.string() + " --web-files " + page.string());
  EXPECT_EQ(refused.status, 1);
  // The output is compared whole: one line with the folder and the system's reason, and nothing
  // after it.
  EXPECT_EQ(refused.output, "korven-pack: " + belowAFile.string() + ": cannot make the folder (Not a directory)\n");
}

// The book file's font patch: its size field and the packed glyphs.
std::string fontPatchOf(const std::string& bookFile) {
  // The low byte comes first, so 34h 12h gives 1234h, or 4660. The casts matter because a plain
  // char may be signed, and a byte from 80h up would then fill the high bits with ones and spoil
  // the sum.
  const std::size_t size = static_cast<unsigned char>(bookFile[0]) | static_cast<unsigned char>(bookFile[1]) << 8;
  // The size doesn't count its own two bytes, so a size of 4660 gives 4662 bytes.
  return bookFile.substr(0, 2 + size);
}

// A text of one's own as it comes, without @section lines, a glyph source
// or a help page, compiles without a word and reads: the default book's
// glyphs (no box anywhere), the built-in help page on F1, its chapters in
// the go-to box at the sections placed for them.
TEST_F(CommandLine, APlainTextIsABookWithNothingMore) {
  const fs::path text = directory / "plain.txt";
  {
    // The block closes the stream at its end, so the text is on the disk before the build starts.
    std::ofstream out(text);
    out << "@chapter The Mill\n\u201CWelcome,\u201D said the first line of the book.\n\n";
    for (int p = 0; p < 40; ++p) out << fillerText(30, p) << "\n\n";
    out << "@chapter The River\n@centre THE RIVER\n\n";
    for (int p = 0; p < 40; ++p) out << fillerText(30, p + 40) << "\n\n";
  }
  const fs::path book = directory / "plain";
  const PackRun build = runPack("build " + text.string() + " -o " + book.string());
  ASSERT_EQ(build.status, 0) << build.output;
  // Nothing is printed, so the defaults used for the glyphs, the sections and the help page are no
  // cause for a warning.
  EXPECT_EQ(build.output, "");
  const std::string defaultBook = readFile(fs::path(KORVEN_BINARY_DIR) / "books" / "korven" / "KORVEN.DCO");
  // Only the font patch is compared, because the rest of the two files depends on the words of
  // each book.
  EXPECT_EQ(fontPatchOf(readFile(book / "KORVEN.DCO")), fontPatchOf(defaultBook));
  EXPECT_EQ(runPack("glyphs").output, readFile(fs::path(KORVEN_SOURCE_DIR) / "books" / "korven" / "glyphs.txt"));

  // Each call starts the reader afresh from the title screen, so every script has to begin with
  // ENTER. The dump file is overwritten each time, but the parsed result is a value of its own and
  // earlier screens stay usable.
  const auto screenAfter = [&](const std::string& keys) {
    const fs::path dump = directory / "screen.json";
    // The script used up, the reader waiting for a key.
    EXPECT_EQ(test::runHeadless({"--headless", "--book", book.string(), "--keys", keys, "--dump", dump.string()}), 3);
    return Json::parse(readFile(dump));
  };
  const Json help = screenAfter("ENTER F1");
  EXPECT_EQ(help["visiblePage"], 7);
  const Json& rows = help["text"];
  // The heading has 21 letters, which leaves 59 of the 80 columns; the odd blank goes to the
  // right, 29 before and 30 after.
  EXPECT_EQ(rows[0], std::string(29, ' ') + "How to Read this Book" + std::string(30, ' '));
  EXPECT_TRUE(rows[2].get<std::string>().starts_with("PAGE DOWN shows the next page and PAGE UP the one before"))
      << rows[2];
  EXPECT_EQ(rows[24], "F1 or H shows this page; ESCAPE or F1 closes it, other keys act too. 1.56 JUL95 ");
  // The go-to box offers the second chapter, and goes to its heading.
  const Json box = screenAfter("ENTER G RIGHT");
  EXPECT_NE(box["text"][2].get<std::string>().find("Go to The River"), std::string::npos) << box["text"][2];
  const Json river = screenAfter("ENTER G RIGHT ENTER");
  // The heading stands in the top row, so the compiler began a section exactly at the second
  // chapter and not somewhere near it.
  EXPECT_NE(river["text"][0].get<std::string>().find("THE RIVER"), std::string::npos) << river["text"][0];
  const Json page = screenAfter("ENTER");
  // substr counts bytes, so the twelve skipped must be plain ASCII for the quotation mark after
  // them, three bytes in UTF-8, to stay whole. A row shorter than that would throw.
  EXPECT_TRUE(page["text"][0].get<std::string>().substr(12).starts_with(
      "\u201CWelcome,\u201D said the first line of the book."))
      << page["text"][0];
}

}  // namespace
}  // namespace korven::compiler
