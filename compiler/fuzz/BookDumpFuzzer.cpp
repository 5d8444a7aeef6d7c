// Fuzzes what `korven-pack dump` does with a book folder's files once read:
// any bytes are split into the four files, which are decoded through the
// reader's own decoders or refused with a message, and a book that decodes
// is listed both ways.
//
// Input: three little-endian 16-bit sizes, of KORVEN.DCO, KORVEN.PCO and
// KORVEN.FCO (0: no such file), then the bytes of the three files; the rest
// is KORVEN.TCO (the book-load fuzzer's form, whose seeds it shares).
#include <algorithm>
#include <cstdint>
#include <span>

#include "compiler/BookReader.h"
#include "compiler/CompileError.h"
#include "compiler/Dump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korven::compiler;
  constexpr std::size_t SIZE_BYTES = 2;
  constexpr std::size_t SIZES_BYTES = 3 * SIZE_BYTES;
  if (size < SIZES_BYTES) return 0;
  const std::span<const std::uint8_t> input(data, size);
  std::span<const std::uint8_t> rest = input.subspan(SIZES_BYTES);
  // The next file of the size its field gives, as much as there is.
  const auto take = [&](std::size_t field) {
    const std::size_t wanted = input[field * SIZE_BYTES] | input[field * SIZE_BYTES + 1] << 8;
    const std::span<const std::uint8_t> file = rest.first(std::min(wanted, rest.size()));
    rest = rest.subspan(file.size());
    return std::vector<std::uint8_t>(file.begin(), file.end());
  };
  BookFiles files;
  files.dco = take(0);
  if (auto picture = take(1); !picture.empty()) files.pco = std::move(picture);
  if (auto fixedData = take(2); !fixedData.empty()) files.fco = std::move(fixedData);
  files.tco.assign(rest.begin(), rest.end());
  try {
    const auto book = readBook(files);
    dumpListing(*book, files.fco.has_value());
    dumpJson(*book, files.fco.has_value());
  } catch (const CompileError&) {
  }
  return 0;
}
