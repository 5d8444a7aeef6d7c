// Writes the starting inputs of the picture-input fuzzer into the directory
// given: a small grey gradient as PNG, as binary PGM and as plain PGM.
#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 12;
constexpr int HEIGHT = 5;
constexpr int LEVEL_STEP = 17;
constexpr int MAX_GREY = 255;

std::vector<std::uint8_t> gradient() {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < HEIGHT; ++y) {
    // x + y is at most 11 + 4 = 15, and 15 * 17 = 255, so the gradient runs from black to full
    // white and the modulo changes nothing at this size; a larger picture would wrap back to 0.
    for (int x = 0; x < WIDTH; ++x) pixels.push_back(static_cast<std::uint8_t>((x + y) * LEVEL_STEP % (MAX_GREY + 1)));
  }
  return pixels;
}

// Both PGM forms share this header and differ only in the magic. In the binary form the pixels
// start right after the single newline that ends it.
std::string pgmHeader(const char* magic) {
  return std::string(magic) + "\n# a gradient\n" + std::to_string(WIDTH) + " " + std::to_string(HEIGHT) + "\n" +
         std::to_string(MAX_GREY) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: picture-input-seeds DIRECTORY\n";
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  std::filesystem::create_directories(directory);
  const std::vector<std::uint8_t> pixels = gradient();

  std::ofstream binary(directory / "gradient.pgm", std::ios::binary | std::ios::trunc);
  binary << pgmHeader("P5");
  binary.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));

  std::ofstream plain(directory / "gradient-plain.pgm", std::ios::trunc);
  plain << pgmHeader("P2");
  // int{} makes the stream print the grey value as a decimal number; a std::uint8_t would go out
  // as a raw character. The separator after each twelfth value is a newline, so a text line is one
  // row.
  for (std::size_t i = 0; i < pixels.size(); ++i) plain << int{pixels[i]} << ((i + 1) % WIDTH == 0 ? '\n' : ' ');

  png_image png;
  // libpng's simplified API expects the structure zeroed and its version set before the call.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = WIDTH;
  png.height = HEIGHT;
  png.format = PNG_FORMAT_GRAY;
  if (!png_image_write_to_file(&png, (directory / "gradient.png").c_str(), 0, pixels.data(), 0, nullptr)) {
    std::cerr << "picture-input-seeds: " << png.message << "\n";
    return 1;
  }
  return 0;
}
