// The built-in fixed data: that of the default book, "CIVICS and
// CHEMISTRY" (books/korven/). Its KORVEN.FCO holds exactly this, so that the
// default book reads the same with its fourth file and without.
#include <string_view>

#include "book/BookFixedData.h"

namespace korven::book {
namespace {

constexpr std::string_view BOOK_TITLE = "CIVICS and CHEMISTRY";
constexpr std::string_view BOOK_AUTHOR = "HARRIET OSWALD";
constexpr std::string_view BOOK_YEAR = "1874";

constexpr int CHAPTER_COUNT = 7;
inline constexpr std::array<std::uint8_t, CHAPTER_COUNT> CHAPTER_START_SECTIONS = {1, 2, 6, 9, 11, 14, 17};
inline constexpr std::array<std::string_view, CHAPTER_COUNT> CHAPTER_TITLES = {
    "Title Matter",
    "No. I: Of Salt, and the Commonwealth of the Table",
    "No. II: Of the Candle, and the Lighting of Streets",
    "No. III: Of Water and the Public Health",
    "No. IV: Bread, Yeast, and the Honest Market",
    "No. V: Soap, Smoke, and the Duties of Neighbours",
    "No. VI: The Ballot Box and the Crucible",
};

struct CodeMeaning {
  std::uint8_t code;
  char32_t character;
};

// The book's own glyphs: what its patched positions show where that is not
// their code page 437 character. The glyphs themselves are drawn in
// books/korven/glyphs.txt, whose headers name these characters. Positions
// not listed keep their code page 437 meaning: the punctuation of 21h-40h,
// the accented letters of 80h-95h, and the box drawing of the dialog frames
// and of the control codes.
constexpr std::array BOOK_CODES = {
    // Word characters 00h-09h and 0Fh-1Fh: letters code page 437 lacks.
    CodeMeaning{0x00, U'\u0101'},  // a with macron
    CodeMeaning{0x01, U'\u0153'},  // oe ligature
    CodeMeaning{0x02, U'\u0152'},  // OE ligature
    CodeMeaning{0x03, U'\u0113'},  // e with macron
    CodeMeaning{0x04, U'\u012B'},  // i with macron
    CodeMeaning{0x05, U'\u014D'},  // o with macron
    CodeMeaning{0x06, U'\u016B'},  // u with macron
    CodeMeaning{0x07, U'\u0103'},  // a with breve
    CodeMeaning{0x08, U'\u0115'},  // e with breve
    CodeMeaning{0x09, U'\u014F'},  // o with breve
    CodeMeaning{0x0F, U'\u0175'},  // w with circumflex
    CodeMeaning{0x10, U'\u0174'},  // W with circumflex
    CodeMeaning{0x11, U'\u0177'},  // y with circumflex
    CodeMeaning{0x12, U'\u0176'},  // Y with circumflex
    CodeMeaning{0x13, U'\u010D'},  // c with caron
    CodeMeaning{0x14, U'\u0161'},  // s with caron
    CodeMeaning{0x15, U'\u017E'},  // z with caron
    CodeMeaning{0x16, U'\u0159'},  // r with caron
    CodeMeaning{0x17, U'\u011B'},  // e with caron
    CodeMeaning{0x18, U'\u0151'},  // o with double acute
    CodeMeaning{0x19, U'\u0171'},  // u with double acute
    CodeMeaning{0x1A, U'\u0142'},  // l with stroke
    CodeMeaning{0x1B, U'\u0141'},  // L with stroke
    CodeMeaning{0x1C, U'\u0119'},  // e with ogonek
    CodeMeaning{0x1D, U'\u0105'},  // a with ogonek
    CodeMeaning{0x1E, U'\u0107'},  // c with acute
    CodeMeaning{0x1F, U'\u0144'},  // n with acute
    // A word character that shows as a blank: words it joins never break.
    CodeMeaning{0x9D, U'\u00A0'},
    CodeMeaning{OPEN_QUOTE, U'\u201C'},
    CodeMeaning{CLOSE_QUOTE, U'\u201D'},
    // The two halves of a dash: both show as a horizontal line, so that a
    // dash of two cells reads as one stroke.
    CodeMeaning{DASH_LEFT_HALF, U'\u2500'},
    CodeMeaning{DASH_RIGHT_HALF, U'\u2500'},
    // Capital accented letters code page 437 lacks (plain characters show
    // them as A and E).
    CodeMeaning{0xDF, U'\u00C0'},
    CodeMeaning{0xE0, U'\u00C8'},
};

// Characters that have a code without being what the code shows: the
// single quotation marks are the apostrophe, the long dash the dash code.
constexpr std::array BOOK_ALIASES = {
    CodeMeaning{'\'', U'\u2018'},
    CodeMeaning{'\'', U'\u2019'},
    CodeMeaning{CODE_DASH, U'\u2014'},
};

template <std::size_t Capacity>
FixedText<Capacity> textOf(std::string_view text) {
  FixedText<Capacity> fixed;
  fixed.assign(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  return fixed;
}

BookFixedData makeBuiltInFixedData() {
  BookFixedData data;
  data.title = textOf<TITLE_LINE_CELLS>(BOOK_TITLE);
  data.author = textOf<TITLE_LINE_CELLS>(BOOK_AUTHOR);
  data.year = textOf<TITLE_LINE_CELLS>(BOOK_YEAR);
  ChapterTable& chapters = data.chapters;
  chapters.chapterCount = CHAPTER_COUNT;
  chapters.chapterNumberBase = 0;
  std::copy(CHAPTER_START_SECTIONS.begin(), CHAPTER_START_SECTIONS.end(), chapters.chapterFirstCheckpoint.begin());
  chapters.chapterFirstCheckpoint[CHAPTER_COUNT] = SECTION_COUNT;
  for (std::size_t chapter = 0; chapter < CHAPTER_TITLES.size(); ++chapter) {
    chapters.chapterTitles[chapter] = textOf<CHAPTER_NAME_CELLS>(CHAPTER_TITLES[chapter]);
  }
  for (const CodeMeaning& meaning : BOOK_CODES) data.characters.characterOfCode[meaning.code] = meaning.character;
  for (const CodeMeaning& alias : BOOK_ALIASES) data.characters.addAlias(alias.character, alias.code);
  return data;
}

}  // namespace

const BookFixedData& builtInFixedData() {
  static const BookFixedData data = makeBuiltInFixedData();
  return data;
}

}  // namespace korven::book
