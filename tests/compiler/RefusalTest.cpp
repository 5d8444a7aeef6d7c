// What the compiler refuses, and that it says where and why.
#include <gtest/gtest.h>

#include <string>

#include "compiler/Compiler.h"

namespace korven::compiler {
namespace {

std::string refusalOf(const std::string& source, const std::string& glyphs = defaultGlyphSource()) {
  try {
    compileBook(source, glyphs, std::nullopt, {.sourceName = "book.txt", .glyphName = "glyphs.txt"});
  } catch (const CompileError& error) {
    return error.what();
  }
  return "(compiled)";
}

struct Refusal {
  std::string source;
  std::string message;
};

TEST(CompilerRefusals, SourceFaultsNameTheirPlace) {
  const std::string filler = fillerText(60, 1);
  const std::vector<Refusal> refusals = {
      {"text first\n" + fixtureBook({}), "book.txt:1:1: text before the first @section"},
      {fixtureBook({{2, filler + "\nA snowman \u2603 here."}}), "book.txt:7:11: character U+2603 has no code"},
      {fixtureBook({{2, filler + "\n\u251C"}}), "stands on a control code"},
      {fixtureBook({{2, filler + " _open"}}), "italics not closed by the end of the section"},
      {fixtureBook({{2, filler + " {open"}}), "note not closed"},
      {fixtureBook({{2, filler + " {a {b} c}"}}), "a note inside a note"},
      {fixtureBook({{2, filler + " {a _b} c"}}), "italics not closed inside the note"},
      {fixtureBook({{2, filler + "\n@verse\nline"}}), "verse not ended with @end"},
      {fixtureBook({{2, filler + "\n@centre"}}), "@centre needs the text of its line"},
      {fixtureBook({{2, filler + "\n@chapter 3"}}), "unknown directive @chapter"},
      {fixtureBook({{2, filler + " \\q"}}), "unknown escape \\q"},
      {fixtureBook({{2, filler + " \\~"}}), "a tilde cannot be shown"},
      {fixtureBook({{2, filler + " x\\xC3y"}}), "cannot stand alone between words"},
      {fixtureBook({{2, filler + " x\\_y"}}), "may not begin with '_'"},
      {fixtureBook({{2, filler + " " + std::string(43, 'w')}}), "book.txt:6:323: text without a blank"},
      {fixtureBook({{2, filler + " " + std::string(30, 'w') + "," + std::string(12, 'v')}}),
       "text without a blank, hyphen or dash runs on for more than 42 columns"},
      {fixtureBook({{2, "Too short a section."}}), "section 2 has 5 tokens; every section needs at least 41"},
      {fixtureBook({}).substr(0, fixtureBook({}).rfind("@section")), "the book has 17 sections; it needs exactly 18"},
  };
  for (const Refusal& refusal : refusals) {
    EXPECT_NE(refusalOf(refusal.source).find(refusal.message), std::string::npos)
        << "expected: " << refusal.message << "\n     got: " << refusalOf(refusal.source);
  }
}

TEST(CompilerRefusals, GlyphSourceFaults) {
  const std::string book = fixtureBook({});
  const std::string glyphs = defaultGlyphSource();
  const std::size_t secondGlyph = glyphs.find("\n01\n");
  const std::vector<Refusal> refusals = {
      {glyphs.substr(0, secondGlyph + 1), "glyph 01 is missing; all 95 patched glyphs are required"},
      {glyphs + "00\n" + glyphs.substr(glyphs.find("\n00\n") + 4, 16 * 9), "glyph 00 defined twice"},
      {glyphs + "41\n", "code 41 is not a patched glyph position"},
      {"00\n........\n", "glyph 00 has fewer than 16 rows"},
      {"00\n" + std::string(15 * 9, '.') + "\n", "a glyph row is 8 characters"},
  };
  for (const Refusal& refusal : refusals) {
    const std::string message = refusalOf(book, refusal.source);
    EXPECT_NE(message.find(refusal.message), std::string::npos)
        << "expected: " << refusal.message << "\n     got: " << message;
  }
}

TEST(CompilerRefusals, APictureThatDoesNotFitTheStore) {
  const GreyImage tooTall{640, 200, std::vector<std::uint8_t>(640 * 200, 128)};
  EXPECT_THROW(
      {
        try {
          compileBook(fixtureBook({}), defaultGlyphSource(), tooTall);
        } catch (const CompileError& error) {
          EXPECT_NE(std::string(error.what()).find("at width 640 it may be at most 171 rows high"), std::string::npos)
              << error.what();
          throw;
        }
      },
      CompileError);
  const GreyImage tooWide{641, 10, std::vector<std::uint8_t>(641 * 10, 0)};
  EXPECT_THROW(compileBook(fixtureBook({}), defaultGlyphSource(), tooWide), CompileError);
}

}  // namespace
}  // namespace korven::compiler
