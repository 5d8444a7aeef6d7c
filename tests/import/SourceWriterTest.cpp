// The source writer keeps what the compiler would refuse out of the source
// it writes: a literal underscore that would begin a run of marks after a
// word or a note, and a run of text too wide for the reader's narrowest
// line. Each is counted, for the import's summary.
#include <gtest/gtest.h>

#include "compiler/import/SourceWriter.h"

namespace korven::compiler::import {
namespace {

std::string paragraphSource(Inlines content, SourceText* written = nullptr) {
  Document document{"T", "", {{"", {paragraphBlock(std::move(content))}}}, 0};
  SourceText source = writeSource(document);
  std::string text = source.text.substr(source.text.rfind("\n\n") + 2);
  if (written) *written = std::move(source);
  return text;
}

TEST(SourceWriter, WritesAnUnderscoreAfterAWordANoteOrAtALineStartAsAHyphen) {
  SourceText written;
  EXPECT_EQ(paragraphSource({textInline("_start snake_case, \u2502_bar, _lead and"),
                             spanInline(Inline::Kind::Note, {textInline("n")}), textInline("_after.")},
                            &written),
            "-start snake-case, \u2502-bar, \\_lead and{n}-after.\n");
  EXPECT_EQ(written.underscores, 4);
}

TEST(SourceWriter, GivesARunTooWideForTheNarrowestLineABlank) {
  SourceText written;
  const std::string address = "http://www.example.org/a/very/long/path/to/a/file.html";
  EXPECT_EQ(paragraphSource({textInline("See " + address + " now.")}, &written),
            "See http://www.example.org/a/very/long/path/ to/a/file.html now.\n");
  EXPECT_EQ(written.brokenRuns, 1);
}

TEST(SourceWriter, LeavesABlankTitleToTheFileName) {
  const Document document{" ", " ", {{" ", {paragraphBlock({textInline("Text.")})}}}, 0};
  EXPECT_EQ(writeSource(document).text, "%% Imported by korven-pack import\n\n@chapter\n\nText.\n");
}

}  // namespace
}  // namespace korven::compiler::import
