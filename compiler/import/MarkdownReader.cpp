// cmark-gfm parses; this file walks its tree once. The footnote
// definitions stand at the end of the tree, in the order of their first
// reference, and a reference's literal is that order's number, so a
// reference finds its note by number.
#include "compiler/import/MarkdownReader.h"

#include <cmark-gfm.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "compiler/CompileError.h"
#include "compiler/import/DocumentText.h"
#include "compiler/import/TextEncoding.h"
#include "compiler/import/TextPieces.h"

namespace korven::compiler::import {
namespace {

constexpr std::string_view TITLE_BLOCK_MARK = "% ";
// Heading levels run from 1 to 6, so 0 can stand for none. In a text without headings
// chapterLevel_ keeps it and no heading starts a chapter.
constexpr int NO_LEVEL = 0;

// Freeing the root frees the whole tree. The walker's raw node pointers are therefore good only
// while the owner of the root lives.
struct NodeFree {
  void operator()(cmark_node* node) const { cmark_node_free(node); }
};
using NodePointer = std::unique_ptr<cmark_node, NodeFree>;

// cmark gives a null pointer for a node that holds no literal, and a std::string must not be built
// from one.
std::string literalOf(cmark_node* node) {
  const char* literal = cmark_node_get_literal(node);
  return literal ? literal : "";
}

// HTML reduced to the text between its tags.
std::string textOfHtml(std::string_view html) {
  std::string text;
  bool inTag = false;
  for (const char c : html) {
    if (c == '<') {
      inTag = true;
    } else if (c == '>') {
      inTag = false;
    } else if (!inTag) {
      text += c;
    }
  }
  return text;
}

// Fills the Document it refers to in one call of walk. The order there matters: the footnote
// definitions are gathered first because references come before them in the tree, and the chapter
// level must be known before block sees a heading.
class MarkdownWalker {
 public:
  explicit MarkdownWalker(Document& document) : document_(document) {}

  void walk(cmark_node* root) {
    for (cmark_node* child = cmark_node_first_child(root); child; child = cmark_node_next(child)) {
      if (cmark_node_get_type(child) == CMARK_NODE_FOOTNOTE_DEFINITION) footnotes_.push_back(child);
    }
    chooseLevels(root);
    for (cmark_node* child = cmark_node_first_child(root); child; child = cmark_node_next(child)) block(child);
    // front_ holds the blocks met before the first chapter heading, so it is complete only after
    // the walk.
    placeFrontMatter(document_.chapters, std::move(front_), false);
  }

 private:
  // The chapters are the headings of the top level used; a single heading
  // of that level that opens the text, with lower ones after it, is the
  // book's title instead.
  void chooseLevels(cmark_node* root) {
    // Levels 1, 2, 2 with the level 1 heading opening the text give a title and chapters at level
    // 2. Levels 1, 2, 1 give chapters at level 1, as the top level is used twice. Only direct
    // children of the root are weighed here, though block compares nested headings with the chosen
    // level too.
    std::vector<int> levels;
    cmark_node* first = nullptr;
    for (cmark_node* child = cmark_node_first_child(root); child; child = cmark_node_next(child)) {
      if (cmark_node_get_type(child) != CMARK_NODE_HEADING) continue;
      if (!first) first = child;
      levels.push_back(cmark_node_get_heading_level(child));
    }
    if (levels.empty()) return;
    const int top = *std::min_element(levels.begin(), levels.end());
    int next = NO_LEVEL;
    for (const int level : levels) {
      // Keeps the nearest level below the top one: of 1, 3 and 2 it ends with 2.
      if (level > top && (next == NO_LEVEL || level < next)) next = level;
    }
    const long topCount = std::count(levels.begin(), levels.end(), top);
    if (topCount == 1 && next != NO_LEVEL && first == cmark_node_first_child(root) &&
        cmark_node_get_heading_level(first) == top) {
      titleHeading_ = first;
      chapterLevel_ = next;
    } else {
      chapterLevel_ = top;
    }
  }

  // The reference is good only until a chapter is added, so it is fetched anew for each use and
  // not held across a heading.
  std::vector<Block>& current() { return document_.chapters.empty() ? front_ : document_.chapters.back().blocks; }

  void block(cmark_node* node) {
    switch (cmark_node_get_type(node)) {
      case CMARK_NODE_HEADING: {
        Inlines text = inlinesOf(node);
        if (node == titleHeading_) {
          // A title from the title block wins over the heading, which is left out of the text
          // either way.
          if (document_.title.empty()) document_.title = collapsedBlanks(plainTextOf(text));
          return;
        }
        if (cmark_node_get_heading_level(node) == chapterLevel_) {
          // The chapter is added before current() is called, so the heading becomes the first
          // block of its own chapter. The title is taken here because the text is moved away
          // below.
          document_.chapters.push_back({collapsedBlanks(plainTextOf(text)), {}});
        }
        current().push_back(headingBlock(std::move(text)));
        return;
      }
      case CMARK_NODE_PARAGRAPH:
        paragraph(node);
        return;
      case CMARK_NODE_THEMATIC_BREAK:
        current().push_back({Block::Kind::SceneBreak, {}, {}});
        return;
      case CMARK_NODE_CODE_BLOCK:
        verseOfLines(literalOf(node));
        return;
      case CMARK_NODE_HTML_BLOCK: {
        // A block of nothing but tags leaves no text and adds no paragraph.
        const std::string text = collapsedBlanks(textOfHtml(literalOf(node)));
        if (!text.empty()) current().push_back(paragraphBlock({textInline(text)}));
        return;
      }
      // Definitions are not text in their own place; note() reads them where they are referred to.
      case CMARK_NODE_FOOTNOTE_DEFINITION:
        return;
      default:  // block quotes, lists, items: their blocks in order
        for (cmark_node* child = cmark_node_first_child(node); child; child = cmark_node_next(child)) block(child);
        return;
    }
  }

  // Lines that all end in hard breaks are verse; adjacent verse paragraphs
  // are its stanzas.
  void paragraph(cmark_node* node) {
    Inlines text = inlinesOf(node);
    // The counts are those inlinesOf has just left. Three lines with two hard breaks are verse;
    // one soft break among them, or no break at all, makes the paragraph prose.
    const bool verse = hardBreaks_ > 0 && softBreaks_ == 0;
    if (!verse) {
      current().push_back(paragraphBlock(std::move(text)));
      return;
    }
    // Begins with one open line, since two breaks part three lines.
    std::vector<Inlines> lines(1);
    for (Inline& piece : text) {
      if (piece.kind == Inline::Kind::LineBreak) {
        lines.emplace_back();
      } else {
        lines.back().push_back(std::move(piece));
      }
    }
    addVerse(std::move(lines));
  }

  // The newline that ends the text adds no empty line, while one inside does: "a\n\nb\n" gives
  // "a", an empty line and "b". Empty text adds no verse.
  void verseOfLines(std::string_view text) {
    std::vector<Inlines> lines;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view line = text.substr(at, end - at);
      lines.push_back(line.empty() ? Inlines{} : Inlines{textInline(std::string(line))});
      at = end + 1;
    }
    if (!lines.empty()) addVerse(std::move(lines));
  }

  void addVerse(std::vector<Inlines> lines) {
    std::vector<Block>& blocks = current();
    if (!blocks.empty() && blocks.back().kind == Block::Kind::Verse) {
      // An empty line parts the stanzas, so two stanzas of two lines become one block of five.
      // Code blocks join their neighbours in the same way.
      blocks.back().lines.emplace_back();
      for (Inlines& line : lines) blocks.back().lines.push_back(std::move(line));
      return;
    }
    blocks.push_back({Block::Kind::Verse, {}, std::move(lines)});
  }

  // Starts the break counts afresh for one block. Nested content has to go through appendInlines
  // instead, which adds to the counts and does not clear them.
  Inlines inlinesOf(cmark_node* node) {
    hardBreaks_ = 0;
    softBreaks_ = 0;
    Inlines out;
    appendInlines(node, out);
    return out;
  }

  void appendInlines(cmark_node* parent, Inlines& out) {
    for (cmark_node* node = cmark_node_first_child(parent); node; node = cmark_node_next(node)) {
      switch (cmark_node_get_type(node)) {
        case CMARK_NODE_TEXT:
        case CMARK_NODE_CODE:
          out.push_back(textInline(literalOf(node)));
          break;
        case CMARK_NODE_HTML_INLINE:
          break;
        case CMARK_NODE_SOFTBREAK:
          ++softBreaks_;
          // The blank keeps the last word of one source line from running into the first of the
          // next.
          out.push_back(textInline(" "));
          break;
        case CMARK_NODE_LINEBREAK:
          ++hardBreaks_;
          out.push_back({Inline::Kind::LineBreak, {}, {}});
          break;
        case CMARK_NODE_EMPH:
        case CMARK_NODE_STRONG: {
          Inlines inner;
          appendInlines(node, inner);
          out.push_back(spanInline(Inline::Kind::Italics, std::move(inner)));
          break;
        }
        case CMARK_NODE_IMAGE:
          // The children of an image, its alternative text, are not visited, so only the count
          // remains of it.
          ++document_.imagesLeftOut;
          break;
        case CMARK_NODE_FOOTNOTE_REFERENCE:
          note(literalOf(node), out);
          break;
        default:  // links and the rest: their text
          appendInlines(node, out);
          break;
      }
    }
  }

  // A note holds the text of its definition's paragraphs, one after another.
  void note(const std::string& number, Inlines& out) {
    // The literal must be a whole number from 1 up: "3" means index 2, while "3a" and "0" add
    // nothing. A reference met inside a note is dropped as well, which keeps a note that cites
    // itself from recursing without end.
    std::size_t ordinal = 0;
    const auto [end, fault] = std::from_chars(number.data(), number.data() + number.size(), ordinal);
    if (fault != std::errc() || end != number.data() + number.size() || ordinal == 0) return;
    const std::size_t index = ordinal - 1;
    if (index >= footnotes_.size() || noteOpen_) return;
    noteOpen_ = true;
    // The breaks inside a note must not decide whether the paragraph around it is verse, so the
    // counts are put back afterwards.
    const int hard = hardBreaks_;
    const int soft = softBreaks_;
    Inlines text;
    for (cmark_node* child = cmark_node_first_child(footnotes_[index]); child; child = cmark_node_next(child)) {
      if (!text.empty()) text.push_back(textInline(" "));
      appendInlines(child, text);
    }
    // The paragraph around the note splits its lines at breaks, while a note runs on as one text,
    // so its own breaks become blanks.
    for (Inline& piece : text) {
      if (piece.kind == Inline::Kind::LineBreak) piece = textInline(" ");
    }
    hardBreaks_ = hard;
    softBreaks_ = soft;
    noteOpen_ = false;
    out.push_back(spanInline(Inline::Kind::Note, std::move(text)));
  }

  Document& document_;
  std::vector<Block> front_;
  std::vector<cmark_node*> footnotes_;
  cmark_node* titleHeading_ = nullptr;
  int chapterLevel_ = NO_LEVEL;
  int hardBreaks_ = 0;
  int softBreaks_ = 0;
  bool noteOpen_ = false;
};

// "% Title" and "% Author" lines at the very start, taken off the text.
std::string_view takeTitleBlock(std::string_view text, Document& document) {
  // The first marked line is the title and the second the author, so "% A\n% B\ntext" leaves
  // "text". The first line without the mark ends the block.
  for (std::string* field : {&document.title, &document.author}) {
    if (!text.starts_with(TITLE_BLOCK_MARK)) break;
    const std::size_t end = std::min(text.find('\n'), text.size());
    *field = trimmed(text.substr(TITLE_BLOCK_MARK.size(), end - TITLE_BLOCK_MARK.size()));
    // On a last line without a newline, end + 1 is one past the size, and remove_prefix must not
    // go beyond it.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return text;
}

}  // namespace

// The decoded text has to stay alive until the document is parsed, as body is only a view into it.
// The fallback title is used when neither the title block nor a heading gave one.
Document readMarkdown(std::string_view bytes, const std::string& fallbackTitle) {
  const std::string text = decodeText(bytes);
  Document document;
  const std::string_view body = takeTitleBlock(text, document);
  const NodePointer root(cmark_parse_document(body.data(), body.size(), CMARK_OPT_FOOTNOTES));
  if (!root) throw CompileError("the Markdown could not be parsed");
  MarkdownWalker(document).walk(root.get());
  if (document.title.empty()) document.title = fallbackTitle;
  return document;
}

}  // namespace korven::compiler::import
