/*
 * Writes a rendered frame through libpng, one row at a time, repacking each 32-bit pixel into
 * three bytes.
 */
#include "machine/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace korven::machine {
namespace {

constexpr int BYTES_PER_PIXEL = 3;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool writePng(const Frame& frame, const std::string& path) {
  // The smart pointer closes the file on each return path below, including the one reached by
  // libpng's long jump.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Built before the setjmp, so a jump out of a libpng call skips no destructor and the ordinary
  // return frees the row.
  std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * BYTES_PER_PIXEL);
  // libpng reports errors by long jump; nothing here needs unwinding then.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* pixels = frame.pixels.data() + static_cast<std::ptrdiff_t>(y) * frame.width;
    for (int x = 0; x < frame.width; ++x) {
      // The casts keep the low 8 bits, so the shifts alone pick the channel: 0x00FF8040 becomes
      // the bytes FF, 80, 40, the red, green, blue order that PNG_COLOR_TYPE_RGB expects.
      row[static_cast<std::size_t>(x) * BYTES_PER_PIXEL] = static_cast<png_byte>(pixels[x] >> 16);
      row[static_cast<std::size_t>(x) * BYTES_PER_PIXEL + 1] = static_cast<png_byte>(pixels[x] >> 8);
      row[static_cast<std::size_t>(x) * BYTES_PER_PIXEL + 2] = static_cast<png_byte>(pixels[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // A full disk shows only when the buffered bytes go out.
  return std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
}

}  // namespace korven::machine
