// Fuzzes the whole load of a book: the input is split into the four book
// files, which are written to a scratch directory and loaded through the
// platform, as start-up would; a book that loads is then decoded from every
// checkpoint to its end, and its chapters and characters are looked up as
// the commands and the hosts look them up.
//
// Input: three little-endian 16-bit sizes, of KORVEN.DCO, KORVEN.PCO and
// KORVEN.FCO (0: no such file), then the bytes of the three files; the rest
// is KORVEN.TCO.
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

constexpr std::size_t SIZE_BYTES = 2;
constexpr std::size_t SIZES_BYTES = 3 * SIZE_BYTES;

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

// Writes the next file of the input, of the size its field gives (as much
// as there is), or removes it for size 0.
std::span<const std::uint8_t> writeNextFile(const char* name, std::size_t size, std::span<const std::uint8_t> rest) {
  size = std::min(size, rest.size());
  if (size == 0) {
    std::filesystem::remove(name);
  } else {
    writeFile(name, rest.first(size));
  }
  return rest.subspan(size);
}

// Every chapter's start, title and number, and every code's character both
// ways, within their tables.
void lookUpFixedData(const book::BookFixedData& fixed) {
  const book::ChapterTable& chapters = fixed.chapters;
  for (int chapter = 1; chapter <= chapters.chapterCount + 1; ++chapter) {
    const int first = chapters.firstCheckpointOf(chapter);
    if (first < 1 || first > book::SECTION_COUNT || chapters.chapterOfCheckpoint(first) != chapter) std::abort();
    if (chapters.titleOf(chapter).size() > book::CHAPTER_NAME_CELLS) std::abort();
  }
  for (const char32_t character : fixed.characters.characterOfCode) {
    if (!fixed.characters.codeOf(character)) std::abort();
  }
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
    decoder.seekCheckpoint(section);
    for (std::uint64_t n = 0; n < tokenLimit && !decoder.pastEndOfStream(); ++n) decoder.skipToOnceWord(tokenCount);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < SIZES_BYTES) return 0;
  enterScratchDirectory();
  const std::span<const std::uint8_t> input(data, size);
  const auto sizeAt = [&](std::size_t field) {
    return static_cast<std::size_t>(input[field * SIZE_BYTES] | input[field * SIZE_BYTES + 1] << 8);
  };
  std::span<const std::uint8_t> rest = input.subspan(SIZES_BYTES);
  rest = writeNextFile(book::BOOK_FILE_NAME, sizeAt(0), rest);
  rest = writeNextFile(book::PICTURE_FILE_NAME, sizeAt(1), rest);
  rest = writeNextFile(book::FIXED_DATA_FILE_NAME, sizeAt(2), rest);
  writeFile(book::TOKEN_FILE_NAME, rest);

  auto machine = std::make_unique<machine::Machine>();
  hosts::ScriptedHost host = hosts::ScriptedHost::fromScript("ENTER");
  platform::Platform platform(*machine, host);
  auto loaded = std::make_unique<book::Book>();
  if (book::loadBook(platform, *loaded)) {
    decodeEverySection(*loaded);
    lookUpFixedData(loaded->fixedData);
  }
  return 0;
}
