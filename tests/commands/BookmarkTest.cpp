// The bookmark menu, the list in its two forms and going to a bookmark,
// through the headless contract.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TempDirectory.h"
#include "settings/ConfigFile.h"
#include "support/Files.h"
#include "support/ReaderRun.h"

namespace korven::commands {
namespace {

using test::Bytes;
using test::operator+;
using test::readDump;
using test::repeated;
using test::runReader;
using test::runScript;
using test::Screen;

// One type byte and then the encoded body. Tests copy this record over the start of a saved file,
// which works only because the settings come first there and their record has the same length
// whatever the values.
Bytes settingsRecord(std::uint8_t left, std::uint8_t right, std::uint8_t noteMode) {
  settings::Settings values;
  values.leftMargin = left;
  values.rightMargin = right;
  values.noteMode = noteMode;
  const settings::SettingsBody body = settings::encodeSettings(values);
  Bytes record = {settings::RECORD_SETTINGS};
  for (const std::uint8_t byte : body) record.push_back(byte);
  return record;
}

// A bookmark at the very start of the book (the start of checkpoint 1).
Bytes bookmarkRecord(const std::string& label) {
  // Thirteen bytes come before the label and the last of them, index 12, is the label's length:
  // "one" gives a record of 16 bytes. The tests on damaged records and on file sizes count on this
  // layout.
  Bytes record = {
      settings::RECORD_BOOKMARK, 0, 0, 0, 0, 1, 0x80, 0, 1, 12, 12, 0, static_cast<std::uint8_t>(label.size())};
  for (const char c : label) record.push_back(static_cast<std::uint8_t>(c));
  return record;
}

// Numbering starts at 1, so in a list that has not scrolled "Mark k" stands on row k + 2.
Bytes numberedBookmarks(int count) {
  Bytes records;
  for (int k = 1; k <= count; ++k) records = records + bookmarkRecord("Mark " + std::to_string(k));
  return records;
}

// Columns 1 to 78 lie inside the box frame. Trailing blanks are cut, and a row of blanks alone
// gives an empty string.
std::string listEntry(const Screen& screen, int row) {
  const std::string entry = screen.text(row, 1, 78);
  const std::size_t last = entry.find_last_not_of(' ');
  return last == std::string::npos ? "" : entry.substr(0, last + 1);
}

// The selected entry is shown as a bar over the full inner width, so all 78 attributes must match,
// not just those under the label.
bool isMarked(const Screen& screen, int row) { return screen.attributes(row, 1, 78) == repeated("53", 78); }

// Where the text of `screen`'s row ends up after a jump: its characters,
// and attributes from `from` on (the marked word lies before that).
struct Row {
  std::string chars;
  std::string attrs;
};
Row rowOf(const Screen& screen, int row) { return {screen.row(row), screen.attrs[row]}; }

// Each test gets its own directory with a small compiled book, and separate reader runs share
// state only through the files there, above all KORVEN.CNF. The member is constructed before the
// constructor's body runs, so the directory exists when the book is written. Section 1 has a short
// plain note near its start; section 2 has a note of several lines inside italics, which the test
// of landing inside a note needs.
class BookmarkTest : public ::testing::Test {
 protected:
  BookmarkTest() {
    test::writeFixtureBook({
        {1, "Plain words before a note{a plain note} and after it. " + compiler::fillerText(400, 1)},
        {2, "_Italic words begin here{a long note of many words that runs over several lines of the page, " +
                compiler::fillerText(60, 7) + " and ends only now} and italic words go on after the note " +
                "for a good while yet, over a line or two of the page._ " + compiler::fillerText(400, 2)},
    });
  }
  testing::TempDirectory directory;
};

TEST_F(BookmarkTest, TheMenuOffersToAddAndWithBookmarksToModifyAndGo) {
  const Screen single = runReader("ENTER B").screen;
  EXPECT_EQ(single.text(1, 1, 22), "\xC9" + std::string(20, '\xCD') + "\xBB");
  EXPECT_EQ(single.text(2, 1, 20), "\xBA Add a new Bookmark");
  // The bottom corner of the frame right under the last line shows how many lines the box has; the
  // other tests count entries the same way.
  EXPECT_EQ(single.text(3, 1, 2), "\xC8\xCD");
  EXPECT_EQ(single.attributes(2, 3, 1), "60");
  EXPECT_EQ(single.attributes(2, 4, 17), repeated("53", 17));
  // With a single line in the menu, all four keys are refused, one beep each.
  EXPECT_EQ(runReader("ENTER B DOWN M G X").screen.beeps, 4);
  EXPECT_EQ(runReader("ENTER B ESC").screen, runReader("ENTER").screen);

  test::writeBytes("KORVEN.CNF", bookmarkRecord("one"));
  const Screen three = runReader("ENTER B").screen;
  EXPECT_EQ(three.text(3, 1, 18), "\xBA Modify Bookmarks");
  EXPECT_EQ(three.text(4, 1, 18), "\xBA Go to a Bookmark");
  EXPECT_EQ(three.text(5, 1, 2), "\xC8\xCD");
  EXPECT_EQ(three.attributes(3, 3, 1), "04");
  EXPECT_EQ(three.attributes(4, 3, 1), "04");
  // UP from the first line wraps to the last. The selected line has 60 on its hot letter and 53 on
  // the rest, an unselected one 04 and 06.
  const Screen up = runReader("ENTER B UP").screen;
  EXPECT_EQ(up.attributes(4, 3, 2), "6053");
  EXPECT_EQ(up.attributes(2, 3, 2), "0406");
  // Row 2 wraps up to row 4, the first DOWN wraps back to row 2 and the second reaches row 3.
  EXPECT_EQ(runReader("ENTER B UP DOWN DOWN").screen.attributes(3, 3, 2), "6053");
  EXPECT_EQ(runReader("ENTER B UP ENTER").screen.text(2, 2, 35), "Press ENTER to go to this bookmark:");
  EXPECT_EQ(runReader("ENTER B M").screen.text(2, 2, 7), "Press D");
}

TEST_F(BookmarkTest, ABookmarkIsMadeOnAWordAndSurvivesASave) {
  const Screen label = runReader("ENTER B A ENTER").screen;
  EXPECT_EQ(label.text(2, 0, 52), "\xBA Please type a few words to identify this bookmark:");
  EXPECT_EQ(label.attributes(3, 1, 78), repeated("53", 78));
  EXPECT_EQ(label.text(3, 79, 1), "\xBA");
  EXPECT_EQ(label.cursorRow, 3);
  EXPECT_EQ(label.cursorColumn, 1);

  const Screen page = runReader("ENTER").screen;
  EXPECT_EQ(runScript("ENTER B A ENTER \"first\" ENTER").screen, page);
  // The dump takes the list while it is open, since ESC closes it before the run ends.
  runScript("ENTER B A ENTER \"first\" ENTER S BSLASH DUMP:list.json ESC");
  const Screen list = readDump("list.json");
  EXPECT_EQ(list.text(2, 2, 35), "Press ENTER to go to this bookmark:");
  EXPECT_EQ(listEntry(list, 3), "first");
  EXPECT_TRUE(isMarked(list, 3));
  EXPECT_EQ(list.text(4, 0, 2), "\xC8\xCD");

  // A new start reads it back; with one bookmark the arrows beep.
  const Screen again = runReader("ENTER BSLASH UP DOWN HOME END").screen;
  EXPECT_EQ(listEntry(again, 3), "first");
  EXPECT_EQ(again.beeps, 4);

  // Going to it marks the page's first word, the word chosen.
  const Screen gone = runReader("ENTER PGDN BSLASH ENTER").screen;
  EXPECT_EQ(gone.chars, page.chars);
  // The left margin puts blanks before the first word, so its column is looked up, not assumed.
  const std::size_t word = page.row(0).find_first_not_of(' ');
  EXPECT_EQ(gone.attributes(0, static_cast<int>(word), 1), "60");
  // TAB undoes the jump: it brings back the page that was left, without the mark.
  EXPECT_EQ(runReader("ENTER PGDN BSLASH ENTER TAB").screen, runReader("ENTER PGDN").screen);
  EXPECT_EQ(runReader("ENTER G DOWN ENTER ENTER").screen, gone);

  // ESCAPE at the word or at the label adds nothing.
  runScript("ENTER B A ESC B A ENTER \"x\" ESC S");
  // A second bookmark would have pushed the bottom of the frame down to row 5.
  EXPECT_EQ(runReader("ENTER BSLASH").screen.text(4, 0, 2), "\xC8\xCD");
}

TEST_F(BookmarkTest, TwentyFiveBookmarksScrollInAWindowOfTwenty) {
  test::writeBytes("KORVEN.CNF", numberedBookmarks(25));
  const Screen list = runReader("ENTER BSLASH").screen;
  EXPECT_EQ(list.text(2, 2, 20), "Use arrow keys to se");
  EXPECT_EQ(listEntry(list, 3), "Mark 1");
  EXPECT_EQ(listEntry(list, 22), "Mark 20");
  EXPECT_EQ(list.text(23, 0, 2), "\xC8\xCD");
  EXPECT_TRUE(isMarked(list, 3));

  // Nineteen DOWNs take the bar from row 3 to row 22, the last of the window; the twentieth
  // scrolls the list by one, so "Mark 21" is selected and "Mark 2" is on top.
  std::string twentyDowns;
  for (int i = 0; i < 20; ++i) twentyDowns += " DOWN";
  const Screen scrolled = runReader("ENTER BSLASH" + twentyDowns).screen;
  EXPECT_EQ(listEntry(scrolled, 3), "Mark 2");
  EXPECT_EQ(listEntry(scrolled, 22), "Mark 21");
  EXPECT_TRUE(isMarked(scrolled, 22));
  EXPECT_FALSE(isMarked(scrolled, 21));

  // The last window of twenty starts at 25 - 20 + 1 = 6.
  const Screen end = runReader("ENTER BSLASH END").screen;
  EXPECT_EQ(listEntry(end, 3), "Mark 6");
  EXPECT_EQ(listEntry(end, 22), "Mark 25");
  EXPECT_TRUE(isMarked(end, 22));
  // Going up from the bottom moves the bar inside the window first; the list does not scroll yet.
  const Screen up = runReader("ENTER BSLASH END UP").screen;
  EXPECT_TRUE(isMarked(up, 21));
  const Screen home = runReader("ENTER BSLASH END HOME").screen;
  EXPECT_EQ(listEntry(home, 3), "Mark 1");
  EXPECT_EQ(listEntry(home, 22), "Mark 20");
  EXPECT_TRUE(isMarked(home, 3));
  EXPECT_FALSE(isMarked(home, 22));
  // Unlike the menu, the list does not wrap: UP on the first entry leaves it there.
  EXPECT_EQ(runReader("ENTER BSLASH UP").screen, list);
  EXPECT_EQ(runReader("ENTER BSLASH ESC").screen, runReader("ENTER").screen);
}

TEST_F(BookmarkTest, TheModifyFormDeletesAndEditsEntries) {
  test::writeBytes("KORVEN.CNF", numberedBookmarks(3));
  const Screen page = runReader("ENTER").screen;
  EXPECT_EQ(runReader("ENTER B M ENTER").screen, page);

  // Deleting the last entry moves the bar to the one before it. The box keeps the height it opened
  // with: row 5 is blanked and the frame still ends on row 6.
  const Screen last = runReader("ENTER B M END D").screen;
  EXPECT_EQ(listEntry(last, 4), "Mark 2");
  EXPECT_TRUE(isMarked(last, 4));
  EXPECT_EQ(last.attributes(5, 1, 78), repeated("05", 78));
  EXPECT_EQ(listEntry(last, 5), "");
  EXPECT_EQ(last.text(6, 0, 2), "\xC8\xCD");

  EXPECT_EQ(listEntry(runReader("ENTER B M DEL").screen, 3), "Mark 2");
  // Deleting the last bookmark left closes the form and shows the page again.
  const Screen all = runReader("ENTER B M D D D").screen;
  EXPECT_EQ(all, page);
  runReader("ENTER B M D D D S");
  // With no bookmarks left, the save writes the settings record alone, and the list then answers
  // its key with a beep.
  EXPECT_EQ(std::filesystem::file_size("KORVEN.CNF"), settings::SETTINGS_RECORD_BYTES);
  EXPECT_EQ(runReader("ENTER BSLASH").screen.beeps, 1);

  // The save above emptied the file of bookmarks, so the three are written again.
  test::writeBytes("KORVEN.CNF", numberedBookmarks(3));
  const Screen edit = runReader("ENTER B M DOWN E").screen;
  EXPECT_EQ(edit.text(2, 2, 14), "Edit the line;");
  EXPECT_EQ(edit.cursorRow, 4);
  // The cursor stands just after the label: column 1 plus the 6 characters of "Mark 2".
  EXPECT_EQ(edit.cursorColumn, 7);
  // BKSP takes away the "2" alone, so the typed text follows "Mark ".
  const Screen edited = runScript("ENTER B M DOWN E BKSP \"two, longer\" ENTER").screen;
  EXPECT_EQ(edited.text(2, 2, 7), "Press D");
  EXPECT_EQ(listEntry(edited, 4), "Mark two, longer");
  EXPECT_EQ(listEntry(edited, 5), "Mark 3");
  EXPECT_EQ(listEntry(runScript("ENTER B M E \"x\" ESC").screen, 3), "Mark 1");
  // The edited label is what the find box would have shown: it opens empty.
  const Screen find = runScript("ENTER F \"river\" ENTER B M E ESC ESC F").screen;
  EXPECT_EQ(find.text(2, 9, 10), std::string(10, ' '));
}

// Made at margins 12 and 12 with notes inline, visited at margins 0 with
// notes hidden: the bookmark brings its own back.
TEST_F(BookmarkTest, GoingToABookmarkRestoresItsMarginsAndNoteMode) {
  test::writeBytes("KORVEN.CNF", settingsRecord(12, 12, 2));
  const std::string chooseWord = "ENTER PGDN B A DOWN DOWN RIGHT";
  const Screen pointed = runReader(chooseWord).screen;
  const Screen reference = runReader("ENTER PGDN").screen;
  // The word pointed at is found by its attribute, 53, on row 2, where two DOWNs took the pointer.
  // The limit of 80 stops the scan if nothing is marked, and the assertion then fails.
  int wordStart = 0;
  while (wordStart < 80 && pointed.attributes(2, wordStart, 1) != "53") ++wordStart;
  ASSERT_LT(wordStart, 80);
  runScript(chooseWord + " ENTER \"here\" ENTER S");

  Bytes file = test::readBytes("KORVEN.CNF");
  const Bytes zeroMargins = settingsRecord(0, 0, 0);
  // Only the leading settings record is replaced; the bookmark saved behind it keeps the margins
  // and note mode it was made with.
  std::copy(zeroMargins.begin(), zeroMargins.end(), file.begin());
  test::writeBytes("KORVEN.CNF", file);
  const Screen before = runReader("ENTER").screen;
  EXPECT_EQ(before.text(0, 0, 5), "Plain");

  const Screen gone = runReader("ENTER BSLASH ENTER").screen;
  // The row of the chosen word becomes the top row, so row 2 of the old page is now row 0.
  EXPECT_EQ(gone.row(0), reference.row(2));
  EXPECT_EQ(gone.attributes(0, wordStart, 1), "60");
  // The characters agree but the attributes must not, because the word gone to is marked.
  EXPECT_NE(gone.attributes(0, 0, 80), reference.attrs[2]);
  // Row 22 is compared with row 24, the last of the 25 on the screen.
  for (int row = 1; row < 23; ++row) EXPECT_EQ(rowOf(gone, row).chars, rowOf(reference, row + 2).chars) << row;
  EXPECT_EQ(runReader("ENTER BSLASH ENTER TAB").screen, before);
}

// A row that begins inside a note is laid out from the line before it, so
// that the note closes back to the italics around it, also when the notes
// were hidden before and a plain note was the last laid out.
TEST_F(BookmarkTest, ABookmarkInsideANoteLandsOnItsRowWhateverTheNotesShowedBefore) {
  test::writeBytes("KORVEN.CNF", settingsRecord(12, 12, 2));
  const Screen reference = runReader("ENTER G RIGHT ENTER").screen;
  int noteRow = -1;
  // The note's row is searched for because it depends on how the text before it was laid out.
  for (int row = 0; row < 25 && noteRow < 0; ++row)
    if (reference.row(row).find("<Note:") != std::string::npos) noteRow = row;
  ASSERT_GE(noteRow, 0);
  const int row = noteRow + 2;  // inside the note, which runs on for some lines
  // A closing bracket here would mean that the note ends on this row, and the test would no longer
  // start inside it.
  ASSERT_EQ(reference.row(row).find('>'), std::string::npos);
  std::string downs;
  for (int i = 0; i < row; ++i) downs += " DOWN";
  runScript("ENTER G RIGHT ENTER B A" + downs + " ENTER \"in the note\" ENTER S");

  // The bookmark is the same in both passes; only the settings in force before the jump change,
  // from hidden notes to inline ones. The outcome must be the same.
  for (const std::uint8_t noteMode : {std::uint8_t{0}, std::uint8_t{2}}) {
    SCOPED_TRACE(static_cast<int>(noteMode));
    Bytes file = test::readBytes("KORVEN.CNF");
    const Bytes settings = settingsRecord(12, 12, noteMode);
    std::copy(settings.begin(), settings.end(), file.begin());
    test::writeBytes("KORVEN.CNF", file);
    const Screen gone = runReader("ENTER BSLASH ENTER").screen;
    for (int r = 0; r + row < 25; ++r) {
      EXPECT_EQ(gone.row(r), reference.row(r + row)) << r;
      // Row 0 holds the marked word, so its attributes differ from the reference and only its
      // characters are compared.
      if (r > 0) {
        EXPECT_EQ(gone.attrs[r], reference.attrs[r + row]) << r;
      }
    }
  }
}

// A damaged record costs its own bookmark alone: the reader says so once,
// at start-up, and a save keeps the rest.
TEST_F(BookmarkTest, ADamagedBookmarkIsDroppedAloneAndToldOnceAtStartUp) {
  // The false length reaches past the end of the file. A reader that simply stepped over 200 bytes
  // would lose "three" as well, which has to survive.
  Bytes damaged = bookmarkRecord("two");
  damaged[12] = 200;  // a label longer than any label can be
  test::writeBytes("KORVEN.CNF", bookmarkRecord("one") + damaged + bookmarkRecord("three"));
  const Screen told = runReader("").screen;
  EXPECT_EQ(told.text(2, 3, 63), "Some bookmarks could not be read from KORVEN.CNF; press any key");
  EXPECT_EQ(told.beeps, 1);

  // The first ENTER answers the message and the second does what ENTER does in the other tests.
  // The list is dumped on the way, and S saves before the menu is opened.
  const Screen menu = runReader("ENTER ENTER BSLASH DUMP:list.json ESC S B").screen;
  const Screen list = readDump("list.json");
  EXPECT_EQ(listEntry(list, 3), "one");
  EXPECT_EQ(listEntry(list, 4), "three");
  EXPECT_EQ(list.text(5, 0, 2), "\xC8\xCD");
  EXPECT_EQ(menu.text(2, 1, 20), "\xBA Add a new Bookmark");
  EXPECT_EQ(menu.beeps, 1);
  const Bytes saved = test::readBytes("KORVEN.CNF");
  ASSERT_GE(saved.size(), settings::SETTINGS_RECORD_BYTES);
  // What follows the settings record must be the two good records byte for byte, with nothing left
  // of the damaged one.
  EXPECT_EQ(Bytes(saved.begin() + settings::SETTINGS_RECORD_BYTES, saved.end()),
            bookmarkRecord("one") + bookmarkRecord("three"));
  // The save dropped the damaged record, so the next start has nothing to report.
  EXPECT_EQ(runReader("").screen.beeps, 0);
}

// The store has a fixed size: 95 bookmarks of the longest label leave room
// for one more of 45 characters, then for none.
TEST_F(BookmarkTest, ABookmarkThatWouldNotFitIsRefused) {
  Bytes records;
  // The remainder keeps the filling letter within a to z; the first label is all "a", which the
  // last check relies on.
  for (int k = 0; k < 95; ++k) records = records + bookmarkRecord(std::string(77, static_cast<char>('a' + k % 26)));
  test::writeBytes("KORVEN.CNF", records);
  // One character more than the 45 that still fit.
  const std::string tooLong(46, 'x');
  const Screen refused = runScript("ENTER B A ENTER \"" + tooLong + "\" ENTER").screen;
  EXPECT_EQ(refused.text(2, 1, 47), "\xBA No room for another bookmark; press any key \xBA");
  EXPECT_EQ(refused.beeps, 1);
  // ESC only answers the message here; the save after it must show the file still at 95 records of
  // 90 bytes.
  runScript("ENTER B A ENTER \"" + tooLong + "\" ENTER ESC S");
  EXPECT_EQ(std::filesystem::file_size("KORVEN.CNF"), settings::SETTINGS_RECORD_BYTES + 95 * (13 + 77));

  const std::string fits(45, 'y');
  runScript("ENTER B A ENTER \"" + fits + "\" ENTER S");
  // The last record adds 13 + 45 = 58 bytes to the 8,550 of the others.
  EXPECT_EQ(std::filesystem::file_size("KORVEN.CNF"), settings::SETTINGS_RECORD_BYTES + 95 * (13 + 77) + 13 + 45);
  // Full to the last byte: no word is even asked for.
  const Screen full = runReader("ENTER B A").screen;
  EXPECT_EQ(full.text(2, 3, 28), "No room for another bookmark");
  EXPECT_EQ(runReader("ENTER B A ESC").screen, runReader("ENTER").screen);
  // An edit that would make a label longer is refused too.
  const Screen edit = runScript("ENTER B M E \"z\" ENTER").screen;
  // The refused edit leaves the old label whole, without the "z".
  EXPECT_EQ(listEntry(edit, 3), std::string(77, 'a'));
  EXPECT_EQ(edit.beeps, 1);
}

}  // namespace
}  // namespace korven::commands
