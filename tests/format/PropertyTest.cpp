// Properties over a generated book, at several margins and in every note
// mode: paging forward and back again retraces the same pages, and the rows
// of consecutive pages, joined, are the book's text with nothing lost or
// repeated.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "FormatterHarness.h"

namespace korven::format::testing {
namespace {

constexpr const char* VOCABULARY[] = {"salt",  "table", "town",   "water", "candle", "street", "bread",     "market",
                                      "smoke", "soap",  "ballot", "house", "lamp",   "river",  "kitchen",   "a",
                                      "of",    "the",   "and",    "in",    "every",  "honest", "neighbour", "cold"};
constexpr const char* DASH = "\xE2\x80\x94";

// A book source and, for each note mode, the text the reader shows for it.
struct GeneratedBook {
  std::map<int, std::string> sections;
  std::array<std::vector<std::string>, 3> shown;  // words as displayed, per note mode
};

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  GeneratedBook generate() {
    GeneratedBook book;
    for (int section = 1; section < book::SECTION_COUNT; ++section) {
      std::string source;
      const int paragraphs = 6 + pick(6);
      for (int p = 0; p < paragraphs; ++p) {
        if (p > 0) source += "\n\n";
        const int kind = pick(8);
        if (kind == 0)
          heading(source, book);
        else if (kind == 1)
          verse(source, book);
        else
          paragraph(source, book);
      }
      book.sections[section] = source + "|";
    }
    return book;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  std::string word() { return VOCABULARY[pick(static_cast<int>(std::size(VOCABULARY)))]; }
  static std::string capitalised(std::string w) {
    w[0] = static_cast<char>(w[0] - 'a' + 'A');
    return w;
  }
  static void showAll(GeneratedBook& book, const std::string& w) {
    for (auto& words : book.shown) words.push_back(w);
  }

  void heading(std::string& source, GeneratedBook& book) {
    const std::string title = capitalised(word()) + " " + word();
    source += "@centre " + title + "\n";
    showAll(book, title.substr(0, title.find(' ')));
    showAll(book, title.substr(title.find(' ') + 1));
  }

  void verse(std::string& source, GeneratedBook& book) {
    source += "@verse\n";
    const int lines = 2 + pick(3);
    for (int l = 0; l < lines; ++l) {
      const int words = 3 + pick(14);
      std::string line = capitalised(word());
      showAll(book, line);
      for (int k = 1; k < words; ++k) {
        const std::string w = word();
        line += " " + w;
        showAll(book, w);
      }
      source += line + "\n";
    }
    source += "@end\n";
  }

  void paragraph(std::string& source, GeneratedBook& book) {
    const int sentences = 3 + pick(6);
    for (int s = 0; s < sentences; ++s) {
      if (s > 0) source += " ";
      const int words = 4 + pick(12);
      bool italic = false;
      for (int k = 0; k < words; ++k) {
        std::string w = k == 0 ? capitalised(word()) : word();
        std::string shown = w;
        std::string sourceWord = w;
        const int feature = k == 0 ? 99 : pick(14);
        if (feature == 0) {
          const std::string other = word();
          sourceWord += DASH + other;
          shown += "\xC4\xC5" + other;
        } else if (feature == 1) {
          const std::string other = word();
          sourceWord += "-" + other;
          shown += "-" + other;
        } else if (feature == 2 && k + 1 < words) {
          sourceWord += ",";
          shown += ",";
        }
        if (feature == 3 && !italic) {
          sourceWord = "_" + sourceWord;
          italic = true;
        } else if (feature == 4 && italic) {
          sourceWord += "_";
          italic = false;
        }
        const bool last = k + 1 == words;
        if (last && italic) {
          sourceWord += "_";
          italic = false;
        }
        if (feature == 5 && !last) {
          const int noteWords = 1 + pick(12);
          std::string note = word();
          // Appended in place: GCC 12 at -O3 takes " " + word() for an
          // overlapping copy (-Wrestrict), wrongly.
          for (int n = 1; n < noteWords; ++n) note.append(" ").append(word());
          source += sourceWord + "{" + note + "} ";
          book.shown[storedNoteMode(NoteMode::hidden)].push_back(shown);
          book.shown[storedNoteMode(NoteMode::marker)].push_back(shown + "<Note>");
          book.shown[storedNoteMode(NoteMode::shownInline)].push_back(shown + "<Note: " + note + ">");
          continue;
        }
        const char* end = last ? (pick(4) == 0 ? "?" : ".") : "";
        source += sourceWord + end + (last ? "" : " ");
        showAll(book, shown + end);
      }
    }
    source += "\n";
  }

  std::mt19937 random_;
};

std::string joinedWords(const std::vector<std::string>& words) {
  std::string all;
  for (const std::string& w : words) all += (all.empty() ? "" : " ") + w;
  return all;
}

// The rows of the pages, leading blanks removed, joined by single blanks,
// except where a line was broken at a hyphen or a dash: after a row that
// ends in one, or before a row that begins with one.
std::string joinedRows(const std::vector<PageShot>& pages) {
  std::string all;
  for (const PageShot& page : pages) {
    for (const std::string& row : page.text) {
      const auto first = row.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      const bool continues = !all.empty() && (all.back() == '-' || all.back() == '\xC5' || row[first] == '\xC4');
      if (!all.empty() && !continues) all += ' ';
      all += row.substr(first);
    }
  }
  return all;
}

struct Layout {
  std::uint8_t left, right;
  NoteMode noteMode;
};

class GeneratedBookLayout : public ::testing::TestWithParam<Layout> {
 protected:
  static const GeneratedBook& book() {
    static const GeneratedBook generated = Generator(1874).generate();
    return generated;
  }
};

TEST_P(GeneratedBookLayout, JoinedPagesAreTheTextInOrder) {
  const Layout& layout = GetParam();
  Harness harness(book().sections, layout.left, layout.right, layout.noteMode);
  const auto& shots = harness.run(1, std::vector<LoopStep>(400, steps::nextPage()));
  ASSERT_TRUE(shots.back().endOfBook);
  std::vector<PageShot> pages;
  for (const PageShot& shot : shots) {
    pages.push_back(shot);
    if (shot.endOfBook) break;
  }
  const std::string expected = joinedWords(book().shown[storedNoteMode(layout.noteMode)]);
  const std::string shown = joinedRows(pages);
  // The filler after the book's last section is not part of the generated text.
  ASSERT_GE(shown.size(), expected.size());
  const auto mismatch = std::mismatch(expected.begin(), expected.end(), shown.begin());
  const std::size_t at = static_cast<std::size_t>(mismatch.first - expected.begin());
  EXPECT_EQ(at, expected.size()) << "expected ..." << expected.substr(at > 60 ? at - 60 : 0, 120) << "\nshown    ..."
                                 << shown.substr(at > 60 ? at - 60 : 0, 120);
}

// The line that opens a section is recorded, when reading on reaches it,
// with the flags in force where the section before ended, and with a fresh
// sentence start when a seek reaches it from the checkpoint. The reset that
// opens a section after one ending mid-sentence lays both out alike (the rows
// compared beside this show it), so there only the place must agree.
void expectSamePlace(const Harness& harness, const LineStart& back, const LineStart& forward,
                     const std::string& where) {
  EXPECT_EQ(back.position, forward.position) << where;
  EXPECT_EQ(back.remaining, forward.remaining) << where;
  bool opensSection = false;
  for (int s = 1; s < book::SECTION_COUNT; ++s) {
    opensSection = opensSection || (back.remaining == 1 && back.position == harness.sectionStart(s));
  }
  if (!opensSection) {
    EXPECT_EQ(back.flags, forward.flags) << where;
  }
}

TEST_P(GeneratedBookLayout, PagingForwardAndBackRetracesThePages) {
  constexpr int PAGES = 14;
  const Layout& layout = GetParam();
  Harness harness(book().sections, layout.left, layout.right, layout.noteMode);
  std::vector<LoopStep> script(PAGES, steps::nextPage());
  script.insert(script.end(), PAGES, steps::pageBack());
  const auto& shots = harness.run(2, script);
  ASSERT_EQ(shots.size(), 2u * PAGES + 1);
  ASSERT_FALSE(shots[PAGES].endOfBook);
  for (int k = 0; k <= PAGES; ++k) {
    const PageShot& forward = shots[static_cast<std::size_t>(k)];
    const PageShot& back = shots[static_cast<std::size_t>(2 * PAGES - k)];
    EXPECT_EQ(back.text, forward.text) << "page " << k;
    EXPECT_EQ(back.attrs, forward.attrs) << "page " << k;
    expectSamePlace(harness, back.lineStarts[0], forward.lineStarts[0], "page " + std::to_string(k));
  }
}

TEST_P(GeneratedBookLayout, LinesForwardAndBackRetraceThePage) {
  constexpr int LINES = 30;
  const Layout& layout = GetParam();
  Harness harness(book().sections, layout.left, layout.right, layout.noteMode);
  std::vector<LoopStep> script(3, steps::nextPage());
  script.insert(script.end(), LINES, steps::lineDown());
  script.insert(script.end(), LINES, steps::lineBack());
  const auto& shots = harness.run(3, script);
  ASSERT_EQ(shots.size(), 3u + 2 * LINES + 1);
  for (int k = 0; k <= LINES; ++k) {
    const PageShot& forward = shots[static_cast<std::size_t>(3 + k)];
    const PageShot& back = shots[static_cast<std::size_t>(3 + 2 * LINES - k)];
    EXPECT_EQ(back.text, forward.text) << "line " << k;
    expectSamePlace(harness, back.lineStarts[0], forward.lineStarts[0], "line " + std::to_string(k));
  }
}

void PrintTo(const Layout& l, std::ostream* out) {
  *out << int(l.left) << "," << int(l.right) << " notes " << int(storedNoteMode(l.noteMode));
}

INSTANTIATE_TEST_SUITE_P(MarginsAndNoteModes, GeneratedBookLayout,
                         ::testing::Values(Layout{0, 0, NoteMode::hidden}, Layout{0, 0, NoteMode::marker},
                                           Layout{0, 0, NoteMode::shownInline}, Layout{12, 12, NoteMode::hidden},
                                           Layout{12, 12, NoteMode::marker}, Layout{12, 12, NoteMode::shownInline},
                                           Layout{19, 19, NoteMode::hidden}, Layout{19, 19, NoteMode::marker},
                                           Layout{19, 19, NoteMode::shownInline},
                                           Layout{5, 14, NoteMode::shownInline}));

}  // namespace
}  // namespace korven::format::testing
