// The writer keeps two things in step with the compiler's reading of the
// source: the italics it has opened (closed again before a paragraph, a
// heading or a note ends, since the source format wants them closed there),
// and the width of the run since the last place the reader may break a
// line, which it keeps under the narrowest text width.
#include "compiler/import/SourceWriter.h"

#include <string_view>

#include "book/BookFixedData.h"
#include "book/BookFormat.h"
#include "common/Utf8.h"
#include "compiler/import/TextPieces.h"

namespace korven::compiler::import {
namespace {

constexpr int LONGEST_RUN_CELLS = 40;  // under the reader's narrowest text width, 42
constexpr int NOTE_MARKER_CELLS = 7;
constexpr int DASH_CELLS = 2;
constexpr int ELLIPSIS_CELLS = 3;
constexpr std::size_t SOURCE_LINE_WIDTH = 76;
constexpr char32_t EM_DASH = U'\u2014';
constexpr char32_t ELLIPSIS = U'\u2026';
constexpr char ITALICS = '_';
constexpr char32_t LITERAL_UNDERSCORE = '_';
constexpr char32_t UNDERSCORE_AFTER_WORD = '-';

int cellsOfCharacter(char32_t c) {
  if (c == EM_DASH) return DASH_CELLS;
  if (c == ELLIPSIS) return ELLIPSIS_CELLS;
  return 1;
}

bool needsEscape(char32_t c) { return c == '\\' || c == '_' || c == '{' || c == '}' || c == '@' || c == '%'; }

// Whether the compiler takes the character as part of a word: a '_'
// right after one (or after a note's code, or at the start of a line)
// would begin a run of marks with the lexicon's front-coding mark, which it
// refuses.
bool isWordCharacter(char32_t c) {
  const std::optional<std::uint8_t> code = book::builtInFixedData().characters.codeOf(c);
  return code && book::isWordCharacter(*code);
}

class InlineWriter {
 public:
  explicit InlineWriter(SourceText& counts) : counts_(counts) {}

  // Prose: `lineBreak` is what a line break becomes ("|" in a paragraph,
  // a blank in a heading or a note, a new line in verse).
  std::string write(const Inlines& inlines, std::string_view lineBreak) {
    out_.clear();
    lineBreak_ = lineBreak;
    italics_ = 0;
    underscoreWouldLead_ = true;
    pieces(inlines, false);
    return std::move(out_);
  }

  void startVerseLine() { runCells_ = 0; }

 private:
  void pieces(const Inlines& inlines, bool inNote) {
    for (const Inline& piece : inlines) {
      switch (piece.kind) {
        case Inline::Kind::Text:
          text(piece.text);
          break;
        case Inline::Kind::LineBreak:
          out_ += lineBreak_;
          runCells_ = 0;
          underscoreWouldLead_ = true;
          break;
        case Inline::Kind::Italics:
          toggleItalicsAround(piece.children, inNote);
          break;
        case Inline::Kind::Note:
          note(piece.children, inNote);
          break;
      }
    }
  }

  void toggleItalicsAround(const Inlines& children, bool inNote) {
    if (italics_++ == 0) toggleItalics();
    pieces(children, inNote);
    if (--italics_ == 0) toggleItalics();
  }

  void toggleItalics() {
    out_ += ITALICS;
    underscoreWouldLead_ = false;
  }

  // Notes do not nest: a note inside a note is written in brackets.
  void note(const Inlines& children, bool inNote) {
    if (inNote) {
      text("(");
      pieces(children, true);
      text(")");
      return;
    }
    const int outerItalics = italics_;
    italics_ = 0;
    out_ += '{';
    underscoreWouldLead_ = true;
    runCells_ += NOTE_MARKER_CELLS;
    const std::string_view outerBreak = lineBreak_;
    lineBreak_ = " ";
    pieces(children, true);
    lineBreak_ = outerBreak;
    out_ += '}';
    underscoreWouldLead_ = true;
    italics_ = outerItalics;
  }

  void text(std::string_view characters) {
    while (!characters.empty()) {
      const std::optional<char32_t> decoded = nextUtf8(characters);
      if (!decoded) {
        characters.remove_prefix(1);
        continue;
      }
      char32_t c = *decoded;
      if (offersBreak(c)) {
        runCells_ = c == EM_DASH ? DASH_CELLS : 0;
      } else {
        runCells_ += cellsOfCharacter(c);
        if (runCells_ > LONGEST_RUN_CELLS) {
          out_ += ' ';
          ++counts_.brokenRuns;
          runCells_ = cellsOfCharacter(c);
          underscoreWouldLead_ = false;
        }
      }
      if (c == LITERAL_UNDERSCORE && underscoreWouldLead_) {
        c = UNDERSCORE_AFTER_WORD;
        ++counts_.underscores;
      }
      if (needsEscape(c)) out_ += '\\';
      appendUtf8(out_, c);
      underscoreWouldLead_ = isWordCharacter(c);
    }
  }

  static bool offersBreak(char32_t c) { return c == ' ' || c == '-' || c == EM_DASH; }

  SourceText& counts_;
  std::string out_;
  std::string_view lineBreak_;
  int italics_ = 0;
  int runCells_ = 0;
  bool underscoreWouldLead_ = false;
};

// Prose as source lines of about SOURCE_LINE_WIDTH columns, cut at blanks
// (a line break inside a paragraph is a blank to the compiler).
std::string wrapped(const std::string& text) {
  std::string out;
  std::size_t lineStart = 0;
  for (const std::string_view word : blankSeparatedWords(text)) {
    if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > SOURCE_LINE_WIDTH) {
      out += '\n';
      lineStart = out.size();
    } else if (out.size() > lineStart) {
      out += ' ';
    }
    out += word;
  }
  return out;
}

class SourceBuilder {
 public:
  SourceText build(const Document& document) {
    line("%% Imported by korven-pack import");
    // A blank title leaves the compiler to name the book by its file.
    if (!trimmed(document.title).empty()) directive("title", document.title);
    if (!trimmed(document.author).empty()) directive("author", document.author);
    for (const Chapter& chapter : document.chapters) {
      out_.text += '\n';
      if (trimmed(chapter.title).empty()) {
        line("@chapter");
      } else {
        directive("chapter", chapter.title);
      }
      for (const Block& block : chapter.blocks) this->block(block);
    }
    return std::move(out_);
  }

 private:
  void line(std::string_view text) {
    out_.text += text;
    out_.text += '\n';
  }

  // The title screen's lines and the chapter titles stand as they are, no
  // markup read in them; an ellipsis is its three full stops there.
  void directive(std::string_view name, const std::string& text) {
    std::string plain;
    std::string_view rest = text;
    while (!rest.empty()) {
      const std::optional<char32_t> c = nextUtf8(rest);
      if (!c) break;
      if (*c == ELLIPSIS) {
        plain += "...";
      } else {
        appendUtf8(plain, *c);
      }
    }
    line(std::string("@").append(name).append(" ").append(plain));
  }

  void block(const Block& block) {
    switch (block.kind) {
      case Block::Kind::Heading: {
        const std::string text = collapsedBlanks(writer_.write(block.content, " "));
        if (!text.empty()) line("@centre " + text);
        return;
      }
      case Block::Kind::Paragraph: {
        const std::string text = wrapped(writer_.write(block.content, "|"));
        if (text.empty()) return;
        out_.text += '\n';
        line(text);
        return;
      }
      case Block::Kind::Verse:
        verse(block.lines);
        return;
      case Block::Kind::SceneBreak:
        out_.text += '\n';
        line("@stars");
        return;
    }
  }

  // Stanzas apart by one empty line; empty lines at either end dropped.
  void verse(const std::vector<Inlines>& lines) {
    std::vector<std::string> written;
    for (const Inlines& verseLine : lines) {
      writer_.startVerseLine();
      std::string text = writer_.write(verseLine, "\n");
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (trimmed(text).empty()) text.clear();
      if (text.empty() && (written.empty() || written.back().empty())) continue;
      written.push_back(std::move(text));
    }
    while (!written.empty() && written.back().empty()) written.pop_back();
    if (written.empty()) return;
    out_.text += '\n';
    line("@verse");
    for (const std::string& text : written) line(text);
    line("@end");
  }

  SourceText out_;
  InlineWriter writer_{out_};
};

}  // namespace

SourceText writeSource(const Document& document) { return SourceBuilder().build(document); }

int cellsOf(const std::string& text) {
  int cells = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::optional<char32_t> c = nextUtf8(rest);
    if (!c) {
      rest.remove_prefix(1);
      continue;
    }
    cells += cellsOfCharacter(*c);
  }
  return cells;
}

std::string cutToCells(const std::string& text, int cells) {
  if (cellsOf(text) <= cells) return text;
  std::string cut;
  std::size_t lastBlank = std::string::npos;
  std::string_view rest = text;
  int used = 0;
  while (!rest.empty()) {
    std::string_view before = rest;
    const std::optional<char32_t> c = nextUtf8(rest);
    if (!c) break;
    used += cellsOfCharacter(*c);
    if (used > cells) break;
    if (*c == ' ') lastBlank = cut.size();
    cut.append(before.substr(0, before.size() - rest.size()));
  }
  if (lastBlank != std::string::npos && lastBlank > 0) cut.resize(lastBlank);
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut;
}

}  // namespace korven::compiler::import
