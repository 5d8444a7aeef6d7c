// Fuzzes the import's readers and its source writer: any bytes are a plain
// text, a Markdown text or an XHTML document (by the first byte), which is
// read into the book's structure; the book source written from it, with its
// chapters shaped as volumes have them, must always be one the compiler
// parses, lays out and tokenizes, whatever the text held.
#include <cstdint>
#include <string>
#include <string_view>

#include "book/BookFixedData.h"
#include "compiler/BookSections.h"
#include "compiler/LayoutLimits.h"
#include "compiler/SourceParser.h"
#include "compiler/Tokenizer.h"
#include "compiler/import/ChapterGroups.h"
#include "compiler/import/CharacterMapping.h"
#include "compiler/import/MarkdownReader.h"
#include "compiler/import/PlainTextReader.h"
#include "compiler/import/SourceWriter.h"
#include "compiler/import/Volumes.h"
#include "compiler/import/XhtmlContent.h"

namespace {

using namespace korven::compiler;
using namespace korven::compiler::import;

enum Format : std::uint8_t { PLAIN_TEXT, MARKDOWN, XHTML, FORMATS };

Document readAs(std::uint8_t format, std::string_view text) {
  if (format == PLAIN_TEXT) return readPlainText(text, "fuzz");
  if (format == MARKDOWN) return readMarkdown(text, "fuzz");
  std::vector<ContentDocument> documents;
  documents.push_back({"text.xhtml", parseHtml(text, "text.xhtml")});
  Document document{"fuzz", "", {}, 0};
  document.chapters = readContent(documents, {}, document.imagesLeftOut);
  return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  Document document = readAs(data[0] % FORMATS, text);
  mapCharacters(document);
  document.title = cutToCells(document.title, TITLE_CELLS);
  document.chapters = groupChapters(mergeShortChapters(std::move(document.chapters)));
  const std::string source = writeSource(document).text;
  try {
    const korven::CharacterTable& characters = korven::book::builtInFixedData().characters;
    const BookText parsed = parseBookSource(source, "fuzz", characters);
    checkUnbreakableRuns(parsed);
    try {
      tokenizeBook(sectionBook(parsed, characters));
    } catch (const SectionPlacementError&) {
      // A text too short for 17 sections: the compiler's refusal, as it should be.
    }
  } catch (const CompileError&) {
    __builtin_trap();
  }
  return 0;
}
