// KORVEN.FCO, the book's fixed data: read whole before the title screen,
// every field checked; a missing file leaves the built-in data, a damaged one
// ends the program with its message and never reads past what it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "book/FatalMessage.h"
#include "book/FixedDataFile.h"
#include "compiler/FixedDataWriter.h"
#include "tests/book/HandMadeBook.h"
#include "tests/book/LoadRun.h"

namespace korven::book {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The left operand is taken by value, so a chain such as counted(a) + counted(b) + counted(c)
// appends to a copy or a moved temporary and leaves named operands unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The fields of a file, each as its bytes, to be damaged one at a time.
struct FixedDataFields {
  Bytes signature = {'K', 'F', 'D', '1'};
  Bytes title = counted("A TALE");
  Bytes author = counted("A. N. AUTHOR");
  Bytes year = counted("1900");
  // The count is a field of its own, not derived from the two lists below, so a test that changes
  // one must change the others to keep the file well-formed. Here 3 goes with three first
  // checkpoints and three titles.
  Bytes chapterCount = {3};
  Bytes chapterNumberBase = {1};
  // The chapters cover checkpoints 1 to 4, 5 to 11 and 12 to 17; each one ends just before the
  // next one starts.
  Bytes firstCheckpoints = {1, 5, 12};
  Bytes chapterTitles = counted("Opening") + counted("") + counted("Closing");
  Bytes characters = codePage437With(0x80, U'\u0161');
  Bytes aliasCount = {1};
  // An alias takes five bytes: the character in four, low byte first (0x18, 0x20, 0, 0 is 0x2018),
  // then the code that stands for it.
  Bytes aliases = {0x18, 0x20, 0, 0, '\''};  // U+2018 as the apostrophe

  // Writes one length byte and then the text without a terminator: "A TALE" becomes 6 and six
  // letters, and an empty text is a single 0. The count is cut to eight bits, so a text must not
  // exceed 255 bytes.
  static Bytes counted(std::string_view text) {
    Bytes bytes(text.size() + 1);
    bytes.front() = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + 1);
    return bytes;
  }
  // Writes the whole table, four bytes a code with the low byte first, replacing the character of
  // one code. U+0161 goes out as 61 01 00 00.
  static Bytes codePage437With(std::uint8_t code, char32_t character) {
    Bytes bytes;
    for (std::size_t c = 0; c < CODE_COUNT; ++c) {
      const char32_t shown = c == code ? character : CODE_PAGE_437[c];
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(shown >> shift));
    }
    return bytes;
  }
  Bytes file() const {
    Bytes out;
    // The order of this list is the layout of the file. Nothing separates the fields, so a wrong
    // count or length shifts where everything after it is read.
    for (const Bytes* field : {&signature, &title, &author, &year, &chapterCount, &chapterNumberBase, &firstCheckpoints,
                               &chapterTitles, &characters, &aliasCount, &aliases}) {
      out.insert(out.end(), field->begin(), field->end());
    }
    return out;
  }
};

std::string text(const FixedText<TITLE_LINE_CELLS>& line) { return std::string(line.text()); }

// A book of three files and the fixed data given, loaded as start-up does.
std::unique_ptr<test::LoadRun> loadedWith(const std::function<void(const test::BookDirectory&)>& fixedData) {
  // The directory is current only while this object lives. The load finishes before the return
  // destroys it, so the run handed back needs no files.
  test::BookDirectory directory;
  directory.write(test::HandMadeBook{});
  // Called after the book is written and while the directory is current, so the callback may also
  // use plain relative names.
  fixedData(directory);
  return test::loadFromCurrentDirectory();
}

TEST(FixedDataFile, EveryFieldReadsIntoTheRecord) {
  BookFixedData data;
  ASSERT_EQ(parseFixedData(FixedDataFields{}.file(), data), FixedDataFault::none);
  EXPECT_EQ(text(data.title), "A TALE");
  EXPECT_EQ(text(data.author), "A. N. AUTHOR");
  EXPECT_EQ(text(data.year), "1900");
  const ChapterTable& chapters = data.chapters;
  EXPECT_EQ(chapters.chapterCount, 3);
  EXPECT_EQ(chapters.titleOf(1), "Opening");
  EXPECT_EQ(chapters.titleOf(2), "");
  EXPECT_EQ(chapters.untitledNumberOf(2), 2);
  // The closing entry, the end of the book, is implied.
  EXPECT_EQ(chapters.firstCheckpointOf(4), SECTION_COUNT);
  // Tests both ends of each chapter, where an off-by-one would show; checkpoint 0 lies before the
  // first chapter and gives 0. The first element spells out std::pair so that the type of the list
  // can be deduced.
  for (const auto& [checkpoint, chapter] : {std::pair{0, 0}, {1, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 3}, {17, 3}}) {
    EXPECT_EQ(chapters.chapterOfCheckpoint(checkpoint), chapter) << checkpoint;
  }
  EXPECT_EQ(data.characters.characterOfCode[0x80], U'\u0161');
  EXPECT_EQ(data.characters.codeOf(U'\u0161'), 0x80);
  // This character is not what any code shows; it is found through the alias.
  EXPECT_EQ(data.characters.codeOf(U'\u2018'), '\'');
  // The compiler's writer gives the same bytes back.
  EXPECT_EQ(compiler::encodeFixedData(data), FixedDataFields{}.file());
}

TEST(FixedDataFile, TheBuiltInDataGoesThroughTheFileUnchanged) {
  BookFixedData read;
  ASSERT_EQ(parseFixedData(compiler::encodeFixedData(builtInFixedData()), read), FixedDataFault::none);
  EXPECT_TRUE(read == builtInFixedData());
}

// One way to spoil an intact set of fields: `what` labels a failed check, `damage` edits the
// fields in place, and `fault` is the result the parser must give.
struct Damage {
  const char* what;
  std::function<void(FixedDataFields&)> damage;
  FixedDataFault fault;
};

// Each field at the first value out of its range, and the file's length.
const std::vector<Damage>& damages() {
  static const std::vector<Damage> cases = {
      {"signature", [](FixedDataFields& f) { f.signature[3] = '2'; }, FixedDataFault::wrongSignature},
      {"title of 39", [](FixedDataFields& f) { f.title = FixedDataFields::counted(std::string(39, 'T')); },
       FixedDataFault::titleLineTooLong},
      {"author of 39", [](FixedDataFields& f) { f.author = FixedDataFields::counted(std::string(39, 'A')); },
       FixedDataFault::titleLineTooLong},
      {"year of 39", [](FixedDataFields& f) { f.year = FixedDataFields::counted(std::string(39, '1')); },
       FixedDataFault::titleLineTooLong},
      {"no chapter",
       [](FixedDataFields& f) {
         // Both lists are emptied along with the count, so the file still agrees with itself and
         // the zero is its only fault.
         f.chapterCount = {0};
         f.firstCheckpoints = {};
         f.chapterTitles = {};
       },
       FixedDataFault::badChapterCount},
      {"18 chapters", [](FixedDataFields& f) { f.chapterCount = {18}; }, FixedDataFault::badChapterCount},
      {"number base 2", [](FixedDataFields& f) { f.chapterNumberBase = {2}; }, FixedDataFault::badChapterNumberBase},
      {"first chapter at 2",
       [](FixedDataFields& f) {
         f.firstCheckpoints = {2, 5, 12};
       },
       FixedDataFault::badFirstCheckpoints},
      {"first chapter at the help page",
       [](FixedDataFields& f) {
         f.firstCheckpoints = {0, 5, 12};
       },
       FixedDataFault::badFirstCheckpoints},
      {"two chapters at one section",
       [](FixedDataFields& f) {
         f.firstCheckpoints = {1, 5, 5};
       },
       FixedDataFault::badFirstCheckpoints},
      {"chapters out of order",
       [](FixedDataFields& f) {
         // All three values are in range and distinct, so only their order can be refused.
         f.firstCheckpoints = {1, 12, 5};
       },
       FixedDataFault::badFirstCheckpoints},
      {"a chapter at the end of the book",
       [](FixedDataFields& f) {
         f.firstCheckpoints = {1, 5, 18};
       },
       FixedDataFault::badFirstCheckpoints},
      {"chapter title of 51",
       [](FixedDataFields& f) {
         // All 51 characters are present and a third title follows, so the length is refused for
         // itself and not because the data runs out.
         f.chapterTitles = FixedDataFields::counted("Opening") + FixedDataFields::counted(std::string(51, 'c')) +
                           FixedDataFields::counted("");
       },
       FixedDataFault::chapterTitleTooLong},
      {"a surrogate", [](FixedDataFields& f) { f.characters = FixedDataFields::codePage437With(0x41, 0xD800); },
       FixedDataFault::badCharacter},
      {"beyond Unicode", [](FixedDataFields& f) { f.characters = FixedDataFields::codePage437With(0xFF, 0x110000); },
       FixedDataFault::badCharacter},
      {"17 aliases", [](FixedDataFields& f) { f.aliasCount = {17}; }, FixedDataFault::badAliasCount},
      {"an alias beyond Unicode",
       [](FixedDataFields& f) {
         // Low byte first this is 0x110000, one past the last Unicode code point, 0x10FFFF.
         f.aliases = {0, 0, 0x11, 0, '\''};
       },
       FixedDataFault::badCharacter},
      {"two aliases, one there", [](FixedDataFields& f) { f.aliasCount = {2}; }, FixedDataFault::endsEarly},
      {"a byte after the last alias", [](FixedDataFields& f) { f.aliases.push_back(0); }, FixedDataFault::runsOn},
      {"oversized", [](FixedDataFields& f) { f.aliases.insert(f.aliases.end(), FIXED_DATA_MAX_BYTES, 0); },
       FixedDataFault::runsOn},
      {"empty", [](FixedDataFields& f) { f = {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}; },
       FixedDataFault::endsEarly},
  };
  return cases;
}

TEST(FixedDataFile, AFieldOutOfRangeRefusesTheFileAndEndsTheProgramWithItsMessage) {
  for (const Damage& c : damages()) {
    // Fresh fields for each case, so that no damage carries over into the next.
    FixedDataFields fields;
    c.damage(fields);
    const Bytes file = fields.file();
    // Starts from known contents rather than an empty record, so that a parser storing fields
    // before it has checked them all would be caught below.
    BookFixedData data = builtInFixedData();
    EXPECT_EQ(parseFixedData(file, data), c.fault) << c.what;
    EXPECT_TRUE(data == builtInFixedData()) << c.what << ": a refused file leaves the record as it was";
    // The same bytes go through the whole load, which must turn any of these faults into the one
    // exit code and message.
    const auto run = loadedWith([&](const test::BookDirectory& d) { d.write(FIXED_DATA_FILE_NAME, file); });
    EXPECT_EQ(run->endedWith, EXIT_BOOK_UNREADABLE) << c.what;
    EXPECT_EQ(run->screenRow(0), "Error reading KORVEN.FCO - strike any key . . .") << c.what;
  }
}

TEST(FixedDataFile, EveryTruncationIsRefused) {
  const Bytes whole = FixedDataFields{}.file();
  // Stops short of the full length, which parses. Cuts that fall exactly between two fields are
  // included, and since every field before the cut is valid, endsEarly is the only fault to
  // report.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    BookFixedData data;
    EXPECT_EQ(parseFixedData(std::span(whole).first(length), data), FixedDataFault::endsEarly) << length;
  }
  // One truncation is enough for the full load: without its last byte the file lacks the code of
  // its only alias.
  const auto run = loadedWith(
      [&](const test::BookDirectory& d) { d.write(FIXED_DATA_FILE_NAME, Bytes(whole.begin(), whole.end() - 1)); });
  EXPECT_EQ(run->screenRow(0), "Error reading KORVEN.FCO - strike any key . . .");
}

// The largest file the layout allows loads; so the limit of the read is no
// smaller than the largest book's.
TEST(FixedDataFile, TheLargestFileLoads) {
  FixedDataFields fields;
  fields.title = fields.author = fields.year = FixedDataFields::counted(std::string(TITLE_LINE_CELLS, 'x'));
  fields.chapterCount = {MAX_CHAPTERS};
  // The default entries must go first, because the loop appends.
  fields.firstCheckpoints.clear();
  fields.chapterTitles.clear();
  // Chapters start at checkpoints 1, 2, 3 and so on, the tightest sequence that begins at 1 and
  // keeps rising. Each title has the full length allowed.
  for (int chapter = 1; chapter <= MAX_CHAPTERS; ++chapter) {
    fields.firstCheckpoints.push_back(static_cast<std::uint8_t>(chapter));
    fields.chapterTitles = fields.chapterTitles + FixedDataFields::counted(std::string(CHAPTER_NAME_CELLS, 'c'));
  }
  fields.aliasCount = {MAX_CHARACTER_ALIASES};
  fields.aliases.clear();
  for (std::size_t alias = 0; alias < MAX_CHARACTER_ALIASES; ++alias)
    fields.aliases = fields.aliases + Bytes{1, 0, 0, 0, 'x'};
  // Ties the constant to the layout: if a field or a limit changes and the constant does not, the
  // test stops here, before the load.
  ASSERT_EQ(fields.file().size(), FIXED_DATA_MAX_BYTES);
  const auto run = loadedWith([&](const test::BookDirectory& d) { d.write(FIXED_DATA_FILE_NAME, fields.file()); });
  // On failure the top screen row is printed, since that is where the load leaves its message.
  ASSERT_FALSE(run->endedWith.has_value()) << run->screenRow(0);
  EXPECT_EQ(run->book.fixedData.chapters.chapterCount, MAX_CHAPTERS);
}

TEST(FixedDataFile, WithoutTheFileTheBuiltInDataAndAFolderCannotBeOpened) {
  const auto without = loadedWith([](const test::BookDirectory&) {});
  ASSERT_FALSE(without->endedWith.has_value());
  EXPECT_TRUE(without->book.fixedData == builtInFixedData());
  // The machine gets its characters even when no file supplies them.
  EXPECT_EQ(without->machine.video.fontCharacters, builtInFixedData().characters);

  // A folder takes the file's name, so the name exists but cannot be opened as a file. That must
  // not pass for a missing file: the exit code is the one for damaged data, with a different
  // message.
  const auto folder =
      loadedWith([](const test::BookDirectory&) { std::filesystem::create_directory(FIXED_DATA_FILE_NAME); });
  EXPECT_EQ(folder->endedWith, EXIT_BOOK_UNREADABLE);
  EXPECT_EQ(folder->screenRow(0), "Cannot open KORVEN.FCO - strike any key . . .");
}

// What the file says the codes show goes with the font to the machine, for
// the hosts to show and type.
TEST(FixedDataFile, TheFontIsLoadedWithTheFilesCharacters) {
  const auto run =
      loadedWith([](const test::BookDirectory& d) { d.write(FIXED_DATA_FILE_NAME, FixedDataFields{}.file()); });
  ASSERT_FALSE(run->endedWith.has_value()) << run->screenRow(0);
  EXPECT_EQ(text(run->book.fixedData.title), "A TALE");
  EXPECT_EQ(run->machine.video.fontCharacters.characterOfCode[0x80], U'\u0161');
  // The line above checks a single code; this compares the full set, aliases included.
  EXPECT_EQ(run->machine.video.fontCharacters, run->book.fixedData.characters);
}

}  // namespace
}  // namespace korven::book
