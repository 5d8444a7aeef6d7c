// The title picture: 4-bit colour differences and run lengths, each a value
// of the picture's 26-entry code table, decoded into four bit planes per row.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "book/Book.h"

namespace korven::book {

// Bytes of one plane of one picture row.
std::uint32_t pictureBytesPerRow(const PictureHeader& header);

// The picture is shown in a ramp of greys: colour i is grey level 4i of 63.
constexpr int PICTURE_GREY_STEP = 4;
constexpr std::uint8_t pictureGreyLevel(int colour) { return static_cast<std::uint8_t>(PICTURE_GREY_STEP * colour); }

// The colour (0 to 15) of the decoded picture's dot (x, y) in `store`.
std::uint8_t pictureColourAt(std::span<const std::uint8_t> store, std::uint32_t bytesPerRow, int x, int y);

// pictureTop when the picture fits the screen and the store, else nothing.
std::optional<std::uint32_t> pictureTopOf(const PictureHeader& header);

// Decodes R + 1 rows into `store` (plane 0 to 3 of each row, bit 7 of a byte
// the leftmost pixel) and returns pictureTop, the byte offset of the
// picture's top row in a video plane. Packed data shorter than the picture
// reads on as zero bits. A picture wider or taller than the screen, or
// larger than the store, is not decoded: the result is empty and the book
// has no picture.
std::optional<std::uint32_t> decodePicture(const PictureHeader& header, std::span<const std::uint8_t> packed,
                                           std::span<std::uint8_t, PICTURE_STORE_CAPACITY> store);

// The PictureFile's header and code table, as they stand at its start.
constexpr std::size_t PICTURE_FIELDS_BYTES = PICTURE_HEADER_BYTES + PICTURE_TABLE_BYTES;

// Why a PictureFile that was read gives the book no picture. The reader, the
// dump and the web page all judge a picture by this one rule.
enum class PictureFault : std::uint8_t {
  none,
  endsEarly,  // shorter than its header and code table
  tooLarge,   // wider or taller than the screen, or larger than the store
};

std::string_view describePictureFault(PictureFault fault);

// Reads the header and the code table into book.picture and keeps the
// packed picture in the book, setting hasPicture and pictureTop: the picture
// is decoded only when it is shown. `fields` is as much of the header and
// code table as the file held; the book has a picture when the result is
// PictureFault::none.
PictureFault readPictureFile(std::span<const std::uint8_t> fields, std::span<const std::uint8_t> packed, Book& book);
// Decodes the book's packed picture into its store.
void decodeBookPicture(Book& book);

}  // namespace korven::book
