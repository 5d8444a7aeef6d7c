// The compiler's picture input: a PNG or PGM file turned into grey pixels.
// The size an image claims is checked against what the reader can show
// before any pixel is decoded, so a header cannot make the compiler reserve
// more than the largest picture needs.
#include <png.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "common/BoundedFile.h"
#include "compiler/CompileError.h"
#include "compiler/Picture.h"

namespace korven::compiler {
namespace {

// Far more than any picture the reader can show takes, even as plain-text
// PGM with comments; a longer file is refused rather than read without end.
constexpr std::size_t PICTURE_INPUT_LIMIT = std::size_t{64} << 20;
constexpr std::size_t PNG_SIGNATURE_BYTES = 8;
// Width and height as the picture file keeps them, in 16 bits.
constexpr std::uint32_t LARGEST_DIMENSION = 65535;
constexpr std::uint32_t WIDEST_SAMPLE = 65535;
constexpr std::uint32_t NARROW_SAMPLE = 255;
constexpr int DECIMAL = 10;
constexpr int BYTE_BITS = 8;
constexpr char COMMENT = '#';
constexpr char LINE_END = '\n';

// Refusals of the picture's size, led by the file's name.
void refuseSize(const std::string& name, long long width, long long height) {
  try {
    refusePictureSize(width, height);
  } catch (CompileError& error) {
    error.placeIn(name);
    throw;
  }
}

GreyImage decodePng(std::span<const std::uint8_t> bytes, const std::string& name) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    throw CompileError(name + ": cannot read the PNG: " + png.message);
  }
  try {
    refuseSize(name, png.width, png.height);
  } catch (...) {
    png_image_free(&png);
    throw;
  }
  png.format = PNG_FORMAT_GRAY;
  GreyImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    const std::string message = png.message;
    png_image_free(&png);
    throw CompileError(name + ": cannot read the PNG: " + message);
  }
  return image;
}

// A PGM's header and samples, read as unsigned decimal numbers with a
// bound, each refusal naming the line and column where it stands.
class PgmReader {
 public:
  // Starts after the first `start` bytes of the first line.
  PgmReader(std::span<const std::uint8_t> bytes, std::size_t start, const std::string& name)
      : bytes_(bytes), name_(name), at_(start), column_(static_cast<int>(start) + 1) {}

  std::uint32_t number(const std::string& what, std::uint32_t low, std::uint32_t high) {
    skipBlanksAndComments();
    const SourceLocation where = here();
    const std::string range = " must be a number from " + std::to_string(low) + " to " + std::to_string(high);
    if (atEnd()) throw CompileError(name_ + ": the PGM ends early");
    if (!std::isdigit(peek())) throw CompileError(where, "the PGM " + what + range);
    std::uint64_t value = 0;
    while (!atEnd() && std::isdigit(peek())) {
      value = value * DECIMAL + static_cast<std::uint64_t>(peek() - '0');
      if (value > high) throw CompileError(where, "the PGM " + what + range);
      advance();
    }
    if (value < low) throw CompileError(where, "the PGM " + what + range);
    return static_cast<std::uint32_t>(value);
  }
  // The one blank between the header and binary samples.
  void skipSeparator() {
    if (!atEnd()) advance();
  }
  std::uint32_t byte() {
    if (atEnd()) throw CompileError(name_ + ": the PGM ends early");
    const std::uint8_t value = bytes_[at_];
    advance();
    return value;
  }

 private:
  bool atEnd() const { return at_ >= bytes_.size(); }
  unsigned char peek() const { return bytes_[at_]; }
  void advance() {
    if (peek() == LINE_END) {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    ++at_;
  }
  void skipBlanksAndComments() {
    while (!atEnd()) {
      if (peek() == COMMENT) {
        while (!atEnd() && peek() != LINE_END) advance();
      } else if (std::isspace(peek())) {
        advance();
      } else {
        break;
      }
    }
  }
  SourceLocation here() const { return {name_, line_, column_}; }

  std::span<const std::uint8_t> bytes_;
  const std::string& name_;
  std::size_t at_;
  int line_ = 1;
  int column_;
};

GreyImage decodePgm(std::span<const std::uint8_t> bytes, const std::string& name) {
  constexpr std::size_t MAGIC_BYTES = 2;
  const std::string magic(bytes.begin(),
                          bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), MAGIC_BYTES)));
  const bool plain = magic == "P2";
  if (!plain && magic != "P5") throw CompileError(name + ": neither a PNG nor a PGM (P2 or P5) image");
  PgmReader in(bytes, MAGIC_BYTES, name);
  GreyImage image;
  image.width = static_cast<int>(in.number("width", 1, LARGEST_DIMENSION));
  image.height = static_cast<int>(in.number("height", 1, LARGEST_DIMENSION));
  const std::uint32_t maxValue = in.number("maximum grey value", 1, WIDEST_SAMPLE);
  refuseSize(name, image.width, image.height);
  const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  image.pixels.resize(count);
  if (!plain) in.skipSeparator();
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t sample = 0;
    if (plain) {
      sample = in.number("sample", 0, maxValue);
    } else if (maxValue > NARROW_SAMPLE) {
      sample = in.byte() << BYTE_BITS;
      sample |= in.byte();
    } else {
      sample = in.byte();
    }
    // A binary sample above the maximum counts as the maximum.
    image.pixels[i] = static_cast<std::uint8_t>(std::min(sample, maxValue) * NARROW_SAMPLE / maxValue);
  }
  return image;
}

}  // namespace

GreyImage decodeGreyImage(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.size() >= PNG_SIGNATURE_BYTES && png_sig_cmp(bytes.data(), 0, PNG_SIGNATURE_BYTES) == 0) {
    return decodePng(bytes, name);
  }
  return decodePgm(bytes, name);
}

GreyImage readGreyImage(const std::filesystem::path& path) {
  const BoundedFile read = readBoundedFile(path, PICTURE_INPUT_LIMIT);
  if (!read.error.empty()) throw CompileError(read.error);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(read.bytes.data()),
                                            read.bytes.size());
  return decodeGreyImage(bytes, path.string());
}

}  // namespace korven::compiler
