// Fuzzes the compiler's source parser: any bytes are a book source, which
// is parsed or refused with a message; every byte parsed has an origin, the
// title screen's lines and the chapters fit their rooms, the places a
// section may begin lie in order within the text, and a text the compiler
// sections itself gets its 18 sections, each chapter one of its own, or a
// refusal.
#include <cstdint>
#include <string_view>

#include "book/BookFixedData.h"
#include "book/BookFormat.h"
#include "compiler/BookSections.h"
#include "compiler/SourceParser.h"

namespace {

using namespace korven::compiler;

void checkUnplaced(const BookText& book, const korven::CharacterTable& characters) {
  const SectionText& text = book.unplaced->text;
  if (text.origins.size() != text.bytes.size()) __builtin_trap();
  std::size_t last = 0;
  for (const SectionCut& cut : book.unplaced->cuts) {
    if (cut.at < last || cut.at > text.bytes.size()) __builtin_trap();
    if (cut.replacesParagraphMark &&
        (cut.at >= text.bytes.size() || text.bytes[cut.at] != korven::book::PARAGRAPH_MARK))
      __builtin_trap();
    last = cut.at;
  }
  const BookText sectioned = sectionBook(book, characters);
  if (sectioned.sections.size() != korven::book::SECTION_COUNT) __builtin_trap();
  int previous = 0;
  for (const ChapterStart& chapter : sectioned.chapters) {
    if (chapter.section <= previous || chapter.section >= korven::book::SECTION_COUNT) __builtin_trap();
    previous = chapter.section;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const korven::CharacterTable& characters = korven::book::builtInFixedData().characters;
  try {
    const BookText book =
        parseBookSource(std::string_view(reinterpret_cast<const char*>(data), size), "book.txt", characters);
    for (const SectionText& section : book.sections) {
      if (section.origins.size() != section.bytes.size()) __builtin_trap();
    }
    for (const auto* line : {&book.title, &book.author, &book.year}) {
      if (*line && (*line)->size() > korven::book::TITLE_LINE_CELLS) __builtin_trap();
    }
    if (book.chapters.size() > static_cast<std::size_t>(korven::book::MAX_CHAPTERS)) __builtin_trap();
    for (const ChapterStart& chapter : book.chapters) {
      if (chapter.title.size() > korven::book::CHAPTER_NAME_CELLS || chapter.section == 0) __builtin_trap();
    }
    if (book.unplaced) checkUnplaced(book, characters);
  } catch (const CompileError&) {
  }
  return 0;
}
