// libpng is loaded the first time a PNG is written: a reader that writes
// none (the terminal, the window) maps neither it nor the zlib and libm it
// brings, and starts the quicker for it.
#include "machine/Png.h"

#include <dlfcn.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace korven::machine {
namespace {

constexpr int BYTES_PER_PIXEL = 3;
static_assert(PNG_LIBPNG_VER_SONUM == 16, "the library's file name below names its version");
constexpr const char* LIBPNG_FILE = KORVEN_LOADED_LIBPNG;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The functions a PNG is written with, from the library loaded.
struct PngFunctions {
  decltype(&png_create_write_struct) createWriteStruct;
  decltype(&png_create_info_struct) createInfoStruct;
  decltype(&png_destroy_write_struct) destroyWriteStruct;
  decltype(&png_set_longjmp_fn) setLongjmpFn;
  decltype(&png_init_io) initIo;
  decltype(&png_set_IHDR) setIhdr;
  decltype(&png_write_info) writeInfo;
  decltype(&png_write_row) writeRow;
  decltype(&png_write_end) writeEnd;
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Loaded once and kept for the rest of the run; nothing where the library
// is missing.
std::optional<PngFunctions> loadPngFunctions() {
  void* library = dlopen(LIBPNG_FILE, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  PngFunctions png{};
  if (find(library, "png_create_write_struct", png.createWriteStruct) &&
      find(library, "png_create_info_struct", png.createInfoStruct) &&
      find(library, "png_destroy_write_struct", png.destroyWriteStruct) &&
      find(library, "png_set_longjmp_fn", png.setLongjmpFn) && find(library, "png_init_io", png.initIo) &&
      find(library, "png_set_IHDR", png.setIhdr) && find(library, "png_write_info", png.writeInfo) &&
      find(library, "png_write_row", png.writeRow) && find(library, "png_write_end", png.writeEnd)) {
    return png;
  }
  dlclose(library);
  return std::nullopt;
}

const std::optional<PngFunctions>& pngFunctions() {
  static const std::optional<PngFunctions> functions = loadPngFunctions();
  return functions;
}

}  // namespace

bool writePng(const Frame& frame, const std::string& path) {
  const std::optional<PngFunctions>& functions = pngFunctions();
  if (!functions) return false;
  const PngFunctions& lib = *functions;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = lib.createWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = lib.createInfoStruct(png);
  if (info == nullptr) {
    lib.destroyWriteStruct(&png, nullptr);
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * BYTES_PER_PIXEL);
  // libpng reports errors by long jump; nothing here needs unwinding then.
  if (setjmp(*lib.setLongjmpFn(png, std::longjmp, sizeof(std::jmp_buf)))) {
    lib.destroyWriteStruct(&png, &info);
    return false;
  }
  lib.initIo(png, file.get());
  lib.setIhdr(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
              PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  lib.writeInfo(png, info);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* pixels = frame.pixels.data() + static_cast<std::ptrdiff_t>(y) * frame.width;
    for (int x = 0; x < frame.width; ++x) {
      row[static_cast<std::size_t>(x) * BYTES_PER_PIXEL] = static_cast<png_byte>(pixels[x] >> 16);
      row[static_cast<std::size_t>(x) * BYTES_PER_PIXEL + 1] = static_cast<png_byte>(pixels[x] >> 8);
      row[static_cast<std::size_t>(x) * BYTES_PER_PIXEL + 2] = static_cast<png_byte>(pixels[x]);
    }
    lib.writeRow(png, row.data());
  }
  lib.writeEnd(png, nullptr);
  lib.destroyWriteStruct(&png, &info);
  // A full disk shows only when the buffered bytes go out.
  return std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
}

}  // namespace korven::machine
