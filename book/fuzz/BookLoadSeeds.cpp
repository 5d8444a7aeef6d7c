// Writes the starting inputs of the book-load fuzzer into the directory
// given: small books made by the compiler, with and without a picture and
// their fixed data, in the fuzzer's input form (the sizes of KORVEN.DCO,
// KORVEN.PCO and KORVEN.FCO, the three files, then KORVEN.TCO).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "compiler/Compiler.h"

namespace {

using namespace korven;

// Low byte first, as the fuzzer's sizeAt reads it back: 300 (0x012C) becomes 2C 01. Only the low
// 16 bits are kept, so a file given a size here must be shorter than 65536 bytes.
void putSize(std::vector<std::uint8_t>& out, std::size_t size) {
  out.push_back(static_cast<std::uint8_t>(size));
  out.push_back(static_cast<std::uint8_t>(size >> 8));
}

void writeSeed(const std::filesystem::path& path, const compiler::BookFiles& files) {
  std::vector<std::uint8_t> seed;
  // Stands in for an absent picture or fixed data. Its size of 0 makes the fuzzer remove that
  // file, and it must outlive the two references below, which may bind to it.
  const std::vector<std::uint8_t> none;
  const std::vector<std::uint8_t>& picture = files.pco ? *files.pco : none;
  const std::vector<std::uint8_t>& fixedData = files.fco ? *files.fco : none;
  putSize(seed, files.dco.size());
  putSize(seed, picture.size());
  putSize(seed, fixedData.size());
  seed.insert(seed.end(), files.dco.begin(), files.dco.end());
  seed.insert(seed.end(), picture.begin(), picture.end());
  seed.insert(seed.end(), fixedData.begin(), fixedData.end());
  // KORVEN.TCO goes last and without a size, since the fuzzer takes whatever follows the three
  // sized files as this one.
  seed.insert(seed.end(), files.tco.begin(), files.tco.end());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
}

compiler::GreyImage gradient(int width, int height) {
  compiler::GreyImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    // Row by row, left to right. The sum wraps at 256: in row 0, x = 36 gives 252 and x = 37 gives
    // 259 - 256 = 3.
    for (int x = 0; x < width; ++x) image.pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 3) % 256));
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: book-load-seeds DIRECTORY\n";
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  // An output stream makes no directories, so this comes before the first writeSeed; a directory
  // that already exists is kept.
  std::filesystem::create_directories(directory);
  const std::string glyphs = compiler::defaultGlyphSource();
  const std::string plain = compiler::fixtureBook({});
  const std::string rich = compiler::fixtureBook(
      {{2, "It was a _dark_ night; {A note.} the “end” came—at last. " + compiler::fillerText(60, 2)}});
  compiler::BookFiles withoutFixedData = compiler::compileBook(plain, glyphs);
  // With the fixed data dropped, writeSeed puts 0 in the third size field.
  withoutFixedData.fco.reset();
  const std::string chapters =
      "@title Seeds\n@author The Fuzzer\n" + compiler::fixtureBook({}, {{1, "First"}, {5, ""}, {9, "Third"}});
  writeSeed(directory / "plain-book", compiler::compileBook(plain, glyphs));
  writeSeed(directory / "rich-book", compiler::compileBook(rich, glyphs));
  writeSeed(directory / "book-with-picture", compiler::compileBook(plain, glyphs, gradient(43, 20)));
  writeSeed(directory / "book-without-fixed-data", withoutFixedData);
  writeSeed(directory / "book-with-chapters", compiler::compileBook(chapters, glyphs));
  return 0;
}
