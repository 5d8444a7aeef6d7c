// Fuzzes the whole load of a book: the input is split into the three book
// files, which are written to a scratch directory and loaded through the
// platform, as start-up would; a book that loads is then decoded from every
// checkpoint to its end.
//
// Input: two little-endian 16-bit sizes, of KORVEN.DCO and of KORVEN.PCO (0:
// no picture file), then the bytes of the two files; the rest is KORVEN.TCO.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "book/BookLoader.h"
#include "book/TokenDecoder.h"
#include "hosts/headless/ScriptedHost.h"

namespace {

using namespace korven;

constexpr std::size_t SIZES_BYTES = 4;

void writeFile(const char* name, std::span<const std::uint8_t> bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each fuzzing process works in a directory of its own.
void enterScratchDirectory() {
  static const bool entered = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "korven-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::current_path(pattern);
    return true;
  }();
  (void)entered;
}

// Every token of every section, as the formatter and the search take them.
void decodeEverySection(const book::Book& book) {
  book::TokenDecoder decoder(book);
  const book::Token endOfBook = book::tokenForWord(book, book.entryCount - 1);
  const std::uint64_t tokenLimit = book.streamBytes * 8 / 5 + 2;
  for (int section = 0; section < book::SECTION_COUNT; ++section) {
    decoder.seekCheckpoint(section);
    for (std::uint64_t n = 0; n < tokenLimit; ++n) {
      const book::Token token = decoder.fetchToken();
      if (book.wordBytes(decoder.wordNumber(token)).empty()) std::abort();
      if (token == endOfBook) break;
    }
    decoder.seekCheckpoint(section);
    std::uint32_t tokenCount = 0;
    for (int k = 0; k <= 5 && !decoder.pastEndOfStream(); ++k) decoder.skipToClass(k, tokenCount);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < SIZES_BYTES) return 0;
  enterScratchDirectory();
  const std::span<const std::uint8_t> input(data, size);
  std::size_t bookSize = input[0] | input[1] << 8;
  std::size_t pictureSize = input[2] | input[3] << 8;
  std::span<const std::uint8_t> rest = input.subspan(SIZES_BYTES);
  bookSize = std::min(bookSize, rest.size());
  writeFile(book::BOOK_FILE_NAME, rest.first(bookSize));
  rest = rest.subspan(bookSize);
  pictureSize = std::min(pictureSize, rest.size());
  if (pictureSize == 0) {
    std::filesystem::remove(book::PICTURE_FILE_NAME);
  } else {
    writeFile(book::PICTURE_FILE_NAME, rest.first(pictureSize));
  }
  writeFile(book::TOKEN_FILE_NAME, rest.subspan(pictureSize));

  auto machine = std::make_unique<machine::Machine>();
  hosts::ScriptedHost host = hosts::ScriptedHost::fromScript("ENTER");
  platform::Platform platform(*machine, host);
  auto loaded = std::make_unique<book::Book>();
  if (book::loadBook(platform, *loaded)) decodeEverySection(*loaded);
  return 0;
}
