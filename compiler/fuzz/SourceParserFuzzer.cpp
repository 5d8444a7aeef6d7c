// Fuzzes the compiler's source parser: any bytes are a book source, which
// is parsed or refused with a message; every byte parsed has an origin.
#include <cstdint>
#include <string_view>

#include "compiler/SourceParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korven::compiler;
  try {
    const BookText book = parseBookSource(std::string_view(reinterpret_cast<const char*>(data), size), "book.txt");
    for (const SectionText& section : book.sections) {
      if (section.origins.size() != section.bytes.size()) __builtin_trap();
    }
  } catch (const CompileError&) {
  }
  return 0;
}
