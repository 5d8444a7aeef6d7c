// The word pointer on a laid-out page: where it starts, how the arrow keys
// move it, what Enter reports, and the highlight it leaves or takes off.
#include <gtest/gtest.h>

#include <deque>

#include "FormatterHarness.h"
#include "commands/WordPointer.h"
#include "common/Hex.h"

namespace korven::format::testing {
namespace {

using namespace commands;

// Each key pairs a PC scan code with its character; the arrows and Page Down carry 0 because they
// have none.
constexpr Key ESCAPE{0x01, 0x1B};
constexpr Key ENTER{0x1C, 0x0D};
constexpr Key UP{0x48, 0};
constexpr Key LEFT{0x4B, 0};
constexpr Key RIGHT{0x4D, 0};
constexpr Key DOWN{0x50, 0};
constexpr Key PAGE_DOWN{0x51, 0};
// A key the pointer has no use for: it earns a beep and the choice goes on.
constexpr Key LETTER_X{0x2D, 'x'};

// Feeds the pointer from a queue and counts its beeps. Reading a key removes it, so each object
// plays its script once.
class ScriptedKeys final : public PointerInput {
 public:
  ScriptedKeys(std::initializer_list<Key> keys) : keys_(keys) {}
  ScriptedKeys(std::vector<Key>::const_iterator first, std::vector<Key>::const_iterator last) : keys_(first, last) {}
  std::optional<Key> readKey() override {
    // A used-up script answers Escape from then on, so a pointer that keeps asking is cancelled
    // instead of hanging the test. Scripts without ENTER rely on this.
    if (keys_.empty()) return ESCAPE;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void beep() override { ++beeps; }
  int beeps = 0;

 private:
  std::deque<Key> keys_;
};

// A page laid out at margins 0, left on the screen for the pointer.
class LaidOutPage {
 public:
  // Only the first shot of the run is kept. It is taken before the pointer moves, so page() goes
  // on showing the layout without highlights.
  explicit LaidOutPage(const std::string& source) : harness_({{1, source}}, 0, 0) {
    page_ = harness_.run(1, {}).front();
  }
  Formatter& formatter() { return *harness_.formatter; }
  WordPointer& pointer() { return pointer_; }
  ui::TextPage screen() { return ui::TextPage{harness_.textMemory}; }
  commands::PointerPage view() { return pointerPageOf(formatter().state(), screen()); }
  void removeHighlight() { pointer_.removeHighlight(screen()); }
  const PageShot& page() const { return page_; }
  // Reads the live row, so highlights show here, unlike in the shot that page() returns.
  std::uint8_t attribute(int row, int column) {
    return cellAttribute(formatter().drawingRow(row)[static_cast<std::size_t>(column)]);
  }
  // Every cell's attribute, a row of hex digits for each row.
  std::vector<std::string> attributes() {
    std::vector<std::string> rows;
    for (int row = 0; row < PAGE_ROWS; ++row) {
      std::string hex;
      for (const ScreenCell cell : formatter().drawingRow(row)) appendHexByte(hex, cellAttribute(cell));
      rows.push_back(hex);
    }
    return rows;
  }
  // The columns of `row` whose attribute is `attribute`, as "first-end".
  std::string run(int row, std::uint8_t attribute) {
    // -1 means no match yet. The end is one past the last match, so a highlight on columns 8 to 12
    // reads "8-13".
    int first = -1;
    int end = -1;
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      if (this->attribute(row, column) != attribute) continue;
      if (first < 0) first = column;
      end = column + 1;
    }
    return first < 0 ? "none" : std::to_string(first) + "-" + std::to_string(end);
  }

 private:
  Harness harness_;
  PageShot page_;
  // One pointer lasts as long as the page, so the state and highlights of one choice are still
  // there for the next. The final-word tests need this.
  WordPointer pointer_;
};

// Runs one choice to its end on the page's own pointer. A chosen word stays highlighted
// afterwards, so a test that points again takes the highlight off first unless it wants both.
PointerResult point(LaidOutPage& page, ScriptedKeys& keys, PointerTarget target, WordReference& chosen,
                    bool blanksOnly = false, std::uint8_t attribute = POINTER_BOOKMARK, bool pageTurn = false) {
  return page.pointer().pointWord(page.view(), keys, WordChoice{target, attribute, blanksOnly, pageTurn}, chosen);
}

TEST(WordPointer, StartsOnTheFirstWordOfTheFirstRowThatHasOne) {
  // Each bar ends a row, which leaves rows 0 and 1 empty, and each tab is four columns wide, so
  // "Words" covers columns 8 to 12.
  LaidOutPage page("||\t\tWords here.");
  ASSERT_EQ(page.page().text[0], "");
  ASSERT_EQ(page.page().text[1], "");
  ASSERT_EQ(page.page().text[2], "        Words here.");
  ScriptedKeys keys{ENTER};
  WordReference chosen;
  EXPECT_EQ(point(page, keys, PointerTarget::firstWord, chosen), PointerResult::chosen);
  EXPECT_EQ(page.run(2, POINTER_BOOKMARK), "8-13");
  const LineStart& row = page.page().lineStarts[2];
  // The reference holds the position of the row's start, not of the word; the column alone tells
  // which word of the row was chosen.
  EXPECT_EQ(chosen, (WordReference{row.position, row.remaining, row.flags, storedNoteMode(NoteMode::marker), 0, 0, 8}));
}

TEST(WordPointer, LeftAndRightWrapAroundThePage) {
  LaidOutPage page(compiler::fillerText(600, 4));
  ScriptedKeys keys{LEFT, ENTER};
  WordReference chosen;
  point(page, keys, PointerTarget::firstWord, chosen);
  const std::string& last = page.page().text[24];
  // The last word starts one cell after the last blank. In a row without blanks the search gives
  // npos, which becomes -1 and then column 0, still the right start.
  const int lastWord = static_cast<int>(last.find_last_of(' ')) + 1;
  EXPECT_EQ(page.pointer().state().pointerRow, 24);
  EXPECT_EQ(chosen.column, lastWord);
  EXPECT_EQ(chosen.position, page.page().lineStarts[24].position);

  page.removeHighlight();
  // A new first-word choice starts at the top again, so LEFT wraps to row 24 and RIGHT wraps back.
  // Row 24 must then have lost the highlight it had in passing.
  ScriptedKeys back{LEFT, RIGHT, ENTER};
  point(page, back, PointerTarget::firstWord, chosen);
  EXPECT_EQ(page.pointer().state().pointerRow, 0);
  EXPECT_EQ(chosen.column, 0);
  EXPECT_EQ(page.run(24, POINTER_BOOKMARK), "none");
}

TEST(WordPointer, UpAndDownAimAtTheSameColumn) {
  LaidOutPage page("Alpha beta gamma delta epsilon|Zed|\\t\\t\\t\\t\\t\\t\\t\\tfar right|Tail.");
  ASSERT_EQ(page.page().text[2], std::string(32, ' ') + "far right");
  struct Move {
    std::vector<Key> keys;
    int row;
    // Empty where only the row and the column aimed at are checked.
    std::string highlighted;
  };
  const std::vector<Move> moves = {
      {{RIGHT, RIGHT, RIGHT, RIGHT, ENTER}, 0, "23-30"},              // epsilon
      {{RIGHT, RIGHT, RIGHT, RIGHT, DOWN, ENTER}, 1, "0-3"},          // only words to the left: the nearest
      {{RIGHT, RIGHT, RIGHT, RIGHT, DOWN, DOWN, ENTER}, 2, "32-35"},  // blank there: the first to the right
      {{RIGHT, RIGHT, RIGHT, RIGHT, UP, ENTER}, 24, ""},              // wraps to the last row with a word
  };
  for (const Move& move : moves) {
    // Each script gets its own page, so no highlight or pointer state of the script before can
    // reach it.
    LaidOutPage fresh("Alpha beta gamma delta epsilon|Zed|\\t\\t\\t\\t\\t\\t\\t\\tfar right|Tail.");
    ScriptedKeys keys(move.keys.begin(), move.keys.end());
    WordReference chosen;
    ASSERT_EQ(point(fresh, keys, PointerTarget::firstWord, chosen), PointerResult::chosen);
    EXPECT_EQ(fresh.pointer().state().pointerRow, move.row);
    // The column aimed at stays 23, the start of "epsilon", even when the highlighted word starts
    // at 0 or 32. Up and down moves do not replace it with the start of the word they find.
    EXPECT_EQ(fresh.pointer().state().pointerColumn, 23);
    if (!move.highlighted.empty()) {
      EXPECT_EQ(fresh.run(move.row, POINTER_BOOKMARK), move.highlighted);
    }
  }
}

TEST(WordPointer, BlanksOnlyTakesPunctuationAndHyphensIntoTheWord) {
  struct Case {
    bool blanksOnly;
    std::string first;
    std::string second;
  };
  // The comma stands in column 4 and the hyphen in column 10. Without blanksOnly both end a word,
  // giving 0-4 and 6-10; with it only the blank in column 5 and the one in column 16 do.
  for (const Case& c : {Case{false, "0-4", "6-10"}, Case{true, "0-5", "6-16"}}) {
    LaidOutPage page("Word, well-known words.");
    ScriptedKeys keys{ENTER};
    WordReference chosen;
    point(page, keys, PointerTarget::firstWord, chosen, c.blanksOnly);
    EXPECT_EQ(page.run(0, POINTER_BOOKMARK), c.first) << c.blanksOnly;
    // run() spans from the first match to the last, so a highlight left on the first word would
    // make the second answer start at 0.
    page.removeHighlight();
    ScriptedKeys next{RIGHT, ENTER};
    point(page, next, PointerTarget::firstWord, chosen, c.blanksOnly);
    EXPECT_EQ(page.run(0, POINTER_BOOKMARK), c.second) << c.blanksOnly;
  }
}

// A first word reports its start and a final word the column past its end, so the two columns
// bound the text to copy as a half-open range.
TEST(WordPointer, TheFinalCopyWordReportsTheColumnAfterItsLastCell) {
  LaidOutPage page("First words here, and more words after them.");
  WordReference first;
  ScriptedKeys chooseFirst{RIGHT, ENTER};
  point(page, chooseFirst, PointerTarget::firstWord, first, true, POINTER_FIRST_COPY_WORD);
  EXPECT_EQ(first.column, 6);
  EXPECT_EQ(page.run(0, POINTER_FIRST_COPY_WORD), "6-11");

  WordReference final;
  // The final choice starts on the word chosen first: from "words" at 6, the first RIGHT reaches
  // "here," at 12 and the second "and" at 18.
  ScriptedKeys chooseFinal{RIGHT, RIGHT, ENTER};
  EXPECT_EQ(point(page, chooseFinal, PointerTarget::finalWord, final, true, POINTER_FINAL_COPY_WORD),
            PointerResult::chosen);
  EXPECT_EQ(final.column, 21);  // "here," then "and", which ends before column 21
  // Moving on to the final word must leave the first word's highlight standing, though the pointer
  // set out from that very word.
  EXPECT_EQ(page.run(0, POINTER_FIRST_COPY_WORD), "6-11");
}

TEST(WordPointer, EscapeOnTheFinalWordTakesOffBothHighlights) {
  LaidOutPage page("First words here, and more words after them.");
  const std::string before = page.page().attrs[0];
  WordReference chosen;
  ScriptedKeys chooseFirst{RIGHT, ENTER};
  point(page, chooseFirst, PointerTarget::firstWord, chosen, true, POINTER_FIRST_COPY_WORD);
  // RIGHT moves off the first word, so two words are highlighted when Escape comes.
  ScriptedKeys cancel{RIGHT, ESCAPE};
  EXPECT_EQ(point(page, cancel, PointerTarget::finalWord, chosen, true, POINTER_FINAL_COPY_WORD),
            PointerResult::cancelled);
  EXPECT_EQ(page.run(0, POINTER_FIRST_COPY_WORD), "none");
  EXPECT_EQ(page.run(0, POINTER_FINAL_COPY_WORD), "none");
  // The sentence is 44 cells long, so its blanks are checked along with its words.
  for (int column = 0; column < 44; ++column) EXPECT_EQ(page.attribute(0, column), ATTR_TEXT) << column;
}

TEST(WordPointer, PageDownEndsTheFinalChoiceOnlyWhenAllowed) {
  LaidOutPage page("First words here, and more words after them.");
  WordReference chosen;
  ScriptedKeys chooseFirst{ENTER};
  point(page, chooseFirst, PointerTarget::firstWord, chosen, true, POINTER_FIRST_COPY_WORD);
  // With page turning off, Page Down is refused like the letter: two beeps, and the choice still
  // runs when ENTER comes.
  ScriptedKeys refused{PAGE_DOWN, LETTER_X, ENTER};
  EXPECT_EQ(point(page, refused, PointerTarget::finalWord, chosen, true, POINTER_FINAL_COPY_WORD, false),
            PointerResult::chosen);
  EXPECT_EQ(refused.beeps, 2);
  page.removeHighlight();
  // If Page Down were refused here, the used-up script would answer Escape and the result would be
  // cancelled.
  ScriptedKeys turn{PAGE_DOWN};
  EXPECT_EQ(point(page, turn, PointerTarget::finalWord, chosen, true, POINTER_FINAL_COPY_WORD, true),
            PointerResult::nextPage);
}

TEST(WordPointer, ARuledRunIsHighlightedWholeAndRestoredAsARule) {
  LaidOutPage page("|\n@rule\nText.");
  ASSERT_EQ(page.page().text[1], std::string(80, '\xC4'));
  WordReference chosen;
  ScriptedKeys keys{ENTER};
  // blanksOnly has to be true: without it a rule does not count as a word.
  point(page, keys, PointerTarget::firstWord, chosen, true, POINTER_FIRST_COPY_WORD);
  EXPECT_EQ(page.pointer().state().pointerRow, 1);
  EXPECT_EQ(page.run(1, POINTER_FIRST_COPY_WORD), "0-80");
  page.removeHighlight();
  // A rule is drawn in the italics attribute, so putting back plain text colours would fail here.
  EXPECT_EQ(page.run(1, ATTR_ITALICS), "0-80");
}

// The highlight shows at most 30 cells of a run, but the word is the whole
// run: chosen, stepped over and bookmarked as one.
TEST(WordPointer, ARunLongerThanTheHighlightIsStillOneWord) {
  struct Case {
    bool blanksOnly;
    std::string word;
  };
  // The words are 34 and 33 cells long, both over the 30 that are highlighted. From column 7 the
  // highlight ends at 37, while the words end at 41 and 40.
  for (const Case& c :
       {Case{false, "Supercalifragilisticexpialidocious"}, Case{true, "one,two;three,four;five,six;seven"}}) {
    LaidOutPage page("Before " + c.word + " after.");
    constexpr int WORD_START = 7;
    const int wordEnd = WORD_START + static_cast<int>(c.word.size());
    const int afterStart = wordEnd + 1;
    WordReference first;
    ScriptedKeys chooseFirst{RIGHT, ENTER};
    point(page, chooseFirst, PointerTarget::firstWord, first, c.blanksOnly, POINTER_FIRST_COPY_WORD);
    EXPECT_EQ(first.column, WORD_START) << c.word;
    EXPECT_EQ(page.run(0, POINTER_FIRST_COPY_WORD), "7-37") << c.word;
    WordReference final;
    ScriptedKeys chooseFinal{ENTER};
    point(page, chooseFinal, PointerTarget::finalWord, final, c.blanksOnly, POINTER_FINAL_COPY_WORD);
    EXPECT_EQ(final.column, wordEnd) << c.word;
    page.removeHighlight();
    // The first copy word has a highlight of its own, which removeHighlight() alone does not
    // answer for; the moves below need a page without either.
    page.pointer().removeFirstCopyWordHighlight(page.screen());

    struct Move {
      std::vector<Key> keys;
      int column;
    };
    // Steps must go by the whole run. Measured from the highlight's end, the second RIGHT would
    // land on the rest of the long word at 37 instead of on "after".
    for (const Move& move : {Move{{RIGHT, RIGHT, ENTER}, afterStart}, Move{{RIGHT, RIGHT, LEFT, ENTER}, WORD_START}}) {
      ScriptedKeys keys(move.keys.begin(), move.keys.end());
      WordReference chosen;
      point(page, keys, PointerTarget::firstWord, chosen, c.blanksOnly);
      EXPECT_EQ(chosen.column, move.column) << c.word << " " << move.keys.size();
      page.removeHighlight();
    }
  }
}

// Every word the pointer passes over gets back the colours it had: plain
// and italic words, a run that opens with two dashes, a long run, a rule.
TEST(WordPointer, LeavingAWordPutsBackExactlyTheColoursItHad) {
  const std::string source =
      "Plain _italic words_ \u2014\u2014and \u2014\u2014 " + std::string(40, 'x') + " end.\n@rule\nTail.";
  for (const bool blanksOnly : {false, true}) {
    LaidOutPage page(source);
    const std::vector<std::string> before = page.attributes();
    // Twelve steps outnumber the nine runs between blanks, the rule included, so the walk passes
    // them all. The script then runs out, and the Escape takes off the last highlight.
    const std::vector<Key> walk(12, RIGHT);
    ScriptedKeys keys(walk.begin(), walk.end());
    WordReference chosen;
    EXPECT_EQ(point(page, keys, PointerTarget::firstWord, chosen, blanksOnly), PointerResult::cancelled);
    const std::vector<std::string> after = page.attributes();
    for (int row = 0; row < PAGE_ROWS; ++row)
      EXPECT_EQ(after[static_cast<std::size_t>(row)], before[static_cast<std::size_t>(row)])
          << "row " << row << (blanksOnly ? ", blanks only" : "");
  }
}

TEST(WordPointer, APageWithoutAWordBeepsAndCancels) {
  std::string source;
  // A short text would not do: on the four-line page above, UP still finds a word on row 24. Rules
  // are no words here because blanksOnly is false.
  for (int k = 0; k < 14; ++k) source += "@rule\n|\n";
  LaidOutPage page(source);
  ScriptedKeys keys{ENTER};
  WordReference chosen;
  EXPECT_EQ(point(page, keys, PointerTarget::firstWord, chosen), PointerResult::cancelled);
  EXPECT_EQ(keys.beeps, 1);
}

TEST(WordPointer, FindWordAtSearchesRightThenLeft) {
  LaidOutPage page("Alpha beta gamma||");
  struct Case {
    int column;
    int start;
    int end;
  };
  // Column 3 lies inside "Alpha" and gives the whole word. Column 5 is blank, so the search goes
  // right to "beta". Columns 16 and 40 have nothing to their right and fall back to "gamma".
  for (const Case& c :
       {Case{0, 0, 5}, Case{3, 0, 5}, Case{5, 6, 10}, Case{8, 6, 10}, Case{16, 11, 16}, Case{40, 11, 16}}) {
    int start = -1;
    int end = -1;
    ASSERT_TRUE(findWordAt(page.view(), false, 0, c.column, start, end)) << c.column;
    EXPECT_EQ(start, c.start) << c.column;
    EXPECT_EQ(end, c.end) << c.column;
  }
  int start = 0;
  int end = 0;
  // Row 1 is empty, and the search does not go on to the words of row 0.
  EXPECT_FALSE(findWordAt(page.view(), false, 1, 10, start, end));
}

}  // namespace
}  // namespace korven::format::testing
