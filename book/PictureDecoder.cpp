/*
 * Turns a packed stream of code numbers into a picture of four bit planes per row. readPictureFile
 * judges the fields and keeps the packed bytes in the book; decodeBookPicture unpacks them later
 * through decodePicture. There a bit reader feeds a pixel decoder, whose pixels are spread over
 * the planes. pictureTopOf holds the size rule for both steps, so a picture accepted on reading
 * also fits when decoded.
 */
#include "book/PictureDecoder.h"

#include <algorithm>
#include <array>

#include "book/LittleEndian.h"
#include "ui/platform/Hardware.h"

namespace korven::book {

namespace {

constexpr int PIXELS_PER_BYTE = 8;
constexpr std::uint32_t SCREEN_ROW_BYTES = platform::GRAPHICS_WIDTH / PIXELS_PER_BYTE;
constexpr std::uint32_t LAST_SCREEN_LINE = platform::GRAPHICS_HEIGHT - 1;
constexpr std::uint8_t COLOUR_MASK = 0x0F;

// The PictureFile's header and code table.
constexpr std::size_t PICTURE_WIDTH_AT = 0;
constexpr std::size_t PICTURE_ROW_FIELD_AT = 2;
constexpr std::size_t CODE_VALUES_AT = PICTURE_HEADER_BYTES;
constexpr std::size_t RUN_MASK_AT = CODE_VALUES_AT + PICTURE_CODES;

constexpr int LONG_CODE_BASE = PICTURE_SHORT_CODES + PICTURE_MIDDLE_CODES;
constexpr int LONG_CODE_GROUP = 1 << PICTURE_LONG_CODE_PART_BITS;

class PictureBitReader {
 public:
  explicit PictureBitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint32_t take(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      const std::size_t byte = position_ / PIXELS_PER_BYTE;
      // Bits come from the top of each byte down. Past the end they are 0, so a short stream still
      // fills the picture.
      const int bit = byte < bytes_.size() ? (bytes_[byte] >> (7 - position_ % PIXELS_PER_BYTE)) & 1 : 0;
      value = value << 1 | static_cast<std::uint32_t>(bit);
      ++position_;
    }
    return value;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

class PixelDecoder {
 public:
  PixelDecoder(const PictureHeader& header, std::span<const std::uint8_t> packed) : header_(header), bits_(packed) {}

  std::uint8_t nextPixel() {
    // A run of 3 gives three pixels: the call that reads its code returns the first, the count
    // falls to 2 and 1 for the next two, and on reaching 0 a new code is read. Runs of 0 and 1
    // both give one pixel.
    if (repeat_ != 0 && --repeat_ != 0) return colour_;
    const int code = readCode();
    const std::uint8_t value = header_.codeValues[code];
    // Bit n of runMask tells whether entry n of the table is a run length or a colour difference.
    if ((header_.runMask >> code) & 1) {
      repeat_ = value;
    } else {
      // Differences wrap within 16 colours: 14 plus 3 gives 1, and a value of 15 steps one colour
      // down.
      colour_ = (colour_ + value) & COLOUR_MASK;
    }
    return colour_;
  }

 private:
  int readCode() {
    const std::uint32_t first = bits_.take(PICTURE_SHORT_CODE_BITS);
    // A value too large for a short code is the escape to the middle codes, and a middle value too
    // large escapes in turn to the two-part long codes. The three groups number the table entries
    // without gaps.
    if (first < PICTURE_SHORT_CODES) return static_cast<int>(first);
    const std::uint32_t middle = bits_.take(PICTURE_MIDDLE_CODE_BITS);
    if (middle < PICTURE_MIDDLE_CODES) return PICTURE_SHORT_CODES + static_cast<int>(middle);
    const std::uint32_t a = bits_.take(PICTURE_LONG_CODE_PART_BITS);
    const std::uint32_t b = bits_.take(PICTURE_LONG_CODE_PART_BITS);
    return LONG_CODE_BASE + LONG_CODE_GROUP * static_cast<int>(a) + static_cast<int>(b);
  }

  const PictureHeader& header_;
  PictureBitReader bits_;
  std::uint8_t colour_ = 0;
  std::uint8_t repeat_ = 0;
};

}  // namespace

std::uint32_t pictureBytesPerRow(const PictureHeader& header) {
  return (header.width + PIXELS_PER_BYTE - 1) / PIXELS_PER_BYTE;
}

std::uint8_t pictureColourAt(std::span<const std::uint8_t> store, std::uint32_t bytesPerRow, int x, int y) {
  // Rows lie one after another, each holding its planes in order. With 2 bytes per row, dot (9, 1)
  // is bit 6 of bytes 9, 11, 13 and 15. x and y must lie inside the decoded picture.
  const std::size_t row = static_cast<std::size_t>(y) * platform::PLANE_COUNT * bytesPerRow;
  const int bit = PIXELS_PER_BYTE - 1 - x % PIXELS_PER_BYTE;
  std::uint8_t colour = 0;
  for (int plane = 0; plane < platform::PLANE_COUNT; ++plane) {
    const std::uint8_t byte = store[row + plane * bytesPerRow + static_cast<std::size_t>(x / PIXELS_PER_BYTE)];
    colour |= static_cast<std::uint8_t>(((byte >> bit) & 1) << plane);
  }
  return colour;
}

std::optional<std::uint32_t> pictureTopOf(const PictureHeader& header) {
  const std::uint32_t bytesPerRow = pictureBytesPerRow(header);
  // rowField is the row count less one, so 0 means one row.
  const std::uint32_t rows = header.rowField + 1u;
  const std::uint32_t rowBytes = platform::PLANE_COUNT * bytesPerRow;
  if (bytesPerRow > SCREEN_ROW_BYTES || header.rowField > LAST_SCREEN_LINE ||
      std::uint64_t{rows} * rowBytes > PICTURE_STORE_CAPACITY) {
    return std::nullopt;
  }
  // Half the spare lines go above the picture; of 9 spare lines, 4 do. The check above keeps this
  // unsigned subtraction from wrapping.
  return (LAST_SCREEN_LINE - header.rowField) / 2 * SCREEN_ROW_BYTES;
}

std::optional<std::uint32_t> decodePicture(const PictureHeader& header, std::span<const std::uint8_t> packed,
                                           std::span<std::uint8_t, PICTURE_STORE_CAPACITY> store) {
  const std::optional<std::uint32_t> top = pictureTopOf(header);
  // Refused before the first write, so the store keeps its contents and the loops below stay
  // within it.
  if (!top) return std::nullopt;
  const std::uint32_t bytesPerRow = pictureBytesPerRow(header);
  const std::uint32_t rows = header.rowField + 1u;
  const std::uint32_t rowBytes = platform::PLANE_COUNT * bytesPerRow;

  // One decoder serves the whole picture, so colour and runs carry over from row to row.
  PixelDecoder pixels(header, packed);
  const int lastBytePixels = header.width % PIXELS_PER_BYTE;
  for (std::uint32_t row = 0; row < rows; ++row) {
    for (std::uint32_t j = 0; j < bytesPerRow; ++j) {
      // The stream holds no padding pixels. A width of 13 takes 8 pixels, then 5, and the low
      // three bits of the second byte stay 0.
      const int decoded = (j + 1 == bytesPerRow && lastBytePixels != 0) ? lastBytePixels : PIXELS_PER_BYTE;
      std::array<std::uint8_t, platform::PLANE_COUNT> planeBytes{};
      for (int x = 0; x < decoded; ++x) {
        const std::uint8_t pixel = pixels.nextPixel();
        for (int plane = 0; plane < platform::PLANE_COUNT; ++plane) {
          planeBytes[plane] |= static_cast<std::uint8_t>(((pixel >> plane) & 1) << (7 - x));
        }
      }
      for (int plane = 0; plane < platform::PLANE_COUNT; ++plane) {
        store[row * rowBytes + plane * bytesPerRow + j] = planeBytes[plane];
      }
    }
  }
  return top;
}

std::string_view describePictureFault(PictureFault fault) {
  switch (fault) {
    case PictureFault::none:
      return "no fault";
    case PictureFault::endsEarly:
      return "shorter than the picture's header and code table";
    case PictureFault::tooLarge:
      return "a picture wider or taller than the screen, or larger than the picture store";
  }
  return "unknown fault";
}

PictureFault readPictureFile(std::span<const std::uint8_t> fields, std::span<const std::uint8_t> packed, Book& book) {
  // Cleared first, so that any early return leaves the book without a picture.
  book.hasPicture = false;
  // A header cut short would be completed by whatever the table held before,
  // which shows nothing the author made.
  if (fields.size() < PICTURE_FIELDS_BYTES) return PictureFault::endsEarly;
  PictureHeader& picture = book.picture;
  picture.width = readLittle16(fields, PICTURE_WIDTH_AT);
  picture.rowField = readLittle16(fields, PICTURE_ROW_FIELD_AT);
  std::copy_n(fields.begin() + CODE_VALUES_AT, PICTURE_CODES, picture.codeValues.begin());
  picture.runMask = readLittle32(fields, RUN_MASK_AT);
  // Packed bytes beyond PICTURE_DATA_SIZE are dropped without a fault.
  const std::span<const std::uint8_t> kept = packed.first(std::min(packed.size(), PICTURE_DATA_SIZE));
  std::copy(kept.begin(), kept.end(), book.picturePacked.begin());
  const auto top = pictureTopOf(picture);
  if (!top) return PictureFault::tooLarge;
  // Set only once the size has passed; pictureTop has a meaning only together with it.
  book.hasPicture = true;
  book.pictureTop = *top;
  return PictureFault::none;
}

void decodeBookPicture(Book& book) { decodePicture(book.picture, book.picturePacked, book.pictureStore); }

}  // namespace korven::book
