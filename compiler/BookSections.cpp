// Placing the sections of a text without @section lines. The text comes
// from the parser with the places where a section may begin (SectionCut);
// the runs between two of them are the units of SectionPlacement, which
// needs what each costs in tokens when it begins a section and when it goes
// on from the unit before. Both are measured by the tokenizer itself: once
// with every unit a section of its own, once with sections only at the
// chapters, each token counted for the unit it begins in. The reader's
// tokens are nearly local, so the sum is what the chosen sections hold; the
// chosen sections are tokenized once more to make sure, and placed again
// with a higher minimum in the rare case one falls short.
#include "compiler/BookSections.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <span>
#include <string>

#include "book/BookFormat.h"
#include "compiler/BuiltInSources.h"
#include "compiler/CompileError.h"
#include "compiler/SectionPlacement.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

constexpr std::size_t BOOK_SECTIONS = SECTION_COUNT - 1;
constexpr int FIRST_BOOK_SECTION = 1;
constexpr int PLACEMENT_ROUNDS = 4;
constexpr std::uint8_t BLANK = ' ';

struct CutText {
  std::vector<SectionText> sections;
  std::vector<std::vector<std::size_t>> unitOffsets;  // for each section, where each of its units begins
};

// The units of an unplaced text: unit u runs from the byte of cut u - 1
// (the text's start for unit 0) to the byte of cut u.
class Units {
 public:
  explicit Units(const UnplacedText& text) : text_(text) {}

  std::size_t count() const { return text_.cuts.size() + 1; }
  bool forced(std::size_t u) const { return u == 0 || cutBefore(u).forced; }
  ByteOrigin origin(std::size_t u) const { return u == 0 ? text_.text.start : cutBefore(u).origin; }

  // The forced unit that begins at the text's byte `at`.
  std::size_t chapterUnit(std::size_t at) const {
    if (at == 0) return 0;
    const auto cut =
        std::find_if(text_.cuts.begin(), text_.cuts.end(), [&](const SectionCut& c) { return c.forced && c.at == at; });
    return static_cast<std::size_t>(cut - text_.cuts.begin()) + 1;
  }

  // The sections that begin at the given units (the first is unit 0).
  CutText cutAt(std::span<const std::size_t> starts) const {
    CutText cut;
    for (std::size_t k = 0; k < starts.size(); ++k) {
      const std::size_t first = starts[k];
      const std::size_t next = k + 1 < starts.size() ? starts[k + 1] : count();
      SectionText& section = cut.sections.emplace_back();
      section.start = origin(first);
      std::vector<std::size_t>& offsets = cut.unitOffsets.emplace_back();
      for (std::size_t u = first; u < next; ++u) {
        offsets.push_back(section.bytes.size());
        std::size_t from = begin(u);
        if (u == first && u > 0 && cutBefore(u).replacesParagraphMark) {
          for (int i = 0; i < PARAGRAPH_INDENT_BLANKS; ++i) put(section, BLANK, from);
          ++from;
        }
        for (std::size_t b = from; b < end(u); ++b) put(section, text_.text.bytes[b], b);
      }
      if (next < count() && cutBefore(next).replacesParagraphMark) put(section, LINE_END_MARK, begin(next));
    }
    return cut;
  }

 private:
  const SectionCut& cutBefore(std::size_t u) const { return text_.cuts[u - 1]; }
  std::size_t begin(std::size_t u) const { return u == 0 ? 0 : cutBefore(u).at; }
  std::size_t end(std::size_t u) const { return u + 1 < count() ? text_.cuts[u].at : text_.text.bytes.size(); }

  void put(SectionText& section, std::uint8_t byte, std::size_t originOf) const {
    section.bytes.push_back(byte);
    section.origins.push_back(text_.text.origins[originOf]);
  }

  const UnplacedText& text_;
};

// The text's sections behind the help page, as the tokenizer takes them.
BookText withHelpPage(const std::string& fileName, const SectionText& help, std::vector<SectionText> sections) {
  BookText book;
  book.fileName = fileName;
  book.sections.push_back(help);
  for (SectionText& section : sections) book.sections.push_back(std::move(section));
  return book;
}

SectionText builtInHelpSection(const CharacterTable& characters) {
  BookText help = parseBookSource(builtInHelpPage(), BUILT_IN_HELP_PAGE_NAME, characters);
  return std::move(help.unplaced->text);
}

class SectionPlacer {
 public:
  SectionPlacer(const BookText& parsed, SectionText help)
      : fileName_(parsed.fileName), help_(std::move(help)), units_(*parsed.unplaced) {}

  // The sections behind the help page, and the section each chapter starts.
  struct Placed {
    std::vector<SectionText> sections;
    std::vector<int> chapterSections;
  };

  Placed place(const std::vector<std::size_t>& chapterStarts) const {
    const std::vector<PlacementUnit> costs = measureUnits();
    std::size_t minimum = MIN_SECTION_TOKENS;
    for (int round = 0; round < PLACEMENT_ROUNDS; ++round) {
      const std::optional<Placement> placement = placeSections(costs, BOOK_SECTIONS, minimum);
      if (!placement) break;
      CutText cut = units_.cutAt(placement->starts);
      const std::size_t shortfall = shortfallOf(cut);
      if (shortfall == 0) return {std::move(cut.sections), chapterSections(placement->starts, chapterStarts)};
      minimum += shortfall;
    }
    throw SectionPlacementError(refusal(costs));
  }

 private:
  std::vector<SectionTokens> tokenize(const CutText& cut) const {
    return tokenizeBook(withHelpPage(fileName_, help_, cut.sections));
  }

  // How many tokens the shortest section lacks, as the tokenizer counts.
  std::size_t shortfallOf(const CutText& cut) const {
    const std::vector<SectionTokens> tokens = tokenize(cut);
    std::size_t shortfall = 0;
    for (std::size_t s = 1; s < SECTION_COUNT; ++s) {
      const std::size_t count = sectionTokenCount(tokens, s);
      if (count < MIN_SECTION_TOKENS) shortfall = std::max(shortfall, MIN_SECTION_TOKENS - count);
    }
    return shortfall;
  }

  std::vector<int> chapterSections(const std::vector<std::size_t>& starts,
                                   const std::vector<std::size_t>& chapterStarts) const {
    std::vector<int> sections;
    for (const std::size_t at : chapterStarts) {
      const auto start = std::ranges::find(starts, units_.chapterUnit(at));
      sections.push_back(static_cast<int>(start - starts.begin()) + FIRST_BOOK_SECTION);
    }
    return sections;
  }

  std::vector<PlacementUnit> measureUnits() const {
    std::vector<PlacementUnit> costs(units_.count());
    std::vector<std::size_t> every(units_.count());
    std::iota(every.begin(), every.end(), 0);
    const std::vector<SectionTokens> alone = tokenize(units_.cutAt(every));
    std::vector<std::size_t> chapters;
    for (std::size_t u = 0; u < units_.count(); ++u) {
      costs[u].firstTokens = sectionTokenCount(alone, u + 1);
      costs[u].forced = units_.forced(u);
      if (costs[u].forced) chapters.push_back(u);
    }
    const CutText joined = units_.cutAt(chapters);
    const std::vector<SectionTokens> tokens = tokenize(joined);
    for (std::size_t k = 0; k < chapters.size(); ++k) {
      const std::vector<std::size_t>& offsets = joined.unitOffsets[k];
      const std::size_t count = sectionTokenCount(tokens, k + 1);
      for (std::size_t t = 0; t < count; ++t) {
        const std::size_t start = tokens[k + 1].starts[t];
        const auto unit =
            static_cast<std::size_t>(std::upper_bound(offsets.begin(), offsets.end(), start) - offsets.begin() - 1);
        ++costs[chapters[k] + unit].tokens;
      }
    }
    return costs;
  }

  // Why no placement could be found, as precisely as the costs tell.
  CompileError refusal(const std::vector<PlacementUnit>& costs) const {
    const std::string need =
        std::to_string(BOOK_SECTIONS) + " sections of at least " + std::to_string(MIN_SECTION_TOKENS) + " tokens";
    std::size_t total = 0;
    for (const PlacementUnit& unit : costs) total += unit.forced ? unit.firstTokens : unit.tokens;
    if (total < BOOK_SECTIONS * MIN_SECTION_TOKENS) {
      return CompileError(fileName_ + ": the book is too short: its text has " + std::to_string(total) +
                          " tokens, and its " + need + " take " + std::to_string(BOOK_SECTIONS * MIN_SECTION_TOKENS));
    }
    if (costs.size() < BOOK_SECTIONS) {
      return CompileError(fileName_ + ": the book's text offers " + std::to_string(costs.size()) +
                          (costs.size() == 1 ? " place" : " places") +
                          " to begin a section (its start, a paragraph break, an empty line before a heading, a "
                          "rule or verse); its sections need " +
                          std::to_string(BOOK_SECTIONS));
    }
    const auto chapters = static_cast<std::size_t>(
        std::count_if(costs.begin(), costs.end(), [](const PlacementUnit& unit) { return unit.forced; }));
    if (chapters > BOOK_SECTIONS) {
      return CompileError(fileName_ + ": the text makes " + std::to_string(chapters) +
                          " chapters (the text before the first @chapter is one); a book has at most " +
                          std::to_string(BOOK_SECTIONS));
    }
    for (std::size_t first = 0; first < costs.size();) {
      std::size_t next = first + 1;
      std::size_t chapter = costs[first].firstTokens;
      for (; next < costs.size() && !costs[next].forced; ++next) chapter += costs[next].tokens;
      if (chapter < MIN_SECTION_TOKENS) {
        const ByteOrigin at = units_.origin(first);
        return CompileError(SourceLocation{fileName_, at.line, at.column},
                            "this chapter has " + std::to_string(chapter) +
                                " tokens; it begins a section, and a section needs at least " +
                                std::to_string(MIN_SECTION_TOKENS));
      }
      first = next;
    }
    return CompileError(fileName_ + ": the book's text cannot be cut at its paragraph breaks into " + need);
  }

  std::string fileName_;
  SectionText help_;
  Units units_;
};

}  // namespace

BookText sectionBook(BookText parsed, const CharacterTable& characters) {
  if (!parsed.unplaced) return parsed;
  SectionText help = builtInHelpSection(characters);
  SectionPlacer::Placed placed = SectionPlacer(parsed, help).place(parsed.unplaced->chapterStarts);
  parsed.sections.push_back(std::move(help));
  for (SectionText& section : placed.sections) parsed.sections.push_back(std::move(section));
  for (std::size_t chapter = 0; chapter < parsed.chapters.size(); ++chapter) {
    parsed.chapters[chapter].section = placed.chapterSections[chapter];
  }
  parsed.unplaced.reset();
  return parsed;
}

std::size_t sectionTokenCount(const std::vector<SectionTokens>& tokens, std::size_t section) {
  const std::size_t count = tokens[section].tokens.size();
  return section + 1 == tokens.size() ? count - 1 : count;
}

void checkSectionSizes(const BookText& text, const std::vector<SectionTokens>& tokens) {
  for (std::size_t s = 0; s < tokens.size(); ++s) {
    const std::size_t count = sectionTokenCount(tokens, s);
    if (count >= MIN_SECTION_TOKENS) continue;
    throw CompileError(text.locate(text.sections[s].start),
                       "section " + std::to_string(s) + " has " + std::to_string(count) +
                           " tokens; every section needs at least " + std::to_string(MIN_SECTION_TOKENS));
  }
}

}  // namespace korven::compiler
