// A generated book at the reader's capacities: 6,215 words, 45,104 bytes of
// word text and a stream close to 74,170 bytes load and read back; one more
// word, one more byte of word text, or a longer stream is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/BookFixedData.h"
#include "book/BookFormat.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "compiler/ReaderModel.h"
#include "compiler/SourceParser.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

constexpr int REPEATED_WORDS = 2000;
// Besides the generated words the lexicon holds the invert-case code (each
// section starts with a small word), the closing mark "|", the reset that
// leads each section after one that ends inside a sentence, and the
// end-of-book word: four bytes in four entries.
constexpr int EXTRA_ENTRIES = 4;
constexpr std::size_t EXTRA_TEXT_BYTES = 4;
constexpr int WORDS = static_cast<int>(WORD_END_TABLE_CAPACITY) - 1 - EXTRA_ENTRIES;
constexpr std::size_t BASE_LENGTH = 7;
constexpr std::size_t HELP_ROWS = 25;
constexpr std::size_t HELP_ROW_WORDS = 8;  // of BASE_LENGTH letters: a row of 71 columns

struct GeneratedBook {
  int words = WORDS;
  std::size_t textBytes = WORD_TEXT_STORE_CAPACITY;
  int uses = 18;           // of each repeated word
  int extraTokens = 1100;  // more uses of the first repeated words
};

// Distinct small words: six consonants from the number, padded with 'z'.
std::string generatedWord(int number, std::size_t length) {
  static constexpr std::string_view LETTERS = "bcdfghjklmnpqrstvwxy";
  std::string word;
  for (int i = 0; i < 6; ++i) {
    word += LETTERS[static_cast<std::size_t>(number) % LETTERS.size()];
    number /= static_cast<int>(LETTERS.size());
  }
  word.resize(length, 'z');
  return word;
}

std::string generate(const GeneratedBook& shape) {
  const std::size_t wordBytes = shape.textBytes - EXTRA_TEXT_BYTES;
  const std::size_t longer = wordBytes - BASE_LENGTH * static_cast<std::size_t>(shape.words);
  std::vector<std::string> tokens;
  for (int use = 0; use < shape.uses; ++use) {
    for (int w = 0; w < REPEATED_WORDS; ++w) tokens.push_back(generatedWord(w, BASE_LENGTH));
  }
  for (int t = 0; t < shape.extraTokens; ++t) tokens.push_back(generatedWord(t % REPEATED_WORDS, BASE_LENGTH));
  for (int w = REPEATED_WORDS; w < shape.words; ++w) {
    const bool isLonger = static_cast<std::size_t>(w - REPEATED_WORDS) < longer;
    tokens.push_back(generatedWord(w, BASE_LENGTH + (isLonger ? 1 : 0)));
  }
  // The help page, one screen of rows, then the book's sections.
  std::string source = "@section\n";
  std::size_t t = 0;
  for (; t < HELP_ROWS * HELP_ROW_WORDS; ++t)
    source += tokens[t] + (t % HELP_ROW_WORDS == HELP_ROW_WORDS - 1 ? "|\n" : " ");
  const std::size_t perSection = (tokens.size() - t) / (SECTION_COUNT - 1) + 1;
  for (std::size_t k = 0; t < tokens.size(); ++t, ++k) {
    if (k % perSection == 0) source += "\n@section\n";
    source += tokens[t] + (k % 12 == 11 ? "\n" : " ");
  }
  return source + "\n";
}

std::string refusalOf(const GeneratedBook& shape) {
  try {
    compileBook(generate(shape), defaultGlyphSource());
  } catch (const CompileError& error) {
    return error.what();
  }
  return "(compiled)";
}

TEST(CompilerCapacity, AFullBookLoadsAndReadsBack) {
  const std::string source = generate({});
  const BookFiles files = compileBook(source, defaultGlyphSource());
  EXPECT_EQ(files.figures.entryCount, WORD_END_TABLE_CAPACITY);
  EXPECT_EQ(files.figures.wordTextBytes, WORD_TEXT_STORE_CAPACITY);
  EXPECT_GT(files.figures.streamBytes, STREAM_CAPACITY - 500);
  EXPECT_LE(files.figures.streamBytes, STREAM_CAPACITY);
  const auto book = readBook(files);
  const BookText text = parseBookSource(source, "book", book::builtInFixedData().characters);
  for (int s = 0; s < SECTION_COUNT; ++s) {
    ASSERT_EQ(testing::renderSection(*book, s), text.sections[static_cast<std::size_t>(s)].bytes) << "section " << s;
  }
}

TEST(CompilerCapacity, OneMoreIsRefused) {
  EXPECT_NE(refusalOf({.words = WORDS + 1, .textBytes = WORD_TEXT_STORE_CAPACITY + BASE_LENGTH})
                .find("word-end table entries (words + 1) 6217, at most 6216"),
            std::string::npos);
  EXPECT_NE(refusalOf({.textBytes = WORD_TEXT_STORE_CAPACITY + 1}).find("bytes of word text 45105, at most 45104"),
            std::string::npos);
  EXPECT_NE(refusalOf({.extraTokens = 2000}).find("token stream of"), std::string::npos);
}

TEST(CompilerCapacity, MoreRepeatedWordsThanTheClassesHold) {
  constexpr int CLASS_ROOM = 15 + 32 + 128 + 256 + 512 + 4096;
  std::string source;
  for (int s = 0; s < SECTION_COUNT; ++s) {
    source += "@section\n";
    for (int w = s; w <= CLASS_ROOM; w += SECTION_COUNT) {
      const std::string word = generatedWord(w, BASE_LENGTH);
      source += word + " " + word + "\n";
    }
  }
  try {
    compileBook(source, defaultGlyphSource());
    ADD_FAILURE() << "compiled";
  } catch (const CompileError& error) {
    EXPECT_NE(std::string(error.what()).find("different words used more than once; the word classes hold at most 5039"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace korven::compiler
