// The title picture: a grey image read from PNG or PGM and coded as the
// picture file, in 16 grey levels with a code table chosen for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace korven::compiler {

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row, 0 black to 255 white
};

// Reads a PNG (any colour type; colour is turned to grey) or a PGM (P2/P5).
GreyImage readGreyImage(const std::filesystem::path& path);
// The same over a file's bytes; `name` leads the messages.
GreyImage decodeGreyImage(std::span<const std::uint8_t> bytes, const std::string& name);

// Refuses a size that does not fit the screen or the reader's picture store.
void refusePictureSize(long long width, long long height);

// The picture file's bytes. Refuses an image that does not fit the screen
// or the reader's picture store, or whose packed code is too long.
std::vector<std::uint8_t> encodePicture(const GreyImage& image);

}  // namespace korven::compiler
