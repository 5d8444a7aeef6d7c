// Fuzzes what `korven-pack dump` does with a book folder's files once read:
// any bytes are split into the three files, which are decoded through the
// reader's own decoders or refused with a message, and a book that decodes
// is listed both ways.
//
// Input: two little-endian 16-bit sizes, of KORVEN.DCO and of KORVEN.PCO (0:
// no picture file), then the bytes of the two files; the rest is KORVEN.TCO.
#include <algorithm>
#include <cstdint>
#include <span>

#include "compiler/BookReader.h"
#include "compiler/CompileError.h"
#include "compiler/Dump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korven::compiler;
  constexpr std::size_t SIZES_BYTES = 4;
  if (size < SIZES_BYTES) return 0;
  const std::span<const std::uint8_t> input(data, size);
  std::span<const std::uint8_t> rest = input.subspan(SIZES_BYTES);
  const std::size_t bookSize = std::min<std::size_t>(input[0] | input[1] << 8, rest.size());
  BookFiles files;
  files.dco.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(bookSize));
  rest = rest.subspan(bookSize);
  const std::size_t pictureSize = std::min<std::size_t>(input[2] | input[3] << 8, rest.size());
  if (pictureSize > 0) files.pco.emplace(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(pictureSize));
  rest = rest.subspan(pictureSize);
  files.tco.assign(rest.begin(), rest.end());
  try {
    const auto book = readBook(files);
    dumpListing(*book);
    dumpJson(*book);
  } catch (const CompileError&) {
  }
  return 0;
}
