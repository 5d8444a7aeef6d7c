// The tokenizer replays the reader's sentence-start flag over the text: it
// is set by '.', '?' and '!', by CODE_RESET and at a section start, consumed
// by the next word, and saved and restored around a note. Where the flag
// would change a word's first letter against the source, or where the word
// is in capitals, a one-byte case token goes before it.
#include "compiler/Tokenizer.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "book/BookFormat.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

constexpr std::uint8_t BLANK = ' ';
constexpr std::size_t MIN_ALL_CAPS_LETTERS = 2;

struct Run {
  bool word = false;
  Bytes bytes;
  ByteOrigin origin;
  std::size_t first = 0;  // index of its first byte in the section
};

std::vector<Run> splitRuns(const SectionText& section) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < section.bytes.size(); ++i) {
    const std::uint8_t b = section.bytes[i];
    const bool word = isWordCharacter(b);
    if (runs.empty() || runs.back().word != word) runs.push_back({word, {}, section.origins[i], i});
    runs.back().bytes.push_back(b);
  }
  return runs;
}

bool isSmall(std::uint8_t b) { return b >= 'a' && b <= 'z'; }
bool isCapital(std::uint8_t b) { return b >= 'A' && b <= 'Z'; }
std::uint8_t toSmall(std::uint8_t b) { return isCapital(b) ? static_cast<std::uint8_t>(b - 'A' + 'a') : b; }

bool isAllCaps(const Bytes& word) {
  std::size_t letters = 0;
  for (std::uint8_t b : word) {
    if (isSmall(b)) return false;
    if (isCapital(b)) ++letters;
  }
  return letters >= MIN_ALL_CAPS_LETTERS;
}

Bytes allSmall(const Bytes& word) {
  Bytes result;
  for (std::uint8_t b : word) result.push_back(toSmall(b));
  return result;
}

// The reader's sentence-start flag as the mark bytes move it.
class SentenceState {
 public:
  void startSection() {
    sentenceStart_ = true;
    inNote_ = false;
  }
  bool atSentenceStart() const { return sentenceStart_; }
  bool inNote() const { return inNote_; }
  void word() { sentenceStart_ = false; }
  void mark(std::uint8_t b) {
    if (b == '.' || b == '?' || b == '!' || b == CODE_RESET) {
      sentenceStart_ = true;
    } else if (b == CODE_NOTE) {
      if (inNote_) {
        sentenceStart_ = savedSentenceStart_;
      } else {
        savedSentenceStart_ = sentenceStart_;
      }
      inNote_ = !inNote_;
    }
  }

 private:
  bool sentenceStart_ = true;
  bool savedSentenceStart_ = false;
  bool inNote_ = false;
};

struct StoredWord {
  std::optional<std::uint8_t> caseCode;
  Bytes text;
};

class Tokenizer {
 public:
  explicit Tokenizer(const BookText& book) : book_(book) {}

  std::vector<SectionTokens> run() {
    std::vector<std::vector<Run>> sectionRuns;
    for (const SectionText& section : book_.sections) sectionRuns.push_back(splitRuns(section));
    collectMidSentenceForms(sectionRuns);
    std::vector<SectionTokens> result;
    bool endedInsideSentence = false;
    for (const std::vector<Run>& runs : sectionRuns) {
      SectionTokens section;
      // Reading on into a section must meet the state a jump to it starts
      // from. The reset leads the section instead of closing the one before,
      // so that the line end stays the last byte of that section: the line
      // after it is then the very start of this section, whether reached by
      // reading on or by a jump.
      if (endedInsideSentence) section.add({CODE_RESET}, 0);
      endedInsideSentence = tokenizeSection(runs, section);
      result.push_back(std::move(section));
    }
    result.back().add({CODE_END_OF_BOOK}, book_.sections.back().bytes.size());
    return result;
  }

 private:
  // The forms in which words occur where no sentence starts: they tell a
  // name ("Paris") from a word capitalised by its place ("The").
  void collectMidSentenceForms(const std::vector<std::vector<Run>>& sectionRuns) {
    SentenceState state;
    for (const std::vector<Run>& runs : sectionRuns) {
      state.startSection();
      for (const Run& run : runs) {
        if (run.word) {
          if (!state.atSentenceStart() && !isAllCaps(run.bytes)) midSentence_.insert(run.bytes);
          state.word();
        } else {
          for (std::uint8_t b : run.bytes) state.mark(b);
        }
      }
    }
  }

  StoredWord storedForm(const Bytes& shown, bool sentenceStart) const {
    if (isAllCaps(shown)) {
      Bytes small = allSmall(shown);
      Bytes titled = small;
      titled[0] = shown[0];
      if (!midSentence_.contains(small) && midSentence_.contains(titled)) return {CODE_ALL_CAPS, titled};
      return {CODE_ALL_CAPS, small};
    }
    if (!sentenceStart) return {std::nullopt, shown};
    if (isSmall(shown[0])) return {CODE_INVERT_CASE, shown};
    if (isCapital(shown[0])) {
      Bytes small = shown;
      small[0] = toSmall(shown[0]);
      if (midSentence_.contains(small) || !midSentence_.contains(shown)) return {std::nullopt, small};
      return {CODE_INVERT_CASE, shown};
    }
    return {std::nullopt, shown};
  }

  // Appends the section's tokens; true when its text ends inside a sentence.
  bool tokenizeSection(const std::vector<Run>& runs, SectionTokens& section) {
    SentenceState state;
    state.startSection();
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const Run& run = runs[i];
      if (run.word) {
        const StoredWord stored = storedForm(run.bytes, state.atSentenceStart());
        if (stored.caseCode) section.add({*stored.caseCode}, run.first);
        section.add(stored.text, run.first);
        state.word();
        continue;
      }
      const bool impliedBlank =
          run.bytes == Bytes{BLANK} && i > 0 && i + 1 < runs.size() && runs[i - 1].word && runs[i + 1].word;
      const std::vector<std::size_t> cuts = noteCuts(run.bytes, state.inNote());
      for (std::uint8_t b : run.bytes) state.mark(b);
      if (impliedBlank) continue;
      std::size_t start = run.first;
      for (Bytes& piece : splitMarks(run, cuts)) {
        const std::size_t length = piece.size();
        section.add(std::move(piece), start);
        start += length;
      }
    }
    return !state.atSentenceStart();
  }

  static bool isSpecialAlone(std::uint8_t b) {
    return b == CODE_INVERT_CASE || b == CODE_ALL_CAPS || b == CODE_END_OF_BOOK;
  }

  // A piece may not start with the front-coding mark, may not be a byte
  // that the reader takes as a control word when alone, and should not cut
  // a dash from the byte after it (the dash's break rule looks at that).
  static bool isGoodCut(const Bytes& bytes, std::size_t from, std::size_t to) {
    if (bytes[to - 1] == CODE_DASH || bytes[to] == FRONT_CODE_MARK) return false;
    if (to - from == 1 && isSpecialAlone(bytes[from])) return false;
    return !(bytes.size() - to == 1 && isSpecialAlone(bytes[to]));
  }

  // A note that is not shown is passed over from the token after the one
  // that opens it, so its closing code may not stand in the opening token:
  // such a run is cut after the opening code.
  static std::vector<std::size_t> noteCuts(const Bytes& bytes, bool inNote) {
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != CODE_NOTE) continue;
      if (!inNote &&
          std::find(bytes.begin() + static_cast<std::ptrdiff_t>(i) + 1, bytes.end(), CODE_NOTE) != bytes.end()) {
        cuts.push_back(i + 1);
      }
      inNote = !inNote;
    }
    return cuts;
  }

  std::vector<Bytes> splitMarks(const Run& run, std::vector<std::size_t> cuts) const {
    const Bytes& bytes = run.bytes;
    cuts.push_back(bytes.size());
    std::vector<Bytes> pieces;
    std::size_t from = 0;
    for (std::size_t segmentEnd : cuts) {
      while (from < segmentEnd) {
        std::size_t to = std::min(segmentEnd, from + MAX_RAW_WORD_BYTES);
        if (to < segmentEnd) {
          while (to > from + 1 && !isGoodCut(bytes, from, to)) --to;
        }
        if (bytes[from] == FRONT_CODE_MARK) {
          throw CompileError(book_.locate(run.origin),
                             "a run of marks directly after a word or a note code may not begin with '_'");
        }
        if (to - from == 1 && isSpecialAlone(bytes[from])) {
          throw CompileError(book_.locate(run.origin), "this control code cannot stand alone between words");
        }
        pieces.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                            bytes.begin() + static_cast<std::ptrdiff_t>(to));
        from = to;
      }
    }
    return pieces;
  }

  const BookText& book_;
  std::set<Bytes, ByteOrder> midSentence_;
};

}  // namespace

std::vector<SectionTokens> tokenizeBook(const BookText& book) { return Tokenizer(book).run(); }

}  // namespace korven::compiler
