// The compiler's pipeline, one file per stage:
//   SourceParser     source text -> the bytes of each section (layout codes in place)
//   BookSections     without @section lines: the built-in help page, and the
//                    book's sections placed (SectionPlacement)
//   LayoutLimits     refuses text the reader could not break into lines
//   Tokenizer        section bytes -> word and mark tokens, case codes, end of book
//   Lexicon          tokens -> word classes by frequency, word numbers, token codes
//   LexiconPacker    words -> length codes, fragment table (FragmentTable), packed
//                    text (MarkerRuns), initials front coded
//   TokenStreamWriter token codes -> the token file, checkpoints, section starts
//   FontPatch, Picture  the glyph source and the grey image
//   HelpPageRows     refuses an author's help page that is not one screen
//   SourceCharacters the glyphs' characters -> the codes of the source's characters
//   FixedDataWriter  the title screen's lines, chapters and characters -> KORVEN.FCO
//   BookFilesWriter  the files into their folder, whole or not at all
// and this file puts the sections of the book file together.
#include "compiler/Compiler.h"

#include "compiler/BookSections.h"
#include "compiler/ByteWriter.h"
#include "compiler/FixedDataWriter.h"
#include "compiler/HelpPageRows.h"
#include "compiler/LayoutLimits.h"
#include "compiler/LexiconPacker.h"
#include "compiler/SourceCharacters.h"
#include "compiler/SourceParser.h"
#include "compiler/TokenStreamWriter.h"
#include "compiler/Tokenizer.h"
#include "format/FormatterState.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

constexpr int FILLER_SECTION_WORDS = 60;
constexpr int HELP_SECTION = 0;
constexpr int FILLER_ROW_WORDS = 1;  // the help page of filler costs the books that fill the stores little
// A small linear congruential generator: filler that differs by seed and
// is the same on every machine.
constexpr unsigned SEED_SPREAD = 2654435761U;
constexpr unsigned RANDOM_MULTIPLIER = 1103515245U;
constexpr unsigned RANDOM_INCREMENT = 12345U;
constexpr int RANDOM_SHIFT = 16;

std::vector<std::uint8_t> assembleBookFile(const std::vector<std::uint8_t>& fontPatch, const Lexicon& lexicon,
                                           const PackedLexicon& packed, const SectionTable& sections) {
  ByteWriter out;
  out.put16(fontPatch.size());
  out.put(fontPatch);
  out.put16(CLASS_COUNT);
  for (int c = 0; c < CLASS_COUNT; ++c) out.put32(lexicon.classBase[static_cast<std::size_t>(c)]);
  out.put16(lexicon.entryCount());
  out.put16(packed.lengthCodes.size());
  for (const Checkpoint& checkpoint : sections.checkpoints) {
    out.put32(checkpoint.streamByte);
    out.put8(checkpoint.byteBitsLeft);
    out.put16(checkpoint.onceCount);
  }
  for (TextPosition start : sections.sectionStart) out.put32(start);
  out.put(packed.lengthCodes);
  out.put16(packed.packedText.size());
  out.put16(packed.fragments.size());
  out.put(packed.fragments);
  out.put(packed.packedText);
  return out.bytes;
}

// A stage that refuses the whole book or the whole picture knows no file:
// its refusal is placed in the file it is about.
template <typename Stage>
auto refusalsPlacedIn(const std::string& file, Stage stage) {
  try {
    return stage();
  } catch (CompileError& error) {
    error.placeIn(file);
    throw;
  }
}

}  // namespace

BookFiles compileBook(std::string_view source, std::string_view glyphSource, const std::optional<GreyImage>& picture,
                      const CompileOptions& options) {
  const BookGlyphs glyphs = parseGlyphSource(glyphSource, options.glyphName);
  const std::vector<std::uint8_t> fontPatch = packFontPatch(glyphs.glyphs);
  const CharacterTable characters = sourceCharacters(glyphs.characterOfCode);
  BookText parsed = parseBookSource(source, options.sourceName, characters);
  const bool authorsHelpPage = !parsed.unplaced;
  const BookText text = sectionBook(std::move(parsed), characters);
  checkUnbreakableRuns(text);
  const std::vector<SectionTokens> tokens = tokenizeBook(text);
  checkSectionSizes(text, tokens);
  const Lexicon lexicon =
      refusalsPlacedIn(options.sourceName, [&] { return buildLexicon(tokens, options.frontCoding); });
  const PackedLexicon packed =
      refusalsPlacedIn(options.sourceName, [&] { return packLexicon(lexicon, {options.maxFragments}); });
  const PackedStream stream = refusalsPlacedIn(options.sourceName, [&] { return packTokenStream(lexicon); });

  BookFiles files;
  files.dco = assembleBookFile(fontPatch, lexicon, packed, stream.sections);
  files.tco = stream.tokenFile;
  if (picture) files.pco = refusalsPlacedIn(options.pictureName, [&] { return encodePicture(*picture); });
  if (authorsHelpPage) checkHelpPageRows(files, text);
  files.fco = encodeFixedData(fixedDataOf(text, characters));

  BookFigures& figures = files.figures;
  figures.entryCount = lexicon.entryCount();
  for (int c = 0; c < CLASS_COUNT; ++c) {
    figures.classSizes[static_cast<std::size_t>(c)] =
        lexicon.classBase[static_cast<std::size_t>(c) + 1] - lexicon.classBase[static_cast<std::size_t>(c)];
  }
  figures.wordTextBytes = packed.wordTextBytes;
  figures.rawTextBytes = packed.rawTextBytes;
  figures.lengthCodeBytes = packed.lengthCodes.size();
  figures.fragmentBytes = packed.fragments.size();
  figures.packedTextBytes = packed.packedText.size();
  figures.streamBytes = stream.tokenFile.size();
  figures.tokenCount = stream.sections.sectionStart[SECTION_COUNT];
  figures.fragmentCount = packed.fragmentCount;
  figures.frontCoded = packed.frontCoded;
  return files;
}

std::string fillerText(int words, int seed) {
  static constexpr std::array<std::string_view, 24> VOCABULARY = {
      "the",   "river", "ran",   "past", "a",     "mill",  "where", "old",  "stones", "kept", "their", "quiet",
      "count", "of",    "years", "and",  "every", "night", "wind",  "came", "down",   "from", "hills", "again"};
  std::string text;
  unsigned state = static_cast<unsigned>(seed) * SEED_SPREAD + RANDOM_INCREMENT;
  constexpr int SENTENCE_WORDS = 9;
  for (int i = 0; i < words; ++i) {
    state = state * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
    if (i > 0) text += ' ';
    text += VOCABULARY[(state >> RANDOM_SHIFT) % VOCABULARY.size()];
    if (i % SENTENCE_WORDS == SENTENCE_WORDS - 1 || i == words - 1) text += '.';
  }
  return text;
}

std::string fillerRows(int rows, int seed) {
  std::string text;
  for (int row = 0; row < rows; ++row) text += fillerText(FILLER_ROW_WORDS, seed * format::PAGE_ROWS + row) + "|\n";
  return text;
}

std::string fixtureBook(const std::map<int, std::string>& sections, const std::map<int, std::string>& chapters) {
  std::string source;
  for (int s = 0; s < SECTION_COUNT; ++s) {
    if (const auto chapter = chapters.find(s); chapter != chapters.end()) {
      source += chapter->second.empty() ? "@chapter\n" : "@chapter " + chapter->second + "\n";
    }
    source += "@section " + std::to_string(s) + "\n";
    const auto given = sections.find(s);
    if (given != sections.end()) {
      source += given->second;
    } else if (s == HELP_SECTION) {
      source += fillerRows(format::PAGE_ROWS, s);
    } else {
      source += fillerText(FILLER_SECTION_WORDS, s);
    }
    source += "\n";
  }
  return source;
}

}  // namespace korven::compiler
