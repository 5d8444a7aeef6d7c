#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "book/PictureDecoder.h"
#include "tests/book/PackedBytes.h"

namespace korven::book {
namespace {

struct PictureFixture {
  PictureHeader header;
  std::unique_ptr<std::array<std::uint8_t, PICTURE_STORE_CAPACITY>> store =
      std::make_unique<std::array<std::uint8_t, PICTURE_STORE_CAPACITY>>();

  std::uint8_t planeByte(int row, int plane, int byte) const {
    const std::uint32_t perRow = pictureBytesPerRow(header);
    return (*store)[row * 4 * perRow + plane * perRow + byte];
  }
  // The colour of pixel x of a row, put together from the four planes.
  int pixel(int row, int x) const {
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane) colour |= ((planeByte(row, plane, x / 8) >> (7 - x % 8)) & 1) << plane;
    return colour;
  }
};

// Packs picture codes MSB first: 2 bits for 0-2, 5 for 3-9, 9 for 10-25.
std::vector<std::uint8_t> pictureCodes(const std::vector<int>& codes) {
  std::vector<bool> bits;
  const auto put = [&](int value, int count) {
    for (int i = count - 1; i >= 0; --i) bits.push_back((value >> i) & 1);
  };
  for (const int k : codes) {
    if (k < 3) {
      put(k, 2);
    } else if (k < 10) {
      put(3, 2), put(k - 3, 3);
    } else {
      put(3, 2), put(7, 3), put((k - 10) / 4, 2), put((k - 10) % 4, 2);
    }
  }
  std::vector<std::uint8_t> bytes((bits.size() + 7) / 8);
  for (std::size_t i = 0; i < bits.size(); ++i) bytes[i / 8] |= static_cast<std::uint8_t>(bits[i] << (7 - i % 8));
  return bytes;
}

TEST(PictureDecoder, WidthOfEightNPlusThreeDecodesThreePixelsAtTheLastByte) {
  PictureFixture picture;
  picture.header.width = 11;
  picture.header.rowField = 1;
  picture.header.codeValues[0] = 1;  // a difference of one per pixel
  const auto top = decodePicture(picture.header, pictureCodes(std::vector<int>(22, 0)), *picture.store);
  ASSERT_TRUE(top.has_value());
  for (int x = 0; x < 11; ++x) {
    EXPECT_EQ(picture.pixel(0, x), x + 1) << x;
    EXPECT_EQ(picture.pixel(1, x), (12 + x) % 16) << x;  // the colour runs on into the next row
  }
  for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(picture.planeByte(0, plane, 1) & 0x1F, 0) << plane;
}

TEST(PictureDecoder, RunsAndDifferences) {
  PictureFixture picture;
  picture.header.width = 16;
  picture.header.rowField = 0;
  picture.header.codeValues[1] = 14;  // difference 14
  picture.header.codeValues[4] = 5;   // difference 5: 14 + 5 wraps to 3
  picture.header.codeValues[12] = 0;  // run of 0: one pixel
  picture.header.codeValues[25] = 4;  // run of 4
  picture.header.runMask = (1u << 12) | (1u << 25);
  const auto packed = pictureCodes({1, 12, 4, 25, 1, 12, 4, 1, 1, 1});
  ASSERT_TRUE(decodePicture(picture.header, packed, *picture.store).has_value());
  // After the codes, zero bits read as code 0, a difference of 0.
  const int expected[16] = {14, 14, 3, 3, 3, 3, 3, 1, 1, 6, 4, 2, 0, 0, 0, 0};
  for (int x = 0; x < 16; ++x) EXPECT_EQ(picture.pixel(0, x), expected[x]) << x;
}

TEST(PictureDecoder, ShortDataReadsOnAsZeroBits) {
  PictureFixture picture;
  picture.header.width = 8;
  picture.header.codeValues[0] = 2;
  picture.header.codeValues[1] = 1;
  const auto packed = pictureCodes({1});
  ASSERT_TRUE(decodePicture(picture.header, packed, *picture.store).has_value());
  for (int x = 0; x < 8; ++x) EXPECT_EQ(picture.pixel(0, x), 1 + 2 * x) << x;
}

TEST(PictureDecoder, TopRowCentresThePictureOnTheScreen) {
  PictureFixture picture;
  picture.header.width = 8;
  picture.header.rowField = 479;
  EXPECT_EQ(decodePicture(picture.header, {}, *picture.store), 0u);
  picture.header.rowField = 199;
  EXPECT_EQ(decodePicture(picture.header, {}, *picture.store), 140u * 80u);
}

TEST(PictureDecoder, PicturesBeyondTheScreenOrTheStoreAreRefused) {
  struct Case {
    std::uint16_t width, rowField;
    bool fits;
  };
  const Case cases[] = {
      {640, 171, true},   // 172 rows of 320 bytes: 55,040 bytes
      {640, 172, false},  // 173 rows: 55,360 bytes
      {641, 0, false},    // wider than the screen
      {8, 480, false},    // taller than the screen
      {0, 10, true},      // no bytes at all
  };
  for (const auto& c : cases) {
    PictureFixture picture;
    picture.header.width = c.width;
    picture.header.rowField = c.rowField;
    EXPECT_EQ(decodePicture(picture.header, {}, *picture.store).has_value(), c.fits) << c.width << " " << c.rowField;
  }
}

}  // namespace
}  // namespace korven::book
