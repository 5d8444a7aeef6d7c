// Fuzzes the compiler's picture input: any bytes are a PNG or PGM file,
// decoded or refused with a message; a decoded image fits the reader's
// picture and holds one grey value per pixel.
#include <cstdint>
#include <span>

#include "compiler/CompileError.h"
#include "compiler/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korven::compiler;
  try {
    const GreyImage image = decodeGreyImage(std::span(data, size), "picture");
    refusePictureSize(image.width, image.height);
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
      __builtin_trap();
    }
  } catch (const CompileError&) {
  }
  return 0;
}
