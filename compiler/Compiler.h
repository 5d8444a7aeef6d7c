// korven-pack as a library: compile a book source into the book files.
//
//   #include "compiler/Compiler.h"
//   using namespace korven::compiler;
//   BookFiles files = compileBook(source, defaultGlyphSource());
//   writeBookFiles(files, directory);          // KORVEN.DCO, KORVEN.TCO, KORVEN.FCO (and .PCO)
//
// For a test book, fixtureBook() fills the sections you do not write with
// filler prose (and a help page of filler rows), so a test needs only the
// text it is about:
//
//   BookFiles files = compileBook(fixtureBook({{3, "It was a _dark_ night. {A note.}"}}),
//                                 defaultGlyphSource());
//
// Every refusal (a source fault, a book too big for the reader) throws
// CompileError with a message for the author.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "book/BookFormat.h"
#include "compiler/CompileError.h"
#include "compiler/GlyphSource.h"
#include "compiler/Picture.h"

namespace korven::compiler {

struct CompileOptions {
  std::string sourceName = "book";  // for messages: file:line:column
  std::string glyphName = "glyphs";
  std::string pictureName = "picture";
  bool frontCoding = true;  // front code initials in classes where it saves
  int maxFragments = book::FRAGMENT_COUNT;
};

// Figures of a compiled book, for the bench command and for tests.
struct BookFigures {
  std::uint32_t entryCount = 0;
  std::array<std::uint32_t, book::CLASS_COUNT> classSizes{};
  std::size_t wordTextBytes = 0;
  std::size_t rawTextBytes = 0;
  std::size_t lengthCodeBytes = 0;
  std::size_t fragmentBytes = 0;
  std::size_t packedTextBytes = 0;
  std::size_t streamBytes = 0;
  std::size_t tokenCount = 0;
  int fragmentCount = 0;
  std::array<bool, book::CLASS_COUNT> frontCoded{};
};

struct BookFiles {
  std::vector<std::uint8_t> dco;
  std::vector<std::uint8_t> tco;
  std::optional<std::vector<std::uint8_t>> pco;
  // The book's fixed data; a compiled book always has it, a book read back
  // without the file has none.
  std::optional<std::vector<std::uint8_t>> fco;
  BookFigures figures;
};

BookFiles compileBook(std::string_view source, std::string_view glyphSource,
                      const std::optional<GreyImage>& picture = std::nullopt, const CompileOptions& options = {});

// Writes KORVEN.DCO and KORVEN.TCO, and KORVEN.PCO and KORVEN.FCO when the
// book has them (an old one is removed otherwise). Creates the directory. The
// old files are replaced only when all the new ones are complete: on a
// refusal (CompileError naming the file and why) the folder holds the old
// book.
void writeBookFiles(const BookFiles& files, const std::filesystem::path& directory);

// A book source of 18 sections: the given texts for their section numbers,
// a help page of 25 rows of filler for section 0 and filler prose of at
// least 41 tokens for every other section; an @chapter line before each
// section `chapters` names, with its title (empty: an untitled chapter).
std::string fixtureBook(const std::map<int, std::string>& sections, const std::map<int, std::string>& chapters = {});

// Filler prose of about the given number of words, different for each seed.
std::string fillerText(int words, int seed);

// Rows of filler, each a source line ended by '|': a help page of 25 of
// them fills the screen.
std::string fillerRows(int rows, int seed);

}  // namespace korven::compiler
