// The search on a compiled book, in-process: its occurrences against a plain
// decoding of the whole stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/WordSearch.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "compiler/GlyphSource.h"

namespace korven::book {
namespace {

class WordSearchTest : public ::testing::Test {
 protected:
  WordSearchTest()
      : book(compiler::readBook(compiler::compileBook(
            compiler::fixtureBook(
                {{0, "Help with a lantern in it.|\n" + compiler::fillerRows(24, 9)},
                 {3, compiler::fillerText(80, 3) + " A lantern, the Lantern. " + compiler::fillerText(80, 4)},
                 {9, "Lantern light. " + compiler::fillerText(80, 5) + " lantern"}}),
            compiler::defaultGlyphSource()))),
        decoder(*book) {}

  // Every position outside the help text whose word is `text`, or `text`
  // but for the case of its first letter, by decoding every token.
  std::vector<TextPosition> occurrences(std::string text) const {
    std::vector<TextPosition> found;
    TokenDecoder plain(*book);
    plain.seekCheckpoint(1);
    for (TextPosition p = book->sections.sectionStart[1] + 1; p <= book->sections.sectionStart[SECTION_COUNT]; ++p) {
      std::string word;
      for (const std::uint8_t c : book->wordBytes(plain.wordNumber(plain.fetchToken()))) word += static_cast<char>(c);
      if (word.size() == text.size() && !word.empty() && word.substr(1) == text.substr(1) &&
          std::tolower(word[0]) == std::tolower(text[0]))
        found.push_back(p);
    }
    return found;
  }

  // The word that ends the help text: its position is the start of the book.
  std::string lastWordOfHelp() const {
    TokenDecoder plain(*book);
    plain.seekCheckpoint(0);
    std::string word;
    for (TextPosition p = 1; p <= book->sections.sectionStart[1]; ++p) {
      word.clear();
      for (const std::uint8_t c : book->wordBytes(plain.wordNumber(plain.fetchToken()))) word += static_cast<char>(c);
    }
    return word;
  }

  // The last word used only once before the end-of-book word.
  std::string lastWordUsedOnce() const {
    const auto bytes = book->wordBytes(book->entryCount - 2);
    return {bytes.begin(), bytes.end()};
  }

  std::unique_ptr<Book> book;
  TokenDecoder decoder;
};

TEST_F(WordSearchTest, FindAndFindNextMeetEveryOccurrenceInOrder) {
  // "the" is one word (sentence starts are flags), "lantern" two: the search
  // passes over the stream by class for the first and decodes it for the
  // second; a word used once is looked for among the words used once. The
  // help text's last word belongs to the help text, although its position
  // is that of the start of the book.
  for (const std::string& word : {std::string("the"), std::string("lantern"), lastWordUsedOnce(), lastWordOfHelp()}) {
    SCOPED_TRACE(word);
    SearchState search;
    std::vector<std::uint8_t> text(word.begin(), word.end());
    std::vector<TextPosition> found;
    for (auto p = searchFromBeginning(*book, decoder, search, text, 0); p; p = searchOnward(*book, decoder, search, 0))
      found.push_back(*p);
    EXPECT_EQ(found, occurrences(word));
    EXPECT_TRUE(search.searchEndReached);

    // Once the end was met, A fails without decoding.
    const std::uint32_t at = decoder.wordIndex();
    EXPECT_FALSE(searchOnward(*book, decoder, search, 0).has_value());
    EXPECT_EQ(decoder.wordIndex(), at);
  }
}

TEST_F(WordSearchTest, OccurrencesBeforeTheSearchStartArePassedOver) {
  const std::vector<TextPosition> all = occurrences("lantern");
  ASSERT_GE(all.size(), 3u);
  for (const TextPosition start : {all[1] - 1, all[1], all[1] + 1}) {
    SearchState search;
    std::vector<std::uint8_t> text = {'l', 'a', 'n', 't', 'e', 'r', 'n'};
    EXPECT_EQ(searchFromBeginning(*book, decoder, search, text, start), start <= all[1] ? all[1] : all[2]) << start;
  }
}

}  // namespace
}  // namespace korven::book
