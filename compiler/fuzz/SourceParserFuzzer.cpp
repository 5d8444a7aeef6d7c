// Fuzzes the compiler's source parser: any bytes are a book source, which
// is parsed or refused with a message; every byte parsed has an origin, and
// the title screen's lines and the chapters fit their rooms.
#include <cstdint>
#include <string_view>

#include "book/BookFixedData.h"
#include "compiler/SourceParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korven::compiler;
  try {
    const BookText book = parseBookSource(std::string_view(reinterpret_cast<const char*>(data), size), "book.txt",
                                          korven::book::builtInFixedData().characters);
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
  } catch (const CompileError&) {
  }
  return 0;
}
