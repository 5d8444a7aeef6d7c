// Random sources built from every piece of markup: each one either compiles
// and reads back as its source, or is refused with a CompileError; nothing
// else happens to it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "book/BookFixedData.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "compiler/ReaderModel.h"
#include "compiler/SourceParser.h"

namespace korven::compiler {
namespace {

// The pieces are joined with nothing between them, so words run together and one piece can land
// inside the effect of the last. That makes sources nobody would write by hand. The generator is
// taken by reference, so each call carries on the caller's sequence.
std::string randomSection(std::mt19937& random) {
  // Repeated entries are weights: a blank stands three times among the pieces and a newline twice.
  // Italics, notes and verse are opened and closed within one piece, so faults come from how
  // pieces meet. Adding, removing or moving a piece changes every source the fixed seed yields.
  static const std::vector<std::string> pieces = {"the",
                                                  "The",
                                                  "THE",
                                                  "Paris",
                                                  "paris",
                                                  "iPhone",
                                                  "O'Brien",
                                                  "3rd",
                                                  "élan",
                                                  "ÉCOLE",
                                                  "a",
                                                  "I",
                                                  "well-known",
                                                  " ",
                                                  " ",
                                                  " ",
                                                  ". ",
                                                  ", ",
                                                  "; ",
                                                  "! ",
                                                  "? ",
                                                  "(",
                                                  ")",
                                                  "“",
                                                  "”",
                                                  "'",
                                                  "-",
                                                  "--",
                                                  "—",
                                                  "…",
                                                  "_in italics_",
                                                  "{a note. with text}",
                                                  "{.}",
                                                  "|",
                                                  "~",
                                                  "\t",
                                                  "\n",
                                                  "\n",
                                                  "\n\n",
                                                  "\n@centre Heading\n",
                                                  "\n@right Name\n",
                                                  "\n@rule\n",
                                                  "\n@stars\n",
                                                  "\n@verse\nOne line\n  two lines\n\nthree\n@end\n",
                                                  "\\{",
                                                  " \\_",
                                                  "\\|",
                                                  "\\x82",
                                                  "\\-",
                                                  "\\\\",
                                                  "½",
                                                  "£"};
  std::string text;
  // The remainder is 0 to 79, so a section has 60 to 139 pieces.
  const int count = 60 + static_cast<int>(random() % 80);
  for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
  return text;
}

TEST(CompilerRandomSources, CompileAndReadBackOrAreRefused) {
  // The seed is fixed and the standard defines what mt19937 yields, so each run tests the same 200
  // sources and a failure can be repeated.
  std::mt19937 random(2026);
  int compiled = 0;
  constexpr int SOURCES = 200;
  for (int n = 0; n < SOURCES; ++n) {
    // A braced list is evaluated from left to right, so section 1 takes its numbers from the
    // generator before section 4.
    const std::string source = fixtureBook({{1, randomSection(random)}, {4, randomSection(random)}});
    BookFiles files;
    try {
      // Only the compile stands in the try block. A CompileError from reading the book back, or
      // another kind of exception from the compiler, leaves the test and fails it.
      files = compileBook(source, defaultGlyphSource());
    } catch (const CompileError&) {
      continue;
    }
    ++compiled;
    const auto book = readBook(files);
    // The expected bytes are parsed afresh from the source and owe nothing to the compiled files.
    const BookText text = parseBookSource(source, "book", book::builtInFixedData().characters);
    // Only these two sections hold random text.
    for (int s : {1, 4}) {
      const std::vector<std::uint8_t>& bytes = text.sections[static_cast<std::size_t>(s)].bytes;
      // The message prints the whole source, as the random text is otherwise nowhere to be seen.
      // The assertion ends the test at the first mismatch.
      ASSERT_EQ(testing::renderSection(*book, s), bytes) << "section " << s << " of\n" << source;
      ASSERT_EQ(testing::renderSection(*book, s, testing::NoteDisplay::Hidden), testing::withoutNotes(bytes))
          << "section " << s << " with notes hidden, of\n"
          << source;
    }
  }
  // A compiler that refused everything would pass the loop without one comparison, so more than
  // 100 of the 200 sources must compile.
  EXPECT_GT(compiled, SOURCES / 2);
}

}  // namespace
}  // namespace korven::compiler
