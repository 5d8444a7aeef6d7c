// How the compiler cuts text into tokens and chooses the stored form of a
// word: the reader's sentence-start flag, kept across notes, decides where
// a case code goes in front of a word.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "book/BookFixedData.h"
#include "book/BookFormat.h"
#include "compiler/Compiler.h"
#include "compiler/SourceParser.h"
#include "compiler/Tokenizer.h"

namespace korven::compiler {
namespace {

// The tokens of section 1 holding `text`, control bytes and blanks written
// as <XX>.
std::vector<std::string> tokensOf(const std::string& text) {
  const std::vector<SectionTokens> sections =
      tokenizeBook(parseBookSource(fixtureBook({{1, text}}), "book", book::builtInFixedData().characters));
  std::vector<std::string> tokens;
  for (const Bytes& token : sections[1].tokens) {
    std::string shown;
    for (std::uint8_t b : token) {
      if (b > ' ' && b < 0x7F) {
        shown += static_cast<char>(b);
      } else {
        char name[8];
        std::snprintf(name, sizeof name, "<%02X>", b);
        shown += name;
      }
    }
    tokens.push_back(shown);
  }
  return tokens;
}

struct TokenCase {
  const char* name;
  const char* text;
  std::vector<std::string> tokens;
};

TEST(CompilerTokenizer, CaseCodesFollowTheReadersSentenceStart) {
  const std::vector<TokenCase> cases = {
      {"a sentence start capitalises a small word by itself",
       "The cat sat. The dog ran.",
       {"the", "cat", "sat", ".<20>", "the", "dog", "ran", ".|"}},
      {"a name keeps its capital at a sentence start through the invert code",
       "He saw Paris. Paris was far.",
       {"he", "saw", "Paris", ".<20>", "<C3>", "Paris", "was", "far", ".|"}},
      {"a small word at a sentence start needs the invert code",
       "Say it. iPhone. and then.",
       {"say", "it", ".<20>", "<C3>", "iPhone", ".<20>", "<C3>", "and", "then", ".|"}},
      {"capitals go through the all-caps code, stored small",
       "It was WHICH way. OK",
       {"it", "was", "<CE>", "which", "way", ".<20>", "<CE>", "ok", "|"}},
      {"a capital in mid-sentence is stored as it is", "We met Anna there.", {"we", "met", "Anna", "there", ".|"}},
      {"a word without a letter first consumes the sentence start",
       "Go. 3rd place, élan.",
       {"go", ".<20>", "3rd", "place", ",<20>", "<82>lan", ".|"}},
      {"a note restores the sentence start of before it",
       "Stop. {A note.} the rest",
       {"stop", ".<CC>", "a", "note", ".<CC><20>", "<C3>", "the", "rest", "|"}},
      {"a hyphen and a dash are marks of their own",
       "A well-known fact--or so",
       {"a", "well", "-", "known", "fact", "<C5>", "or", "so", "|"}},
      {"a note without a word closes in a token of its own",
       "A note{.}here and {} there",
       {"a", "note", "<CC>", ".<CC>", "here", "and", "<CC>", "<CC><20>", "there", "|"}},
      // Hidden, a note between two blanks would leave both: it moves to the word.
      {"a note between blanks touches the word before it",
       "Salt {a note} is",
       {"salt", "<CC>", "a", "note", "<CC><20>", "is", "|"}},
      {"a note before punctuation touches the word before it",
       "Salt {a note}, then",
       {"salt", "<CC>", "a", "note", "<CC>,<20>", "then", "|"}},
      {"a note against the next word keeps the blank before it",
       "Stop. {A note}Then",
       {"stop", ".<20><CC>", "a", "note", "<CC>", "then", "|"}},
      {"a paragraph mark that begins a section is the indent's blanks",
       "~Salt is white.",
       {"<20><20><20>", "salt", "is", "white", ".|"}},
      {"an ellipsis is three full stops, and starts a sentence",
       "Wait… what",
       {"wait", "...<20>", "<C3>", "what", "|"}},
  };
  for (const TokenCase& c : cases) {
    EXPECT_EQ(tokensOf(c.text), c.tokens) << c.name;
  }
}

// The reset that makes reading on into a section meet a jump to it leads
// that section: the section before still ends with its line end as the last
// byte of its last token.
TEST(CompilerTokenizer, ASectionEndingInsideASentenceHandsTheResetToTheNext) {
  for (const auto& [text, reset] : {std::pair{"It was so", true}, std::pair{"It was so.", false}}) {
    const std::vector<SectionTokens> sections =
        tokenizeBook(parseBookSource(fixtureBook({{1, text}}), "book", book::builtInFixedData().characters));
    EXPECT_EQ(sections[1].tokens.back().back(), book::LINE_END_MARK) << text;
    EXPECT_EQ(sections[2].tokens.front() == Bytes{book::CODE_RESET}, reset) << text;
  }
}

TEST(CompilerTokenizer, LongMarkRunsAreCutIntoTokensOfAtMost45Bytes) {
  const std::vector<std::string> tokens = tokensOf(std::string(100, '|') + "\nend");
  ASSERT_GE(tokens.size(), 3U);
  EXPECT_EQ(tokens[0], std::string(45, '|'));
  EXPECT_EQ(tokens[1], std::string(45, '|'));
  EXPECT_EQ(tokens[2], std::string(10, '|'));
  // A cut never falls right after a dash.
  std::string dashes;
  for (int i = 0; i < 30; ++i) dashes += ",--";
  const std::vector<std::string> cut = tokensOf("Word " + dashes + " word.");
  ASSERT_GE(cut.size(), 4U);
  EXPECT_FALSE(cut[1].ends_with("<C5>")) << cut[1];
  // Two blanks of four characters each, 30 times a comma and a dash.
  EXPECT_EQ(cut[1].size() + cut[2].size(), 2U * 4 + 30 * (1 + 4));
}

TEST(CompilerTokenizer, TheEndOfBookWordComesLastAndOnlyThere) {
  const std::vector<SectionTokens> sections =
      tokenizeBook(parseBookSource(fixtureBook({}), "book", book::builtInFixedData().characters));
  const Bytes endOfBook{book::CODE_END_OF_BOOK};
  EXPECT_EQ(sections.back().tokens.back(), endOfBook);
  std::size_t count = 0;
  for (const SectionTokens& section : sections)
    count += std::count(section.tokens.begin(), section.tokens.end(), endOfBook);
  EXPECT_EQ(count, 1U);
}

}  // namespace
}  // namespace korven::compiler
