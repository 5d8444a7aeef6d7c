// Fuzzes the compiler's source parser: any bytes are a book source, which
// is parsed or refused with a message; every byte parsed has an origin, the
// places a section may begin lie in order within the text, and a text the
// compiler sections itself gets its 18 sections or a refusal.
#include <cstdint>
#include <string_view>

#include "book/BookFixedData.h"
#include "book/BookFormat.h"
#include "compiler/BookSections.h"
#include "compiler/SourceParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korven::compiler;
  try {
    const BookText book = parseBookSource(std::string_view(reinterpret_cast<const char*>(data), size), "book.txt",
                                          korven::book::builtInFixedData().characters);
    for (const SectionText& section : book.sections) {
      if (section.origins.size() != section.bytes.size()) __builtin_trap();
    }
    if (book.unplaced) {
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
      if (sectionBook(book).sections.size() != korven::book::SECTION_COUNT) __builtin_trap();
    }
  } catch (const CompileError&) {
  }
  return 0;
}
