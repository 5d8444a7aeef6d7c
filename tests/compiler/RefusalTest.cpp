// What the compiler refuses, and that it says where and why.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "compiler/Compiler.h"
#include "compiler/Picture.h"
#include "tests/compiler/RefusalOf.h"

namespace korven::compiler {
namespace {

using test::refusalOf;

struct Refusal {
  std::string source;
  // A part of the expected message, looked for anywhere in it. Where it starts with the file, line
  // and column, the place is checked too; otherwise only the reason is.
  std::string message;
};

TEST(CompilerRefusals, SourceFaultsNameTheirPlace) {
  // Enough words to keep section 2 above the least number of tokens, so that the fault put after
  // them is what gets refused.
  const std::string filler = fillerText(60, 1);
  const std::vector<Refusal> refusals = {
      {"text first\n" + fixtureBook({}), "book.txt:1:1: text before the first @section"},
      {fixtureBook({{2, filler + "\nA snowman \u2603 here."}}), "book.txt:32:11: character U+2603 has no code"},
      {fixtureBook({{2, filler + "\n\u251C"}}), "stands on a control code"},
      {fixtureBook({{2, filler + " _open"}}), "italics not closed by the end of the section"},
      {fixtureBook({{2, filler + " {open"}}), "note not closed"},
      {fixtureBook({{2, filler + " {a {b} c}"}}), "a note inside a note"},
      {fixtureBook({{2, filler + " {a _b} c"}}), "italics not closed inside the note"},
      {fixtureBook({{2, filler + "\n@verse\nline"}}), "verse not ended with @end"},
      {fixtureBook({{2, filler + "\n@centre"}}), "@centre needs the text of its line"},
      {fixtureBook({{2, filler + "\n@part 3"}}), "unknown directive @part"},
      {fixtureBook({{2, filler + " \\q"}}), "unknown escape \\q"},
      {fixtureBook({{2, filler + " \\~"}}), "a tilde cannot be shown"},
      {fixtureBook({{2, filler + " x\\xC3y"}}), "cannot stand alone between words"},
      {fixtureBook({{2, filler + " x\\_y"}}), "may not begin with '_'"},
      {fixtureBook({{2, filler + " " + std::string(43, 'w')}}), "book.txt:31:323: text without a blank"},
      {fixtureBook({{2, filler + " " + std::string(30, 'w') + "," + std::string(12, 'v')}}),
       "text without a blank, hyphen or dash runs on for more than 42 columns"},
      {fixtureBook({{2, "Too short a section."}}),
       "book.txt:30:1: section 2 has 5 tokens; every section needs at least 41"},
      {fixtureBook({{0, fillerRows(24, 0)}}),
       "book.txt:1:1: the help page fills 24 rows at margins 0; it must fill exactly 25, one screen"},
      {fixtureBook({{0, fillerRows(31, 0)}}), "book.txt:1:1: the help page fills 31 rows at margins 0"},
      // A row too wide for the screen wraps into two.
      {fixtureBook({{0, fillerText(20, 0) + "|\n" + fillerRows(24, 0)}}), "the help page fills 26 rows"},
      // The reader's settings choose how notes show: a note that makes a
      // row of its own when written out makes the page one row longer.
      {fixtureBook({{0, std::string(70, '-') + "{" + fillerText(3, 0) + "}|\n" + fillerRows(24, 0)}}),
       "book.txt:1:1: the help page fills 26 rows at margins 0 (notes inline); it must fill exactly 25"},
      {fixtureBook({}).substr(0, fixtureBook({}).rfind("@section")), "the book has 17 sections; it needs exactly 18"},
  };
  for (const Refusal& refusal : refusals) {
    // A source that is not refused gives "(compiled)", which holds none of the expected messages,
    // so it fails here as well. The check does not end the test, and the remaining cases still
    // run.
    EXPECT_NE(refusalOf(refusal.source).find(refusal.message), std::string::npos)
        << "expected: " << refusal.message << "\n     got: " << refusalOf(refusal.source);
  }
}

// Without @section lines the compiler places the sections; a text it cannot
// cut into 17 of at least 41 tokens is refused, saying why.
TEST(CompilerRefusals, TextsTooShortForTheirSections) {
  // Single newlines do not end a paragraph, so these 40 lines offer one place to begin a section,
  // the start. Joining two copies with one more newline makes a blank line, and so a second place.
  std::string oneParagraph;
  for (int line = 0; line < 40; ++line) oneParagraph += fillerText(30, line) + "\n";
  std::string paragraphs;
  for (int p = 0; p < 40; ++p) paragraphs += fillerText(30, p) + "\n\n";
  // The opening sentence counts as a chapter of its own, so with the 17 made by the loop there are
  // 18, one too many.
  std::string chapters = "Before the first chapter.\n\n";
  for (int c = 1; c <= 17; ++c) chapters += "@chapter\n" + fillerText(60, c) + "\n\n";
  // Tokens are words and the marks between them: "A chapter of a few words." has six words and a
  // full stop, 7 in all. The two short paragraphs have 3 + 1 + 3 + 1 = 8, the first full stop and
  // the paragraph break being one token. The 697 is 17 sections times 41 tokens.
  const std::vector<Refusal> refusals = {
      {"@chapter One\nA chapter of a few words.\n\n@chapter Two\n" + paragraphs,
       "book.txt:1:1: this chapter has 7 tokens; it begins a section, and a section needs at least 41"},
      {"@chapter One\n\n@chapter Two\n" + paragraphs, "book.txt:1:1: this chapter has no text before the next"},
      {paragraphs + "@chapter One\n@chapter Two\n" + paragraphs,
       "book.txt:81:1: this chapter has no text before the next"},
      {chapters,
       "book.txt: the text makes 18 chapters (the text before the first @chapter is one); a book has at most 17"},
      {"A short book.\n\nOf two paragraphs.\n",
       "book.txt: the book is too short: its text has 8 tokens, and its 17 sections of at least 41 tokens take 697"},
      {"", "book.txt: the book is too short: its text has 0 tokens"},
      {oneParagraph, "book.txt: the book's text offers 1 place to begin a section"},
      {oneParagraph + "\n" + oneParagraph, "offers 2 places to begin a section (its start, a paragraph break"},
  };
  for (const Refusal& refusal : refusals) {
    EXPECT_NE(refusalOf(refusal.source).find(refusal.message), std::string::npos)
        << "expected: " << refusal.message << "\n     got: " << refusalOf(refusal.source);
  }
}

TEST(CompilerRefusals, GlyphSourceFaults) {
  // This book compiles with the default glyphs, so a refusal below comes from the glyph source.
  const std::string book = fixtureBook({});
  const std::string glyphs = defaultGlyphSource();
  // The match starts at the newline that ends the row before glyph 01. The first case cuts one
  // character later, to keep that newline and drop the header.
  const std::size_t secondGlyph = glyphs.find("\n01 ");
  // The inner search stops at the newline before the header of glyph 00. Adding 1 steps past it,
  // so the outer search finds the end of the header line and not its start; the last 1 leads to
  // the first row.
  const std::size_t firstRows = glyphs.find('\n', glyphs.find("\n00 ") + 1) + 1;
  // Sixteen rows of 8 characters and a newline, 144 characters in all.
  const std::string firstGlyph = glyphs.substr(firstRows, 16 * 9);
  // The 135 dots have no newline among them and so make one row that is too long. The headers with
  // a bad character are followed by good rows, so only the header can be at fault: a surrogate, a
  // value above U+10FFFF, two digits where four are needed, and a G among the digits. Column 4 is
  // where the U stands, after "00 ".
  const std::vector<Refusal> refusals = {
      {glyphs.substr(0, secondGlyph + 1), "glyph 01 is missing; all 95 patched glyphs are required"},
      {glyphs + "00\n" + firstGlyph, "glyph 00 defined twice"},
      {glyphs + "41\n", "code 41 is not a patched glyph position"},
      {"00\n........\n", "glyph 00 has fewer than 16 rows"},
      {"00\n" + std::string(15 * 9, '.') + "\n", "a glyph row is 8 characters"},
      // The character a header names: U+ and 4 to 6 hex digits of a scalar.
      {"00 U+D800\n" + firstGlyph, "glyphs.txt:1:4: a glyph's character is U+ and 4 to 6 hexadecimal digits"},
      {"00 U+110000\n" + firstGlyph, "glyphs.txt:1:4: a glyph's character"},
      {"00 U+12\n" + firstGlyph, "glyphs.txt:1:4: a glyph's character"},
      {"00 U+00G1\n" + firstGlyph, "glyphs.txt:1:4: a glyph's character"},
  };
  for (const Refusal& refusal : refusals) {
    const std::string message = refusalOf(book, refusal.source);
    EXPECT_NE(message.find(refusal.message), std::string::npos)
        << "expected: " << refusal.message << "\n     got: " << message;
  }
}

// A refusal of the whole book or picture is led by the file it is about.
TEST(CompilerRefusals, WholeBookRefusalsNameTheirFile) {
  std::string refusal;
  try {
    compileBook(fixtureBook({{2, "Half: \u00BD. " + fillerText(60, 2)}}), defaultGlyphSource(), std::nullopt,
                {.sourceName = "book.txt", .maxFragments = 0});
  } catch (const CompileError& error) {
    refusal = error.what();
  }
  // Searching backwards from position 0 can match only at the start, so the file name must lead
  // the message, with no line or column after it. If nothing was thrown the string is empty and
  // this fails too.
  EXPECT_EQ(refusal.rfind("book.txt: the words use ", 0), 0u) << refusal;
}

TEST(CompilerRefusals, APictureThatDoesNotFitTheStore) {
  // The picture is within the 640 x 479 that a header may claim but over the 171 rows that fit at
  // this width, so it is the store that refuses it.
  const GreyImage tooTall{640, 200, std::vector<std::uint8_t>(640 * 200, 128)};
  EXPECT_THROW(
      {
        try {
          compileBook(fixtureBook({}), defaultGlyphSource(), tooTall, {.pictureName = "title.png"});
        } catch (const CompileError& error) {
          const std::string refusal = error.what();
          EXPECT_EQ(refusal.rfind("title.png: the picture does not fit", 0), 0u) << refusal;
          EXPECT_NE(refusal.find("at width 640 it may be at most 171 rows high"), std::string::npos) << refusal;
          // Thrown again for EXPECT_THROW, which would otherwise report that nothing was thrown.
          throw;
        }
      },
      CompileError);
  // One column over the greatest width, and only 10 rows, so the height cannot be the reason.
  const GreyImage tooWide{641, 10, std::vector<std::uint8_t>(641 * 10, 0)};
  EXPECT_THROW(compileBook(fixtureBook({}), defaultGlyphSource(), tooWide), CompileError);
}

// The text passes through a std::string made from a literal, so a zero byte in the literal would
// end it early.
std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// PNG stores its numbers with the highest byte first: 40000 becomes 00 00 9C 40.
void putBig32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The chunk must begin with its four-letter type; with fewer than 4 bytes the length below would
// wrap round.
void putChunk(std::vector<std::uint8_t>& png, std::vector<std::uint8_t> chunk) {
  // The length counts the data without the type: the 17 bytes gathered for IHDR give 13.
  putBig32(png, static_cast<std::uint32_t>(chunk.size() - 4));
  png.insert(png.end(), chunk.begin(), chunk.end());
  // The checksum covers the type and the data but not the length.
  putBig32(png, static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
}

// A header that claims the size, and no image data.
std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header = {'I', 'H', 'D', 'R'};
  putBig32(header, width);
  putBig32(header, height);
  header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, no interlace
  putChunk(png, header);
  // The type alone makes a well-formed chunk of length 0.
  putChunk(png, {'I', 'D', 'A', 'T'});
  putChunk(png, {'I', 'E', 'N', 'D'});
  return png;
}

// A header's claimed size is refused before any pixel is reserved; a
// number too large for its field is refused where it stands, not wrapped.
TEST(CompilerRefusals, PictureHeadersAreCheckedBeforeDecoding) {
  // A place is given where one number is wrong; a wrong size or an early end names the file alone.
  // The comment line in the second PGM counts as a line, so 70000 is at 4:1. The last P5 has one
  // byte for its two pixels.
  const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> refusals = {
      {pngClaiming(40000, 40000), "pic: the picture is 40000 x 40000 pixels; it must be at most 640 x 479"},
      {bytesOf("P5 2147483648 10 255\n"), "pic:1:4: the PGM width must be a number from 1 to 65535"},
      {bytesOf("P2\n# made by hand\n4 3\n70000\n"),
       "pic:4:1: the PGM maximum grey value must be a number from 1 to 65535"},
      {bytesOf("P2 4 x 255"), "pic:1:6: the PGM height must be a number from 1 to 65535"},
      {bytesOf("P5 700 10 255\n"), "pic: the picture is 700 x 10 pixels"},
      {bytesOf("P2 2 1 255\n0 256"), "pic:2:3: the PGM sample must be a number from 0 to 255"},
      {bytesOf("P2 2 1 255\n0"), "pic: the PGM ends early"},
      {bytesOf("P5 2 1 255\n\x01"), "pic: the PGM ends early"},
      {bytesOf("GIF89a"), "pic: neither a PNG nor a PGM (P2 or P5) image"},
  };
  for (const auto& [bytes, message] : refusals) {
    try {
      decodeGreyImage(bytes, "pic");
      // Reached only when decoding did not throw. It records the failure without throwing, so the
      // loop goes on.
      ADD_FAILURE() << "decoded; expected: " << message;
    } catch (const CompileError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
          << "expected: " << message << "\n     got: " << error.what();
    }
  }
  // Grey values are scaled to the full range: with a maximum of 4, the sample 4 becomes 255 and 0
  // stays 0. The comment inside the header is skipped.
  const GreyImage image = decodeGreyImage(bytesOf("P2 2 1 # comment\n 4\n0 4"), "pic");
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{0, 255}));
}

}  // namespace
}  // namespace korven::compiler
