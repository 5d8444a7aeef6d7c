/*
 * Measures and trims the text held in a tree of inlines, and uses the word count to place the
 * blocks that come before the first chapter. The plain text leaves notes out, so the count adds
 * their words separately. Both walks go down into italics, where text and notes can be nested.
 */
#include "compiler/import/DocumentText.h"

#include "compiler/import/TextPieces.h"

namespace korven::compiler::import {
namespace {

constexpr int LONG_FRONT_MATTER_WORDS = 100;
constexpr char FRONT_MATTER_TITLE[] = "Front Matter";

void appendPlain(std::string& text, const Inlines& inlines) {
  for (const Inline& piece : inlines) {
    switch (piece.kind) {
      case Inline::Kind::Text:
        text += piece.text;
        break;
      case Inline::Kind::LineBreak:
        text += ' ';
        break;
      case Inline::Kind::Italics:
        appendPlain(text, piece.children);
        break;
      case Inline::Kind::Note:
        break;
    }
  }
}

// Notes are counted apart from the running text so that they neither split nor join the words
// around them. "The dog barks" with the note "see page three" after "dog" counts 3 + 3 = 6. A note
// inside a note is counted through wordCount.
int noteWords(const Inlines& inlines) {
  int words = 0;
  for (const Inline& piece : inlines) {
    if (piece.kind == Inline::Kind::Note) words += wordCount(piece.children);
    if (piece.kind == Inline::Kind::Italics) words += noteWords(piece.children);
  }
  return words;
}

}  // namespace

std::string plainTextOf(const Inlines& inlines) {
  std::string text;
  appendPlain(text, inlines);
  return text;
}

int wordCount(const Inlines& inlines) {
  // Pieces are joined before being split into words, so a word only partly in italics counts once.
  return static_cast<int>(blankSeparatedWords(plainTextOf(inlines)).size()) + noteWords(inlines);
}

int wordCount(const std::vector<Block>& blocks) {
  int words = 0;
  for (const Block& block : blocks) {
    words += wordCount(block.content);
    for (const Inlines& line : block.lines) words += wordCount(line);
  }
  return words;
}

// Only blanks in a text piece at either end are removed; italics there are left as they are. A
// piece of nothing but blanks stays in the list as an empty text.
void trimInlines(Inlines& inlines) {
  if (!inlines.empty() && inlines.front().kind == Inline::Kind::Text) {
    const std::size_t first = inlines.front().text.find_first_not_of(' ');
    inlines.front().text.erase(0, first == std::string::npos ? inlines.front().text.size() : first);
  }
  if (!inlines.empty() && inlines.back().kind == Inline::Kind::Text) {
    std::string& text = inlines.back().text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
}

void placeFrontMatter(std::vector<Chapter>& chapters, std::vector<Block> front, bool ownChapter) {
  if (front.empty()) return;
  if (chapters.empty()) {
    chapters.push_back({"", std::move(front)});
  } else if (ownChapter || wordCount(front) >= LONG_FRONT_MATTER_WORDS) {
    chapters.insert(chapters.begin(), Chapter{FRONT_MATTER_TITLE, std::move(front)});
  } else {
    std::vector<Block>& first = chapters.front().blocks;
    first.insert(first.begin(), std::make_move_iterator(front.begin()), std::make_move_iterator(front.end()));
  }
}

}  // namespace korven::compiler::import
