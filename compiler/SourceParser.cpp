// Source lines become section bytes through a small state machine. The one
// subtle part is what stands between two pieces of text: a source line
// break inside a paragraph is a blank, a directive line needs a line end
// before and after it, and an empty line is the paragraph mark between two
// paragraphs of prose but an empty row anywhere else. That choice is made
// lazily, when the next piece of text arrives (the pending separator).
//
// Without @section lines the whole text is one section, and each place where
// a separator ends a paragraph, outside italics and notes, is offered as a
// cut where the compiler may begin a section (SectionCut).
//
// The title screen's lines and the chapters are directives of their own:
// they add nothing to the sections' bytes, so a source reads the same with
// them and without.
#include "compiler/SourceParser.h"

#include <optional>
#include <utility>

#include "book/BookFixedData.h"
#include "book/BookFormat.h"
#include "common/Hex.h"
#include "common/Utf8.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

// What is still owed between the text already written and the next piece. Nothing is written until
// that piece arrives, so a separator left over at the end of a section disappears.
enum class Separator { None, Blank, Line, Paragraph };
// Prose drops blanks at the start of a line and after a mark and shrinks other runs to one; Block
// shrinks runs too but refuses '|' and '~'; Verse keeps the blanks before and between words.
enum class Mode { Prose, Block, Verse };

constexpr std::string_view COMMENT_PREFIX = "%%";
constexpr char DIRECTIVE_PREFIX = '@';
constexpr std::uint8_t BLANK = ' ';
constexpr std::uint8_t ESCAPED_BAR = 0xB3;  // '|' itself is the line-end mark
constexpr char32_t ELLIPSIS = U'\u2026';
constexpr char32_t RIGHT_DOUBLE_QUOTE = U'\u201D';
constexpr char32_t RIGHT_SINGLE_QUOTE = U'\u2019';
constexpr char32_t BYTE_ORDER_MARK = U'\uFEFF';
constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool isControlCode(std::uint8_t code) {
  switch (code) {
    case CODE_ITALICS:
    case CODE_RESET:
    case CODE_INVERT_CASE:
    case CODE_END_OF_BOOK:
    case CODE_DASH:
    case CODE_RULE:
    case CODE_CENTRE:
    case CODE_STARS:
    case CODE_RIGHT:
    case CODE_POETRY:
    case CODE_NOTE:
    case CODE_ALL_CAPS:
    case CODE_TAB:
    case LINE_END_MARK:
    case PARAGRAPH_MARK:
      return true;
    default:
      return false;
  }
}

constexpr int HEX_BASE = 16;

// Calls `visit` with each line of the source (without its line break and a
// carriage return before it) and the line's number.
template <typename Visit>
void forEachLine(std::string_view source, Visit visit) {
  int lineNumber = 0;
  std::size_t at = source.starts_with(UTF8_BYTE_ORDER_MARK) ? UTF8_BYTE_ORDER_MARK.size() : 0;
  while (at <= source.size()) {
    std::size_t end = source.find('\n', at);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    visit(line, ++lineNumber);
    at = end + 1;
  }
}

// The name of a directive line: what follows '@' up to the first blank.
std::string_view directiveName(std::string_view line) {
  const std::size_t nameEnd = line.find_first_of(" \t");
  return line.substr(1, nameEnd == std::string_view::npos ? std::string_view::npos : nameEnd - 1);
}

bool isDirective(std::string_view line) { return line.starts_with(DIRECTIVE_PREFIX); }

bool hasSectionLines(std::string_view source) {
  bool found = false;
  forEachLine(source, [&](std::string_view line, int) {
    if (isDirective(line) && directiveName(line) == "section") found = true;
  });
  return found;
}

class SourceParser {
 public:
  SourceParser(std::string_view source, const std::string& fileName, const CharacterTable& characters)
      : source_(source), characters_(characters), placing_(!hasSectionLines(source)) {
    book_.fileName = fileName;
    if (placing_) {
      book_.sections.emplace_back();
      book_.sections.back().start = {1, 1};
    }
  }

  BookText parse() {
    int lastLine = 0;
    forEachLine(source_, [&](std::string_view line, int lineNumber) {
      parseLine(line, lineNumber);
      lastLine = lineNumber;
    });
    if (pendingChapter_) throw error({pendingChapter_->line, 1}, "@chapter is not followed by a @section line");
    if (!book_.sections.empty()) endSection({lastLine, 1});
    if (placing_) {
      book_.unplaced = UnplacedText{std::move(book_.sections.front()), std::move(cuts_), std::move(chapterStarts_)};
      book_.sections.clear();
      return std::move(book_);
    }
    if (book_.sections.size() != SECTION_COUNT) {
      throw CompileError(book_.fileName + ": the book has " + std::to_string(book_.sections.size()) +
                         " sections; it needs exactly " + std::to_string(SECTION_COUNT) +
                         " (@section lines: the help page and 17 of the book)");
    }
    return std::move(book_);
  }

 private:
  CompileError error(ByteOrigin at, const std::string& message) const {
    return CompileError(book_.locate(at), message);
  }

  static bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

  void parseLine(std::string_view line, int lineNumber) {
    if (line.starts_with(COMMENT_PREFIX)) return;
    if (isDirective(line)) {
      parseDirective(line, lineNumber);
      return;
    }
    if (!isBlankLine(line)) {
      refuseAfterPendingChapter({lineNumber, 1});
      textSeen_ = true;
    }
    if (book_.sections.empty()) {
      if (isBlankLine(line)) return;
      throw error({lineNumber, 1}, "text before the first @section");
    }
    if (isBlankLine(line)) {
      if (sectionHasContent()) pending_ = Separator::Paragraph;
      return;
    }
    if (verse_) {
      startVerseLine({lineNumber, 1});
      parseInline(line, lineNumber, 1, Mode::Verse);
      pending_ = Separator::Line;
      return;
    }
    const bool endedByMark = parseInline(line, lineNumber, 1, Mode::Prose);
    pending_ = endedByMark ? Separator::None : Separator::Blank;
    lastWasProse_ = true;
  }

  void parseDirective(std::string_view line, int lineNumber) {
    const std::string_view name = directiveName(line);
    const std::size_t nameEnd = line.find_first_of(" \t");
    std::string_view argument;
    int argumentColumn = static_cast<int>(line.size()) + 1;
    if (nameEnd != std::string_view::npos) {
      const std::size_t argumentStart = line.find_first_not_of(" \t", nameEnd);
      if (argumentStart != std::string_view::npos) {
        argument = line.substr(argumentStart);
        argumentColumn = static_cast<int>(argumentStart) + 1;
      }
    }
    const ByteOrigin at{lineNumber, 1};
    if (name == "section") {
      if (!book_.sections.empty()) endSection(at);
      book_.sections.emplace_back();
      book_.sections.back().start = at;
      startPendingChapter();
      textSeen_ = true;
      return;
    }
    if (note_) throw error(at, "a directive inside a note: close the note with '}' first");
    if (name == "title" || name == "author" || name == "year") {
      parseTitleLine(name, argument, at, argumentColumn);
      return;
    }
    if (name == "chapter") {
      parseChapter(argument, at, argumentColumn);
      return;
    }
    refuseAfterPendingChapter(at);
    textSeen_ = true;
    if (book_.sections.empty()) throw error(at, "@" + std::string(name) + " before the first @section");
    const bool takesText = name == "centre" || name == "right";
    const bool known = takesText || name == "verse" || name == "end" || name == "rule" || name == "stars";
    if (!known) throw error(at, "unknown directive @" + std::string(name));
    if (!takesText && !argument.empty()) {
      throw error({lineNumber, argumentColumn}, "@" + std::string(name) + " takes nothing after it");
    }
    if (name == "verse") {
      if (verse_) throw error(at, "@verse inside verse");
      verse_ = true;
      verseStarted_ = false;
      verseStart_ = at;
    } else if (name == "end") {
      if (!verse_) throw error(at, "@end without @verse");
      if (!verseStarted_) throw error(at, "verse without any lines");
      emit(CODE_POETRY, at);
      verse_ = false;
      pending_ = Separator::Line;
      lastWasProse_ = false;
    } else if (verse_) {
      throw error(at, "@" + std::string(name) + " inside verse: end the verse with @end first");
    } else if (takesText) {
      if (argument.empty()) throw error(at, "@" + std::string(name) + " needs the text of its line");
      startBlock(at);
      emit(name == "centre" ? CODE_CENTRE : CODE_RIGHT, at);
      parseInline(argument, lineNumber, argumentColumn, Mode::Block);
      pending_ = Separator::Line;
      lastWasProse_ = false;
    } else {
      startBlock(at);
      emit(name == "rule" ? CODE_RULE : CODE_STARS, at);
      lineOpen_ = false;
      pending_ = Separator::None;
      lastWasProse_ = false;
    }
  }

  // @title, @author, @year: once each, before the book's text, one line of
  // the title screen.
  void parseTitleLine(std::string_view name, std::string_view argument, ByteOrigin at, int argumentColumn) {
    const std::string directive = std::string("@").append(name);
    std::optional<BookCodes>& line = name == "title" ? book_.title : name == "author" ? book_.author : book_.year;
    int& seenOn = name == "title" ? titleLine_ : name == "author" ? authorLine_ : yearLine_;
    if (seenOn != 0)
      throw error(at, "a second " + directive + " (the first is on line " + std::to_string(seenOn) + ")");
    if (textSeen_) throw error(at, directive + " must come before the book's text and its first @section");
    if (argument.empty()) throw error(at, directive + " needs its text");
    line = plainCodes(argument, at.line, argumentColumn);
    refuseWider(line->size(), TITLE_LINE_CELLS, at, directive + " is");
    seenOn = at.line;
  }

  // A chapter starts at the next section: in a source with @section lines,
  // at the @section that must follow before anything else.
  void parseChapter(std::string_view argument, ByteOrigin at, int argumentColumn) {
    refuseAfterPendingChapter(at);
    if (book_.chapters.size() >= static_cast<std::size_t>(MAX_CHAPTERS)) {
      throw error(at, "a book has at most " + std::to_string(MAX_CHAPTERS) + " chapters");
    }
    ChapterStart chapter;
    chapter.line = at.line;
    if (!argument.empty()) chapter.title = plainCodes(argument, at.line, argumentColumn);
    refuseWider(chapter.title.size(), CHAPTER_NAME_CELLS, at, "the chapter title is");
    if (!placing_) {
      pendingChapter_ = std::move(chapter);
    } else {
      book_.chapters.push_back(std::move(chapter));
      forceSectionStart(at);
    }
  }

  void startPendingChapter() {
    if (!pendingChapter_) return;
    const int section = static_cast<int>(book_.sections.size()) - 1;
    if (section == 0) throw error({pendingChapter_->line, 1}, "the help page, the first @section, is in no chapter");
    pendingChapter_->section = section;
    book_.chapters.push_back(std::move(*pendingChapter_));
    pendingChapter_.reset();
  }

  void refuseAfterPendingChapter(ByteOrigin at) const {
    if (pendingChapter_) {
      throw error(at, "@chapter on line " + std::to_string(pendingChapter_->line) +
                          " must be followed by a @section line before anything else");
    }
  }

  void refuseWider(std::size_t cells, std::size_t width, ByteOrigin at, const std::string& what) const {
    if (cells > width) {
      throw error(at, what + " " + std::to_string(cells) + " cells wide; it has " + std::to_string(width));
    }
  }

  // A directive's text as it stands, with no markup: each character one code.
  BookCodes plainCodes(std::string_view text, int lineNumber, int firstColumn) const {
    BookCodes codes;
    int column = firstColumn;
    while (!text.empty()) {
      const ByteOrigin where{lineNumber, column++};
      const std::optional<char32_t> decoded = nextUtf8(text);
      if (!decoded) throw error(where, "malformed UTF-8");
      codes.push_back(codeOf(*decoded, where));
    }
    while (!codes.empty() && codes.back() == BLANK) codes.pop_back();
    return codes;
  }

  bool sectionHasContent() const { return current().bytes.size() > sectionBegin_; }
  SectionText& current() { return book_.sections.back(); }
  const SectionText& current() const { return book_.sections.back(); }

  // Bytes and origins grow in step, so one index means the same byte in both. An ordinary byte, a
  // dash, a tab or a note opens the line; an italics or centring code alone does not, and so calls
  // for no line end.
  void emit(std::uint8_t code, ByteOrigin at) {
    current().bytes.push_back(code);
    current().origins.push_back(at);
    if (code == LINE_END_MARK || code == PARAGRAPH_MARK) {
      lineOpen_ = false;
    } else if (!isControlCode(code) || code == CODE_DASH || code == CODE_TAB || code == CODE_NOTE) {
      lineOpen_ = true;
    }
  }

  // Where the compiler sections the text itself, the next byte may begin a
  // section; not inside italics or a note, which must close in theirs.
  void offerCut(ByteOrigin at, bool replacesParagraphMark) {
    if (!placing_ || italics_ || note_) return;
    cuts_.push_back({current().bytes.size(), replacesParagraphMark, false, at});
  }

  // A chapter begins a section where the compiler sections the text: what
  // stands before it closes as a section does. A chapter with no text
  // before the next one would begin the same section.
  void forceSectionStart(ByteOrigin at) {
    endSection(at);
    const std::size_t begin = current().bytes.size();
    if (!chapterStarts_.empty() && chapterStarts_.back() == begin) {
      throw error({book_.chapters[book_.chapters.size() - 2].line, 1}, "this chapter has no text before the next");
    }
    sectionBegin_ = begin;
    chapterStarts_.push_back(begin);
    if (begin > 0) cuts_.push_back({begin, false, true, at});
  }

  // Ends the line in progress before a line of its own (a heading, a rule,
  // a verse); an empty source line before it becomes an empty row.
  void startBlock(ByteOrigin at) {
    if (lineOpen_) emit(LINE_END_MARK, at);
    if (pending_ == Separator::Paragraph) {
      offerCut(at, false);
      emit(LINE_END_MARK, at);
    }
    pending_ = Separator::None;
  }

  void startVerseLine(ByteOrigin at) {
    if (!verseStarted_) {
      startBlock(at);
      emit(CODE_POETRY, at);
      verseStarted_ = true;
      return;
    }
    if (pending_ == Separator::Paragraph) {
      // The first line end closes the last line of the stanza, the second makes the empty row
      // before the next.
      emit(LINE_END_MARK, at);
      emit(LINE_END_MARK, at);
    } else if (lineOpen_) {
      emit(LINE_END_MARK, at);
    }
    pending_ = Separator::None;
  }

  void startProse(ByteOrigin at, bool explicitBreak) {
    switch (pending_) {
      case Separator::None:
        break;
      case Separator::Blank:
        if (!explicitBreak) emit(BLANK, at);
        break;
      case Separator::Line:
        if (lineOpen_) emit(LINE_END_MARK, at);
        break;
      case Separator::Paragraph:
        if (explicitBreak) {
          if (lineOpen_) emit(LINE_END_MARK, at);
          offerCut(at, false);
        } else if (lineOpen_ && lastWasProse_) {
          offerCut(at, true);
          emit(PARAGRAPH_MARK, at);
        } else {
          if (lineOpen_) emit(LINE_END_MARK, at);
          offerCut(at, false);
          emit(PARAGRAPH_MARK, at);
        }
        break;
    }
    pending_ = Separator::None;
  }

  // A paragraph mark before anything else in a section would give an empty
  // first row, both when the section is jumped to and after the line end
  // that closes the section before, so the indent is written as the blanks
  // the mark would give: reading on into the section and positioning at its
  // checkpoint show the same line.
  bool startsSectionWithIndent(char32_t c, Mode mode, ByteOrigin at) {
    if (c != '~' || mode != Mode::Prose || sectionHasContent()) return false;
    for (int i = 0; i < PARAGRAPH_INDENT_BLANKS; ++i) emit(BLANK, at);
    return true;
  }

  // The blanks between a word and the note after it, as (first byte, count).
  std::pair<std::size_t, std::size_t> blanksBeforeNote() const {
    const std::vector<std::uint8_t>& bytes = current().bytes;
    const std::size_t sectionBytes = bytes.size() - sectionBegin_;
    std::size_t blanks = 0;
    while (blanks < sectionBytes && bytes[bytes.size() - 1 - blanks] == BLANK) ++blanks;
    if (blanks == 0 || blanks == sectionBytes) return {bytes.size(), 0};
    const std::uint8_t before = bytes[bytes.size() - 1 - blanks];
    // Blanks after a line end are an indent, not a gap between words.
    if (before == LINE_END_MARK || before == PARAGRAPH_MARK || before == CODE_POETRY) return {bytes.size(), 0};
    return {bytes.size() - blanks, blanks};
  }

  // With notes hidden the text on both sides of a note joins, so a note
  // between two blanks ("word {note} next") would leave two of them; the
  // note is moved to touch the word before it, as in word{note} next. A
  // word right after the note ("word. {note}Next") keeps the blank before.
  void closeGapBeforeNote(std::string_view rest) {
    const auto [first, count] = noteGap_;
    noteGap_ = {0, 0};
    std::string_view next = rest;
    const std::optional<char32_t> after = rest.empty() ? std::nullopt : nextUtf8(next);
    if (count == 0 || (after && !endsWordRun(*after))) return;
    std::vector<std::uint8_t>& bytes = current().bytes;
    std::vector<ByteOrigin>& origins = current().origins;
    // The indexes were taken when the note opened, and bytes have only been appended since, so
    // they still hold. In "word {note} next" index 4 goes; origins must lose the same entries to
    // stay aligned.
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(first),
                bytes.begin() + static_cast<std::ptrdiff_t>(first + count));
    origins.erase(origins.begin() + static_cast<std::ptrdiff_t>(first),
                  origins.begin() + static_cast<std::ptrdiff_t>(first + count));
  }

  // Whether a character after a note leaves no word against it.
  static bool endsWordRun(char32_t c) {
    return c == ' ' || c == '\t' || c == '|' || c == '~' || c == '.' || c == ',' || c == ';' || c == ':' || c == '!' ||
           c == '?' || c == ')' || c == ']' || c == RIGHT_DOUBLE_QUOTE || c == RIGHT_SINGLE_QUOTE;
  }

  // Parses the markup of one piece of text; returns whether it ended with an
  // explicit line end or paragraph mark.
  bool parseInline(std::string_view text, int lineNumber, int firstColumn, Mode mode) {
    // Blanks are held back until something follows them, so those at the end of a line vanish in
    // every mode.
    int pendingBlanks = 0;
    // Verse lines and blocks have had their separator settled by the caller; prose waits for its
    // first content.
    bool started = mode != Mode::Prose;
    bool skipBlanks = mode == Mode::Prose;
    bool endedByMark = false;
    int column = firstColumn;
    std::size_t at = 0;
    // Runs before each piece of content is written. Ahead of an explicit break the held blanks are
    // dropped, so "one | two" becomes "one|two" in prose. It clears skipBlanks and endedByMark, so
    // the branch for '|' and '~' must set them after the call.
    auto beginContent = [&](ByteOrigin where, bool explicitBreak) {
      if (!started) {
        startProse(where, explicitBreak);
        started = true;
      }
      if (!explicitBreak) {
        for (; pendingBlanks > 0; --pendingBlanks) emit(BLANK, where);
      }
      pendingBlanks = 0;
      skipBlanks = false;
      endedByMark = false;
    };
    while (at < text.size()) {
      const ByteOrigin where{lineNumber, column};
      std::string_view rest = text.substr(at);
      const std::optional<char32_t> decoded = nextUtf8(rest);
      if (!decoded) throw error(where, "malformed UTF-8");
      const char32_t c = *decoded;
      // nextUtf8() shortens rest by the bytes it read, while the column goes up by one for each
      // character, however many bytes it has.
      at = text.size() - rest.size();
      ++column;
      if (c == ' ') {
        if (!skipBlanks) pendingBlanks = mode == Mode::Verse ? pendingBlanks + 1 : 1;
        continue;
      }
      if (c == BYTE_ORDER_MARK) continue;
      if (c == '|' || c == '~') {
        beginContent(where, true);
        if (mode == Mode::Block) throw error(where, "a line end inside a heading or signature line");
        if (!startsSectionWithIndent(c, mode, where)) emit(c == '|' ? LINE_END_MARK : PARAGRAPH_MARK, where);
        skipBlanks = mode == Mode::Prose;
        endedByMark = true;
        continue;
      }
      beginContent(where, false);
      if (c == '\\') {
        if (at >= text.size()) throw error(where, "a backslash at the end of a line");
        const char next = text[at];
        ++at;
        ++column;
        parseEscape(next, text, at, column, where);
      } else if (c == '_') {
        emit(CODE_ITALICS, where);
        // The same code switches italics on and off, so the parser tracks which one this is and
        // keeps the position for the message about italics left open.
        italics_ = !italics_;
        if (italics_) italicsStart_ = where;
      } else if (c == '{') {
        if (note_) throw error(where, "a note inside a note");
        // Measured before CODE_NOTE is written, while the blanks are still the last bytes.
        noteGap_ = blanksBeforeNote();
        note_ = true;
        noteStart_ = where;
        // A note counts its italics from off and must close its own; the outer state comes back at
        // '}', so italics may stay open around a note.
        italicsBeforeNote_ = italics_;
        italics_ = false;
        emit(CODE_NOTE, where);
      } else if (c == '}') {
        if (!note_) throw error(where, "'}' without an open note");
        if (italics_) throw error(italicsStart_, "italics not closed inside the note");
        note_ = false;
        italics_ = italicsBeforeNote_;
        emit(CODE_NOTE, where);
        closeGapBeforeNote(text.substr(at));
      } else if (c == '-') {
        // "---" gives a dash and a hyphen; two hyphens in a row are written "\-\-".
        if (at < text.size() && text[at] == '-') {
          ++at;
          ++column;
          emit(CODE_DASH, where);
        } else {
          emit('-', where);
        }
      } else if (c == '\t') {
        emit(CODE_TAB, where);
      } else if (c == ELLIPSIS) {
        for (int i = 0; i < 3; ++i) emit('.', where);
      } else {
        emit(codeOf(c, where), where);
      }
    }
    return endedByMark;
  }

  void parseEscape(char next, std::string_view text, std::size_t& at, int& column, ByteOrigin where) {
    switch (next) {
      case '\\':
      case '_':
      case '{':
      case '}':
      case '@':
      case '-':
      case '%':
        emit(static_cast<std::uint8_t>(next), where);
        return;
      case '|':
        emit(ESCAPED_BAR, where);
        return;
      case 't':
        emit(CODE_TAB, where);
        return;
      case 'x': {
        const int high = at < text.size() ? hexDigitValue(text[at]) : -1;
        const int low = at + 1 < text.size() ? hexDigitValue(text[at + 1]) : -1;
        if (high < 0 || low < 0) throw error(where, "\\x needs two hexadecimal digits");
        at += 2;
        column += 2;
        emit(static_cast<std::uint8_t>(high * HEX_BASE + low), where);
        return;
      }
      case '~':
        throw error(where, "a tilde cannot be shown: its code is the paragraph mark");
      default:
        throw error(where, std::string("unknown escape \\") + next);
    }
  }

  std::uint8_t codeOf(char32_t c, ByteOrigin where) const {
    const std::optional<std::uint8_t> code = characters_.codeOf(c);
    if (!code) throw error(where, "character " + unicodeName(c) + " has no code in the book's code page");
    if (*code == CODE_DASH) return *code;
    if (isControlCode(*code)) {
      throw error(where, "character " + unicodeName(c) + " stands on a control code of the book's text");
    }
    return *code;
  }

  // Italics, notes and verse must be closed within their section. An open line gets its line end
  // here, so the next section starts on a fresh line, and the pending separator is dropped.
  void endSection(ByteOrigin at) {
    if (note_) throw error(noteStart_, "note not closed by the end of the section");
    if (verse_) throw error(verseStart_, "verse not ended with @end by the end of the section");
    if (italics_) throw error(italicsStart_, "italics not closed by the end of the section");
    if (lineOpen_) emit(LINE_END_MARK, at);
    lineOpen_ = false;
    pending_ = Separator::None;
    lastWasProse_ = false;
  }

  std::string_view source_;
  const CharacterTable& characters_;
  const bool placing_;  // no @section lines: the compiler places the sections
  BookText book_;
  std::vector<SectionCut> cuts_;
  std::vector<std::size_t> chapterStarts_;
  std::size_t sectionBegin_ = 0;  // the current section's first byte in its text
  // The chapter of an @chapter whose @section has not come yet.
  std::optional<ChapterStart> pendingChapter_;
  // Whether anything of the book has come: text, a directive of the text or
  // a @section.
  bool textSeen_ = false;
  int titleLine_ = 0, authorLine_ = 0, yearLine_ = 0;
  Separator pending_ = Separator::None;
  // Something written since the last line end or paragraph mark still needs one.
  bool lineOpen_ = false;
  // Tells an empty line between two paragraphs from one after a heading, a rule, stars or verse.
  bool lastWasProse_ = false;
  bool verse_ = false;
  bool verseStarted_ = false;
  bool italics_ = false;
  bool italicsBeforeNote_ = false;
  bool note_ = false;
  std::pair<std::size_t, std::size_t> noteGap_{0, 0};
  ByteOrigin verseStart_, italicsStart_, noteStart_;
};

}  // namespace

BookText parseBookSource(std::string_view source, const std::string& fileName, const CharacterTable& characters) {
  return SourceParser(source, fileName, characters).parse();
}

}  // namespace korven::compiler
