// A plain text is read in three passes: the lines are cut into blocks at
// blank lines and each block is classified (heading, verse, note, scene
// break, prose); note references are matched to the notes written after
// them; then the blocks are gathered into chapters at the headings.
#include "compiler/import/PlainTextReader.h"

#include <algorithm>
#include <deque>
#include <map>

#include "compiler/import/DocumentText.h"
#include "compiler/import/PlainTextHeadings.h"
#include "compiler/import/PlainTextInlines.h"
#include "compiler/import/TextEncoding.h"
#include "compiler/import/TextPieces.h"

namespace korven::compiler::import {
namespace {

constexpr int TAB_BLANKS = 4;
constexpr std::size_t VERSE_INDENT = 2;
constexpr std::size_t LONGEST_VERSE_LINE = 70;
// Lines up to this long are verse whatever their shape; longer ones only
// when they are not prose filled to a width.
constexpr std::size_t SURELY_VERSE_LINE = 56;
// Filled prose has at most one line in this many with room for the next word.
constexpr std::size_t SHORT_LINES_IN_PROSE = 4;
constexpr std::size_t LONGEST_TITLE_LINE = 50;
constexpr std::size_t SCENE_BREAK_MARKS = 3;
// Where such texts say what they are, and where the book proper begins and ends.
constexpr std::string_view TITLE_FIELD = "title:";
constexpr std::string_view AUTHOR_FIELD = "author:";
constexpr std::string_view START_MARKER = "*** start of";
constexpr std::string_view END_MARKER = "*** end of";
constexpr std::string_view FOOTNOTE_OPENING = "[footnote";
constexpr char LICENCE_TITLE[] = "Licence";

enum class BlockKind { Prose, Heading, Verse, SceneBreak, Note };

struct TextBlock {
  std::vector<std::string> lines;  // with their indent, tabs as blanks
  BlockKind kind = BlockKind::Prose;
  std::string noteLabel;          // Note
  std::string noteText;           // Note
  std::string headingTitle;       // Heading: the title on its line or the next
  bool headingTakesNext = false;  // Heading: the next block is its title line
};

std::size_t indentOf(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? line.size() : first;
}

std::string expandTabs(std::string_view line) {
  std::string out;
  for (const char c : line) {
    if (c == '\t') {
      out.append(TAB_BLANKS - out.size() % TAB_BLANKS, ' ');
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<TextBlock> cutIntoBlocks(std::string_view text) {
  std::vector<TextBlock> blocks;
  bool inBlock = false;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = expandTabs(text.substr(at, end - at));
    at = end + 1;
    if (line.empty()) {
      inBlock = false;
      continue;
    }
    if (!inBlock) blocks.emplace_back();
    inBlock = true;
    blocks.back().lines.push_back(line);
  }
  return blocks;
}

std::string joinedText(const TextBlock& block) {
  std::string text;
  for (const std::string& line : block.lines) {
    if (!text.empty()) text += ' ';
    text += trimmed(line);
  }
  return collapsedBlanks(text);
}

bool startsWithLower(std::string_view text, std::string_view prefix) {
  return lowerAscii(text.substr(0, prefix.size())) == prefix;
}

bool isSceneBreak(const TextBlock& block) {
  if (block.lines.size() != 1) return false;
  const std::string_view line = trimmed(block.lines[0]);
  const std::size_t marks = static_cast<std::size_t>(
      std::count_if(line.begin(), line.end(), [](char c) { return c == '*' || c == '-' || c == '=' || c == '#'; }));
  return marks >= SCENE_BREAK_MARKS && line.find_first_not_of("*-=# ") == std::string_view::npos;
}

std::size_t firstWordLength(std::string_view line) {
  const std::string_view text = trimmed(line);
  return std::min(text.find(' '), text.size());
}

// Prose filled to a width: hardly a line but the last could have taken the
// next line's first word without going past the block's longest line (a
// filler that breaks before a long word leaves the odd short line). An
// indented passage of a licence or a letter is set so; verse is not.
bool isFilledProse(const TextBlock& block) {
  std::size_t width = 0;
  for (const std::string& line : block.lines) width = std::max(width, line.size());
  std::size_t roomy = 0;
  for (std::size_t i = 0; i + 1 < block.lines.size(); ++i) {
    if (block.lines[i].size() + 1 + firstWordLength(block.lines[i + 1]) <= width) ++roomy;
  }
  return roomy * SHORT_LINES_IN_PROSE <= block.lines.size() - 1;
}

bool isVerse(const TextBlock& block) {
  if (block.lines.size() < 2) return false;
  std::size_t longest = 0;
  for (const std::string& line : block.lines) {
    if (indentOf(line) < VERSE_INDENT || trimmed(line).size() > LONGEST_VERSE_LINE) return false;
    longest = std::max(longest, trimmed(line).size());
  }
  return longest <= SURELY_VERSE_LINE || !isFilledProse(block);
}

// "[Footnote 3: The text.]": the label and the text.
bool readFootnote(TextBlock& block) {
  const std::string text = joinedText(block);
  if (!startsWithLower(text, FOOTNOTE_OPENING) || text.back() != ']') return false;
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  block.noteLabel =
      std::string(trimmed(std::string_view(text).substr(FOOTNOTE_OPENING.size(), colon - FOOTNOTE_OPENING.size())));
  block.noteText = std::string(trimmed(std::string_view(text).substr(colon + 1, text.size() - colon - 2)));
  return true;
}

// A title line after a heading: short, and not a sentence (no closing
// punctuation, unless it is all in capitals).
bool looksLikeTitle(const TextBlock& block, const std::set<std::string>& recurring) {
  if (block.kind != BlockKind::Prose || block.lines.size() != 1) return false;
  const std::string_view line = trimmed(block.lines[0]);
  if (line.size() > LONGEST_TITLE_LINE || matchHeading(line, recurring)) return false;
  const bool capitals = std::none_of(line.begin(), line.end(), [](unsigned char c) { return std::islower(c); });
  const char last = line.back();
  return capitals || (last != '.' && last != ',' && last != ';' && last != '!' && last != '?');
}

void classify(std::vector<TextBlock>& blocks) {
  std::vector<std::string> standalone;
  for (const TextBlock& block : blocks) {
    if (block.lines.size() == 1) standalone.emplace_back(trimmed(block.lines[0]));
  }
  const std::set<std::string> recurring = recurringHeadingWords(standalone);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    TextBlock& block = blocks[i];
    if (isSceneBreak(block)) {
      block.kind = BlockKind::SceneBreak;
    } else if (readFootnote(block)) {
      block.kind = BlockKind::Note;
    } else if (block.lines.size() <= 2) {
      if (const auto heading = matchHeading(trimmed(block.lines[0]), recurring)) {
        block.kind = BlockKind::Heading;
        block.headingTitle = heading->title;
        if (block.lines.size() == 2) {
          block.headingTitle = trimmed(block.lines[1]);
        } else if (heading->title.empty() && i + 1 < blocks.size() && i + 2 < blocks.size() &&
                   looksLikeTitle(blocks[i + 1], recurring)) {
          block.headingTakesNext = true;
          block.headingTitle = trimmed(blocks[i + 1].lines[0]);
        }
      }
    }
    if (block.kind == BlockKind::Prose && isVerse(block)) block.kind = BlockKind::Verse;
  }
}

// Every reference, in the order of the text, is given the first note of its
// label written after it and not yet taken; a note nobody refers to stays
// text where it stands.
class NoteMatcher {
 public:
  explicit NoteMatcher(std::vector<TextBlock>& blocks) : blocks_(blocks) {
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
      const TextBlock& block = blocks_[i];
      if (block.kind == BlockKind::Note) {
        takeNote(i);
      } else if (block.kind == BlockKind::Prose) {
        parsePlainInlines(joinedText(block), [&](std::string_view label) -> std::optional<Inlines> {
          const std::size_t ordinal = references_[i].size();
          references_[i].push_back(NOT_MATCHED);
          waiting_[std::string(label)].push_back({i, ordinal});
          return std::nullopt;
        });
      }
    }
    for (TextBlock& block : blocks_) {
      if (block.kind == BlockKind::Note && !taken_.contains(&block - blocks_.data())) block.kind = BlockKind::Prose;
    }
  }

  // A lookup that gives the references of one prose block, in their order
  // (over one or more parses of its text), their matched notes.
  NoteLookup lookupFor(std::size_t blockIndex) const {
    const auto found = references_.find(blockIndex);
    const std::vector<std::size_t>* matched = found == references_.end() ? nullptr : &found->second;
    return [this, matched, ordinal = std::size_t{0}](std::string_view) mutable -> std::optional<Inlines> {
      const std::size_t note = matched && ordinal < matched->size() ? (*matched)[ordinal] : NOT_MATCHED;
      ++ordinal;
      if (note == NOT_MATCHED) return std::nullopt;
      return parsePlainInlines(blocks_[note].noteText, noNotes);
    };
  }

  static std::optional<Inlines> noNotes(std::string_view) { return std::nullopt; }

 private:
  static constexpr std::size_t NOT_MATCHED = static_cast<std::size_t>(-1);

  struct Reference {
    std::size_t block;
    std::size_t ordinal;
  };

  void takeNote(std::size_t noteBlock) {
    auto waiting = waiting_.find(blocks_[noteBlock].noteLabel);
    if (waiting == waiting_.end() || waiting->second.empty()) return;
    const Reference reference = waiting->second.front();
    waiting->second.pop_front();
    references_[reference.block][reference.ordinal] = noteBlock;
    taken_.insert(static_cast<std::ptrdiff_t>(noteBlock));
  }

  std::vector<TextBlock>& blocks_;
  std::map<std::size_t, std::vector<std::size_t>> references_;  // block -> the note of each reference
  std::map<std::string, std::deque<Reference>> waiting_;
  std::set<std::ptrdiff_t> taken_;
};

std::vector<Block> proseBlocks(const TextBlock& block, const NoteMatcher& notes, std::size_t index) {
  const NoteLookup lookup = notes.lookupFor(index);
  // Indented lines in a block whose lines are not all indented alike each
  // begin a paragraph (texts that mark paragraphs by indent, not by blank lines).
  const std::size_t firstIndent = indentOf(block.lines[0]);
  const bool evenlyIndented = std::all_of(block.lines.begin(), block.lines.end(),
                                          [&](const std::string& line) { return indentOf(line) == firstIndent; });
  if (evenlyIndented) return {paragraphBlock(parsePlainInlines(joinedText(block), lookup))};
  std::vector<Block> paragraphs;
  TextBlock part;
  auto flush = [&] {
    if (part.lines.empty()) return;
    paragraphs.push_back(paragraphBlock(parsePlainInlines(joinedText(part), lookup)));
    part.lines.clear();
  };
  for (const std::string& line : block.lines) {
    if (indentOf(line) > 0 && !part.lines.empty()) flush();
    part.lines.push_back(line);
  }
  flush();
  return paragraphs;
}

Block verseBlock(const TextBlock& block) {
  std::size_t indent = block.lines[0].size();
  for (const std::string& line : block.lines) indent = std::min(indent, indentOf(line));
  Block verse{Block::Kind::Verse, {}, {}};
  for (const std::string& line : block.lines) {
    verse.lines.push_back(parsePlainInlines(line.substr(indent), NoteMatcher::noNotes));
  }
  return verse;
}

std::string headingChapterTitle(const TextBlock& block) {
  std::string line(trimmed(block.lines[0]));
  if (block.headingTitle.empty() || line.find(block.headingTitle) != std::string::npos) return line;
  const char last = line.back();
  return line + (last == '.' || last == ':' ? " " : ": ") + block.headingTitle;
}

std::string fieldValue(const std::vector<TextBlock>& blocks, std::size_t end, std::string_view field) {
  for (std::size_t i = 0; i < end; ++i) {
    for (const std::string& line : blocks[i].lines) {
      const std::string_view text = trimmed(line);
      if (startsWithLower(text, field)) return std::string(trimmed(text.substr(field.size())));
    }
  }
  return {};
}

std::size_t blockWith(const std::vector<TextBlock>& blocks, std::string_view marker, std::size_t from) {
  for (std::size_t i = from; i < blocks.size(); ++i) {
    for (const std::string& line : blocks[i].lines) {
      if (startsWithLower(trimmed(line), marker)) return i;
    }
  }
  return blocks.size();
}

class ChapterGatherer {
 public:
  ChapterGatherer(const std::vector<TextBlock>& blocks, const NoteMatcher& notes) : blocks_(blocks), notes_(notes) {}

  std::vector<Chapter> gather() {
    const std::size_t start = blockWith(blocks_, START_MARKER, 0);
    const bool marked = start != blocks_.size();
    const std::size_t licence = blockWith(blocks_, END_MARKER, marked ? start : 0);
    for (std::size_t i = 0; i < licence; ++i) add(i);
    const bool headed = !chapters_.empty();
    if (licence < blocks_.size()) {
      startChapter(LICENCE_TITLE);
      for (std::size_t i = licence; i < blocks_.size(); ++i) add(i);
    }
    if (headed) {
      // A front matter the text marks off with its start line is a chapter of its own.
      placeFrontMatter(chapters_, std::move(front_), marked);
    } else if (!front_.empty()) {
      chapters_.insert(chapters_.begin(), Chapter{"", std::move(front_)});
    }
    return std::move(chapters_);
  }

 private:
  void add(std::size_t i) {
    const TextBlock& block = blocks_[i];
    if (skipNext_) {
      skipNext_ = false;
      return;
    }
    switch (block.kind) {
      case BlockKind::Heading:
        startChapter(headingChapterTitle(block));
        for (const std::string& line : block.lines) heading(line);
        if (block.headingTakesNext) {
          heading(blocks_[i + 1].lines[0]);
          skipNext_ = true;
        }
        return;
      case BlockKind::Note:
        return;
      case BlockKind::SceneBreak:
        current().push_back({Block::Kind::SceneBreak, {}, {}});
        return;
      case BlockKind::Verse: {
        std::vector<Block>& blocks = current();
        if (!blocks.empty() && blocks.back().kind == Block::Kind::Verse) {
          Block next = verseBlock(block);
          blocks.back().lines.emplace_back();
          for (Inlines& line : next.lines) blocks.back().lines.push_back(std::move(line));
        } else {
          blocks.push_back(verseBlock(block));
        }
        return;
      }
      case BlockKind::Prose:
        for (Block& paragraph : proseBlocks(block, notes_, i)) current().push_back(std::move(paragraph));
        return;
    }
  }

  void heading(std::string_view line) {
    current().push_back(headingBlock(parsePlainInlines(trimmed(line), NoteMatcher::noNotes)));
  }

  std::vector<Block>& current() { return chapters_.empty() ? front_ : chapters_.back().blocks; }

  void startChapter(std::string title) { chapters_.push_back({std::move(title), {}}); }

  const std::vector<TextBlock>& blocks_;
  const NoteMatcher& notes_;
  std::vector<Chapter> chapters_;
  std::vector<Block> front_;  // what stands before the first heading
  bool skipNext_ = false;
};

}  // namespace

Document readPlainText(std::string_view bytes, const std::string& fallbackTitle) {
  const std::string text = decodeText(bytes);
  std::vector<TextBlock> blocks = cutIntoBlocks(text);
  classify(blocks);
  const NoteMatcher notes(blocks);
  Document document;
  const std::size_t headerEnd = std::min(blockWith(blocks, START_MARKER, 0), blocks.size());
  document.title = fieldValue(blocks, headerEnd, TITLE_FIELD);
  document.author = fieldValue(blocks, headerEnd, AUTHOR_FIELD);
  if (document.title.empty()) document.title = fallbackTitle;
  document.chapters = ChapterGatherer(blocks, notes).gather();
  return document;
}

}  // namespace korven::compiler::import
