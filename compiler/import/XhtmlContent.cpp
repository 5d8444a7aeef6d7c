// Two passes over the spine. The first indexes every id and finds the
// notes: each link that is a note reference, by its markup or because its
// target links back to it, is tied to its target, and the targets are left
// out where they stand. The second walks the documents in order, turning
// block elements into blocks and the rest into inlines, and starts a
// chapter wherever the table of contents points.
#include "compiler/import/XhtmlContent.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "compiler/import/DocumentText.h"
#include "compiler/import/TextPieces.h"

namespace korven::compiler::import {
namespace {

using namespace std::string_view_literals;

constexpr std::array BLOCK_ELEMENTS = {
    "p"sv,  "div"sv,  "section"sv, "article"sv, "blockquote"sv, "h1"sv,     "h2"sv,      "h3"sv,         "h4"sv, "h5"sv,
    "h6"sv, "ul"sv,   "ol"sv,      "li"sv,      "table"sv,      "thead"sv,  "tbody"sv,   "tfoot"sv,      "tr"sv, "td"sv,
    "th"sv, "hr"sv,   "pre"sv,     "aside"sv,   "header"sv,     "footer"sv, "figure"sv,  "figcaption"sv, "dl"sv, "dt"sv,
    "dd"sv, "main"sv, "body"sv,    "center"sv,  "address"sv,    "html"sv,   "caption"sv, "hgroup"sv};
// Besides making heading blocks, this list keeps headings from being taken for notes in findNotes.
constexpr std::array HEADINGS = {"h1"sv, "h2"sv, "h3"sv, "h4"sv, "h5"sv, "h6"sv};
// Not text of the book: the document's head, code, and navigation.
constexpr std::array SKIPPED_ELEMENTS = {"head"sv, "script"sv, "style"sv, "nav"sv, "title"sv, "svg"sv, "math"sv};
// Bold is in the list too: strong and b come out as italics.
constexpr std::array ITALIC_ELEMENTS = {"em"sv, "i"sv, "cite"sv, "dfn"sv, "var"sv, "strong"sv, "b"sv};
constexpr std::array VERSE_MARKS = {"poem"sv, "verse"sv, "poetry"sv, "stanza"sv, "lg"sv, "linegroup"sv};
constexpr std::array LINE_MARKS = {"line"sv, "l"sv, "verse-line"sv};
constexpr std::array NOTE_TYPES = {"footnote"sv, "endnote"sv, "rearnote"sv, "note"sv};
constexpr std::array NOTE_ROLES = {"doc-footnote"sv, "doc-endnote"sv};
constexpr std::array NOTE_REFERENCE_MARKS = {"noteref"sv, "footnote-ref"sv, "footnoteref"sv};
constexpr std::array BACK_LINK_MARKS = {"footnote-back"sv, "footnote-backref"sv, "backlink"sv};
constexpr char NOTE_REFERENCE_ROLE[] = "doc-noteref";
constexpr char BACK_LINK_ROLE[] = "doc-backlink";
// A target that links back yet holds more than this is a part of the
// book (a chapter that links to its entry in a contents page), not a note.
constexpr std::size_t LONGEST_LINKED_NOTE = 2000;

template <std::size_t N>
bool isOneOf(const std::string& name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The word may stand in class or in epub:type, and one match is enough. The role attribute is not
// looked at here; callers that need it test it themselves.
template <std::size_t N>
bool marked(const xmlNode* node, const std::array<std::string_view, N>& words) {
  const std::string classes = attributeOf(node, "class");
  const std::string types = attributeOf(node, "epub:type");
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return hasToken(classes, word) || hasToken(types, word); });
}

bool isBlockElement(const xmlNode* node) { return isOneOf(elementName(node), BLOCK_ELEMENTS); }

// An anchor may carry its place in name instead of id; id wins when both are there. An empty
// result means that nothing can point at the element.
std::string idOf(const xmlNode* node) {
  std::string id = attributeOf(node, "id");
  if (id.empty() && elementName(node) == "a") id = attributeOf(node, "name");
  return id;
}

// Unlike collapsedBlanks, this keeps one blank at either end, because the text is only a piece of
// a line: in "a <em>b</em> c" the blanks around b belong to the neighbouring pieces. Text of
// nothing but white space gives a single blank.
std::string collapsedWhitespace(std::string_view text) {
  std::string out;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      blank = true;
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  if (blank) out += ' ';
  return out;
}

using NodeKey = std::pair<std::string, std::string>;  // document path, id

// Text gathers in pending_ until flushParagraph makes a block of it, and blocks go to wherever
// current() points. path_ names the document being walked and must be set before blocks(), since
// contents entries are looked up by it. The node maps hold pointers into the trees of documents_,
// which therefore have to outlive the reader.
class ContentReader {
 public:
  ContentReader(const std::vector<ContentDocument>& documents, const std::vector<ContentsEntry>& contents,
                int& imagesLeftOut)
      : documents_(documents), contents_(contents), imagesLeftOut_(imagesLeftOut) {
    for (const ContentsEntry& entry : contents_) {
      if (entry.fragment.empty()) {
        // emplace keeps the first entry for a place, so a later entry pointing at the same one
        // neither renames the chapter nor starts another.
        documentStarts_.emplace(entry.path, entry.title);
      } else {
        fragmentStarts_.emplace(NodeKey{entry.path, entry.fragment}, entry.title);
      }
    }
  }

  // Each pass runs over all documents before the next begins: a reference may point into a later
  // document, and a note must be known before the walk reaches it, or it would be printed where it
  // stands. Call it once, as the results are moved out.
  std::vector<Chapter> read() {
    for (const ContentDocument& document : documents_) index(rootOf(document), document.path);
    for (const ContentDocument& document : documents_) findNotes(rootOf(document), document.path);
    for (const ContentDocument& document : documents_) {
      path_ = document.path;
      const auto start = documentStarts_.find(path_);
      if (start != documentStarts_.end()) {
        startChapter(start->second);
      } else if (contents_.empty()) {
        // Without a table of contents each document is a chapter, titled from its first heading
        // further down. With one, a document that has no entry of its own continues the chapter
        // before it.
        startChapter("");
      }
      blocks(rootOf(document));
      // Loose text at the end of a document must not run on into the next one or be counted to its
      // chapter.
      flushParagraph();
    }
    for (Chapter& chapter : chapters_) titleFromHeading(chapter);
    placeFrontMatter(chapters_, std::move(front_), false);
    return std::move(chapters_);
  }

 private:
  static xmlNode* rootOf(const ContentDocument& document) {
    return document.tree ? xmlDocGetRootElement(document.tree.get()) : nullptr;
  }

  void index(xmlNode* node, const std::string& path) {
    for (xmlNode* child : childElements(node)) {
      const std::string id = idOf(child);
      if (!id.empty()) {
        // Of two elements with the same id in one document, the first is the one links lead to.
        byId_.emplace(NodeKey{path, id}, child);
        pathOf_[child] = path;
      }
      index(child, path);
    }
    if (node && !node->parent) pathOf_[node] = path;
  }

  // Gives null for a link without a fragment, so a link to a whole document can never make a note,
  // and for a fragment that no indexed element has.
  xmlNode* target(const std::string& from, const std::string& href, NodeKey* key = nullptr) const {
    std::string fragment;
    const std::string path = resolveHref(from, href, &fragment);
    if (fragment.empty()) return nullptr;
    const auto found = byId_.find({path, fragment});
    if (key) *key = {path, fragment};
    return found == byId_.end() ? nullptr : found->second;
  }

  void findNotes(xmlNode* node, const std::string& path) {
    for (xmlNode* child : childElements(node)) {
      if (elementName(child) == "a" && !attributeOf(child, "href").empty()) {
        xmlNode* note = target(path, attributeOf(child, "href"));
        // A heading is ruled out before the other tests, since one that links back to a contents
        // page would otherwise pass linksBack and vanish from the text. Several links may share a
        // target: noteOf_ is kept per link, so each gets the note's text, while notes_ holds the
        // target once.
        if (note && !isOneOf(elementName(note), HEADINGS) &&
            (isNoteReference(child) || isNoteTarget(note) || linksBack(note, child, path))) {
          noteOf_[child] = note;
          notes_.insert(note);
        }
      }
      findNotes(child, path);
    }
  }

  static bool isNoteReference(const xmlNode* link) {
    return marked(link, NOTE_REFERENCE_MARKS) || attributeOf(link, "role") == NOTE_REFERENCE_ROLE;
  }

  static bool isNoteTarget(const xmlNode* note) {
    const std::string role = attributeOf(note, "role");
    return marked(note, NOTE_TYPES) || std::find(NOTE_ROLES.begin(), NOTE_ROLES.end(), role) != NOTE_ROLES.end();
  }

  // Whether the note links back to the reference (or to the element that
  // holds it, as in <sup id="r1"><a href="#n1">).
  bool linksBack(xmlNode* note, const xmlNode* reference, const std::string& path) const {
    // Measured in bytes of text: 2000 still passes, 2001 does not. The limit applies to this test
    // alone; a link or target marked as a note by its markup is accepted at any length.
    if (textContent(note).size() > LONGEST_LINKED_NOTE) return false;
    std::vector<std::string> ids = {idOf(reference)};
    if (reference->parent) ids.push_back(idOf(reference->parent));
    const auto pathOfNote = pathOf_.find(note);
    const std::string& notePath = pathOfNote == pathOf_.end() ? path : pathOfNote->second;
    return pointsBackTo(note, notePath, path, ids);
  }

  bool pointsBackTo(const xmlNode* node, const std::string& notePath, const std::string& path,
                    const std::vector<std::string>& ids) const {
    for (xmlNode* child : childElements(node)) {
      if (elementName(child) == "a") {
        std::string fragment;
        const std::string to = resolveHref(notePath, attributeOf(child, "href"), &fragment);
        // ids holds empty strings where the reference or its parent has no id. Without the test
        // for an empty fragment, a link back to the document as a whole would match them.
        if (to == path && !fragment.empty() && std::find(ids.begin(), ids.end(), fragment) != ids.end()) return true;
      }
      if (pointsBackTo(child, notePath, path, ids)) return true;
    }
    return false;
  }

  // Decides which links are dropped from a note's text. Besides the markup it accepts the same two
  // targets as linksBack, the reference and its parent, here compared as nodes.
  bool isBackLink(const xmlNode* link, const xmlNode* reference, const std::string& notePath) const {
    if (marked(link, BACK_LINK_MARKS) || attributeOf(link, "role") == BACK_LINK_ROLE) return true;
    xmlNode* to = target(notePath, attributeOf(link, "href"));
    return to && (to == reference || to == reference->parent);
  }

  // Blocks met before the first chapter starts go to front_. Ask anew for each block: startChapter
  // may move the chapters in memory, which would leave an older reference dangling.
  std::vector<Block>& current() { return chapters_.empty() ? front_ : chapters_.back().blocks; }

  void startChapter(const std::string& title) {
    // Must come before the push, so that text already gathered ends the previous chapter instead
    // of opening the new one.
    flushParagraph();
    chapters_.push_back({title, {}});
  }

  // A chapter of the contents that starts at this element or inside it.
  void startChapterAt(const xmlNode* node) {
    const auto start = fragmentStarts_.find({path_, idOf(node)});
    if (start != fragmentStarts_.end()) {
      startChapter(start->second);
      return;
    }
    // Only headings and paragraphs are searched inside, because blocks() takes them whole and
    // would miss an anchor within. The children of a division are reached by blocks() itself;
    // searching them here would start the chapter too early, and then once more.
    if (isOneOf(elementName(node), HEADINGS) || elementName(node) == "p") {
      for (xmlNode* child : childElements(node)) startChapterAt(child);
    }
  }

  // Fills only an empty title, from the first heading of the chapter. The heading stays among the
  // blocks, and a chapter without one keeps its empty title.
  static void titleFromHeading(Chapter& chapter) {
    if (!chapter.title.empty()) return;
    for (const Block& block : chapter.blocks) {
      if (block.kind == Block::Kind::Heading) {
        chapter.title = collapsedBlanks(plainTextOf(block.content));
        return;
      }
    }
  }

  void flushParagraph() {
    // Holds for an empty pending_ as well, so flushing twice adds nothing. White space between two
    // block tags is dropped here too.
    if (std::all_of(pending_.begin(), pending_.end(), [](const Inline& piece) {
          return piece.kind == Inline::Kind::Text && trimmed(piece.text).empty();
        })) {
      pending_.clear();
      return;
    }
    current().push_back(paragraphBlock(std::move(pending_)));
    // A moved-from vector need not be empty, and the next paragraph must start from nothing.
    pending_.clear();
  }

  // Text and inline elements standing directly in a container gather into a paragraph that the
  // next block element, or the container's end, closes. So <div>One <i>two</i><p>Three</p></div>
  // gives two paragraphs, "One two" and "Three". A null parent gives none.
  void blocks(xmlNode* parent) {
    for (xmlNode* node = parent ? parent->children : nullptr; node; node = node->next) {
      if (!isElement(node) || !isBlockElement(node)) {
        if (isElement(node)) {
          const auto start = fragmentStarts_.find({path_, idOf(node)});
          // An anchor between blocks may open a chapter as well; the loose text before it is
          // flushed into the chapter that ends.
          if (start != fragmentStarts_.end()) startChapter(start->second);
        }
        inlineNode(node, pending_);
        continue;
      }
      // Comes before startChapterAt and flushParagraph, so a note left out here neither starts a
      // chapter nor ends an open paragraph.
      if (notes_.contains(node)) continue;
      startChapterAt(node);
      flushParagraph();
      const std::string name = elementName(node);
      if (isOneOf(name, HEADINGS)) {
        Inlines text;
        inlineChildren(node, text);
        current().push_back(headingBlock(std::move(text)));
      } else if (name == "hr") {
        current().push_back({Block::Kind::SceneBreak, {}, {}});
      } else if (name == "pre") {
        // The order of these cases matters: headings, rules and preformatted text keep their kind
        // even when marked as verse, while a p marked as verse becomes a poem and not a paragraph.
        preformatted(node);
      } else if (marked(node, VERSE_MARKS)) {
        verse(node);
      } else if (name == "p") {
        inlineChildren(node, pending_);
        flushParagraph();
      } else {
        blocks(node);
        // Closes loose text that follows the last block inside the container, which would
        // otherwise join the text after it.
        flushParagraph();
      }
    }
  }

  void inlineChildren(const xmlNode* parent, Inlines& out) {
    for (xmlNode* node = parent->children; node; node = node->next) inlineNode(node, out);
  }

  void inlineNode(xmlNode* node, Inlines& out) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      out.push_back(textInline(collapsedWhitespace(reinterpret_cast<const char*>(node->content))));
      return;
    }
    // Comments and processing instructions end here, as do note targets that stand inside a line.
    if (!isElement(node) || notes_.contains(node)) return;
    const std::string name = elementName(node);
    if (isOneOf(name, SKIPPED_ELEMENTS)) return;
    if (name == "br") {
      out.push_back({Inline::Kind::LineBreak, {}, {}});
    } else if (name == "img" || name == "image") {
      ++imagesLeftOut_;
    } else if (isOneOf(name, ITALIC_ELEMENTS)) {
      Inlines inner;
      inlineChildren(node, inner);
      out.push_back(spanInline(Inline::Kind::Italics, std::move(inner)));
    } else if (const auto note = noteOf_.find(node); note != noteOf_.end()) {
      // The note takes the place of the link, whose own text, such as a number, is not written.
      out.push_back(spanInline(Inline::Kind::Note, noteText(note->second, node)));
    } else {
      // Spans, superscripts and ordinary links leave no trace of their own; only what they hold is
      // kept.
      inlineChildren(node, out);
    }
  }

  // The note's text on one run: its paragraphs one after another, without
  // the links back to the reference.
  Inlines noteText(const xmlNode* note, const xmlNode* reference) {
    Inlines text;
    // Links inside the note are resolved against the document the note stands in, which may differ
    // from path_, the one holding the reference.
    const auto path = pathOf_.find(note);
    noteInlines(note, reference, path == pathOf_.end() ? path_ : path->second, text);
    for (Inline& piece : text) {
      if (piece.kind == Inline::Kind::LineBreak) piece = textInline(" ");
    }
    trimInlines(text);
    return text;
  }

  // A walk of its own beside inlineNode, which knows nothing of links back. It has to descend
  // through blocks, italics and other wrappers itself to find such a link at any depth.
  void noteInlines(const xmlNode* parent, const xmlNode* reference, const std::string& notePath, Inlines& out) {
    for (xmlNode* node = parent->children; node; node = node->next) {
      if (isElement(node) && elementName(node) == "a" && isBackLink(node, reference, notePath)) continue;
      if (isElement(node) && isBlockElement(node)) {
        // Keeps the last word of one paragraph apart from the first of the next once both stand on
        // one run.
        out.push_back(textInline(" "));
        noteInlines(node, reference, notePath, out);
        continue;
      }
      if (isElement(node) && isOneOf(elementName(node), ITALIC_ELEMENTS)) {
        Inlines inner;
        noteInlines(node, reference, notePath, inner);
        out.push_back(spanInline(Inline::Kind::Italics, std::move(inner)));
        continue;
      }
      if (isElement(node) && !noteOf_.contains(node) && !isOneOf(elementName(node), SKIPPED_ELEMENTS)) {
        noteInlines(node, reference, notePath, out);
        continue;
      }
      inlineNode(node, out);
    }
  }

  void preformatted(const xmlNode* node) {
    Block block{Block::Kind::Verse, {}, {}};
    const std::string text = textContent(node);
    std::size_t at = 0;
    // With <= a text ending in '\n' yields a last empty line: "a\n" gives "a" and "". Empty text
    // gives one line. Blanks are not collapsed on the way here, so indentation reaches textInline
    // as it stands.
    while (at <= text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      block.lines.push_back({textInline(text.substr(at, end - at))});
      at = end + 1;
    }
    current().push_back(std::move(block));
  }

  // A poem's lines end at <br/>, at each element marked as a line, and at
  // each paragraph or division; a paragraph or division that holds several
  // lines is a stanza, followed by an empty line.
  void verse(const xmlNode* node) {
    // Starts with one empty line, because verseLines and endLine write to lines.back() without a
    // test.
    Block block{Block::Kind::Verse, {}, {{}}};
    verseLines(node, block.lines);
    for (Inlines& line : block.lines) {
      if (!line.empty() && line.front().kind == Inline::Kind::Text) {
        line.front().text = std::string(trimmed(line.front().text));
      }
    }
    current().push_back(std::move(block));
  }

  // The last entry of lines is the open line, and every branch leaves one behind. A br opens a new
  // line unconditionally, so two in a row make an empty line.
  void verseLines(const xmlNode* parent, std::vector<Inlines>& lines) {
    for (xmlNode* node = parent->children; node; node = node->next) {
      if (!isElement(node)) {
        inlineNode(node, lines.back());
        continue;
      }
      if (notes_.contains(node)) continue;
      const std::string name = elementName(node);
      if (name == "br") {
        lines.emplace_back();
      } else if (marked(node, LINE_MARKS)) {
        // First closes loose text before the marked line. The line itself is then ended without
        // asking whether it holds anything, so an empty marked line stays as a gap in the poem.
        endLine(lines);
        inlineChildren(node, lines.back());
        lines.emplace_back();
      } else if (isBlockElement(node)) {
        endLine(lines);
        const std::size_t before = lines.size();
        verseLines(node, lines);
        endLine(lines);
        // Counts the lines the element added. From one open line, <p>a<br/>b</p> leads to three, a
        // difference of 2, so an empty line follows the stanza; <p>a</p> leads to two, a
        // difference of 1, and gets none.
        if (lines.size() - before > 1) lines.emplace_back();
      } else {
        inlineNode(node, lines.back());
      }
    }
  }

  // An open line with nothing but blank text is emptied and used again, so white space between
  // tags in the source makes no empty lines.
  static void endLine(std::vector<Inlines>& lines) {
    const Inlines& last = lines.back();
    const bool empty = std::all_of(last.begin(), last.end(), [](const Inline& piece) {
      return piece.kind == Inline::Kind::Text && trimmed(piece.text).empty();
    });
    if (empty) {
      lines.back().clear();
    } else {
      lines.emplace_back();
    }
  }

  const std::vector<ContentDocument>& documents_;
  const std::vector<ContentsEntry>& contents_;
  // The caller's counter, raised for images met by inlineNode and never reset here.
  int& imagesLeftOut_;
  std::map<std::string, std::string> documentStarts_;
  std::map<NodeKey, std::string> fragmentStarts_;
  std::map<NodeKey, xmlNode*> byId_;
  std::map<const xmlNode*, std::string> pathOf_;
  std::map<const xmlNode*, xmlNode*> noteOf_;
  std::set<const xmlNode*> notes_;
  std::vector<Chapter> chapters_;
  // Blocks from before the first chapter, handed to placeFrontMatter at the end of read().
  std::vector<Block> front_;
  Inlines pending_;
  std::string path_;
};

}  // namespace

// A fresh reader for each call, since none of its maps or gathered text is cleared between runs.
// The count is added to imagesLeftOut, so the caller sets its starting value.
std::vector<Chapter> readContent(const std::vector<ContentDocument>& documents,
                                 const std::vector<ContentsEntry>& contents, int& imagesLeftOut) {
  return ContentReader(documents, contents, imagesLeftOut).read();
}

}  // namespace korven::compiler::import
