// The packing layers against the reader's own decoders: font patch, the
// marker-run code with fragments, and the picture.
#include <gtest/gtest.h>

#include <random>

#include "book/FontPatch.h"
#include "book/Fragments.h"
#include "book/PictureDecoder.h"
#include "book/RawText.h"
#include "compiler/FragmentTable.h"
#include "compiler/GlyphSource.h"
#include "compiler/MarkerRuns.h"
#include "compiler/Picture.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

// Packs glyphs, text and pictures with the compiler's encoders and unpacks them with the reader's
// decoders, expecting the input back; for pictures that means the top four bits of each pixel. One
// test compares packed bytes directly, because a wasteful code would survive a round trip
// unnoticed. The tests share no state, and their random data comes from fixed seeds, so a failure
// repeats on the next run.
TEST(CompilerPacking, FontPatchTakesTheShortestCode) {
  PatchGlyphs glyphs{};
  const std::vector<std::uint8_t> start = {0, 0, 0, 0, 0x55, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x41};
  std::copy(start.begin(), start.end(), glyphs.begin());
  glyphs.back() = 0x41;  // so that the zeros in between end in one long run
  const std::vector<std::uint8_t> packed = packFontPatch(glyphs);
  // Only the first six packed bytes are compared; they are enough to fix the choice of code for
  // the rows set above.
  const std::vector<std::uint8_t> head(packed.begin(), packed.begin() + 6);
  EXPECT_EQ(head, (std::vector<std::uint8_t>{0x52, 0x9F, 0x55, 0x93, 0x7E, 0x41}));
}

TEST(CompilerPacking, FontPatchUnpacksToTheGlyphSource) {
  std::mt19937 random(7);
  PatchGlyphs glyphs{};
  for (std::uint8_t& row : glyphs) {
    // About a quarter of the rows are 0, a quarter 0x7E and half random, so short runs and single
    // values alternate in no regular pattern.
    const unsigned roll = random() % 4;
    row = roll == 0 ? 0 : roll == 1 ? 0x7E : static_cast<std::uint8_t>(random());
  }
  std::array<std::uint8_t, machine::FONT_BYTES> font{};
  EXPECT_EQ(unpackFontPatch(packFontPatch(glyphs), font), PATCH_BYTES);
  // The source holds the glyphs of the ranges back to back, while the font is indexed by character
  // code. This index therefore runs on across ranges and is never reset; the last code of a range
  // is included.
  std::size_t at = 0;
  for (const PatchRange& range : PATCH_RANGES) {
    for (int code = range.first; code <= range.last; ++code) {
      for (std::size_t row = 0; row < GLYPH_BYTES; ++row) {
        ASSERT_EQ(font[static_cast<std::size_t>(code) * GLYPH_BYTES + row], glyphs[at++]) << "glyph " << code;
      }
    }
  }
}

// Raw text with every kind of byte: one-nibble letters, letters behind
// long marker runs, bytes only a fragment can give, letter groups that
// repeat, and fragment numbers whose nibbles are markers.
TEST(CompilerPacking, RawTextDecodesThroughMarkerRunsAndFragments) {
  std::vector<std::uint8_t> raw;
  std::mt19937 random(11);
  const std::vector<std::uint8_t> extra = {0xE1, 0x23, 0xFF, 0x0B, 0x5B};
  for (int i = 0; i < 4000; ++i) {
    // Of ten rolls, five add one alphabet byte, one adds a byte from extra and four add a group of
    // four letters, which makes roughly 8,800 bytes in all.
    const unsigned roll = random() % 10;
    if (roll < 5) {
      raw.push_back(ALPHABET[random() % ALPHABET.size()]);
    } else if (roll < 6) {
      raw.push_back(extra[random() % extra.size()]);
    } else {
      for (char c : std::string(i % 3 ? "tion" : "ough")) raw.push_back(static_cast<std::uint8_t>(c));
    }
  }
  // A byte outside the alphabet that only ever occurs inside one letter
  // group: its own fragment goes unused, and the cut must still be found.
  std::vector<std::uint8_t> grouped;
  for (int i = 0; i < 60; ++i) {
    for (std::uint8_t b : std::vector<std::uint8_t>{'w', 'o', 0xAC, 'r', 'd', ' '}) grouped.push_back(b);
  }
  // The smaller limits force a choice among fragments. At 5 there are just as many as values in
  // extra, which leaves none over for letter groups.
  for (const auto& [text, maxFragments] :
       {std::pair{raw, 256}, std::pair{raw, 240}, std::pair{raw, 30}, std::pair{raw, 5}, std::pair{grouped, 256}}) {
    const std::vector<Fragment> fragments = chooseFragments(text, maxFragments);
    EXPECT_LE(static_cast<int>(fragments.size()), maxFragments);
    NibbleWriter packed;
    // The text is cut with the same fragment list that is packed for the decoder; a different list
    // or order would make the fragment numbers mean other bytes.
    writeMarkerRuns(symbolsOfText(text, fragments), packed);
    const FragmentTable table = decodeFragments(packFragments(fragments));
    // Decoding may run a little past the end of the text, so there is room for four more bytes,
    // the length need only reach the text's, and the tail is cut off before comparing.
    std::vector<std::uint8_t> decoded(text.size() + 4);
    const std::size_t length = decodeRawText(packed.bytes(), table, decoded);
    ASSERT_GE(length, text.size());
    decoded.resize(text.size());
    EXPECT_EQ(decoded, text) << "with " << maxFragments << " fragments";
  }
}

GreyImage gradient(int width, int height) {
  GreyImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Bands step through all sixteen levels, and pixels where x * y is a multiple of 97 are
      // inverted to break up runs. At x 7, y 5 the band is 2 and the pixel 32; inverted it would
      // be 223, which is level 13 because the low bits are dropped, not rounded.
      const int band = (x / 7 + y / 5) % 16;
      image.pixels.push_back(static_cast<std::uint8_t>((x * y) % 97 == 0 ? 255 - band * 16 : band * 16));
    }
  }
  return image;
}

TEST(CompilerPacking, PictureDecodesToItsSixteenLevels) {
  // A width of 83 leaves three pixels in the last byte of a row, 8 fills one byte exactly, and 1
  // by 1 is the smallest picture.
  for (const auto& [width, height] : {std::pair{83, 40}, std::pair{640, 171}, std::pair{1, 1}, std::pair{8, 479}}) {
    const GreyImage image = gradient(width, height);
    const std::vector<std::uint8_t> file = encodePicture(image);
    PictureHeader header;
    // Numbers are stored low byte first: 0x80, 0x02 is a width of 640. The packed rows start at
    // byte 34, after the header fields.
    header.width = static_cast<std::uint16_t>(file[0] | file[1] << 8);
    header.rowField = static_cast<std::uint16_t>(file[2] | file[3] << 8);
    std::copy(file.begin() + 4, file.begin() + 30, header.codeValues.begin());
    // The top byte is widened to unsigned before the shift, so a value of 0x80 or more does not
    // land in the sign bit of an int.
    header.runMask = static_cast<std::uint32_t>(file[30] | file[31] << 8 | file[32] << 16) |
                     static_cast<std::uint32_t>(file[33]) << 24;
    ASSERT_EQ(header.width, width);
    ASSERT_EQ(header.rowField, height);
    auto store = std::make_unique<std::array<std::uint8_t, PICTURE_STORE_CAPACITY>>();
    ASSERT_TRUE(decodePicture(header, std::span(file).subspan(34), *store).has_value());
    const std::uint32_t bytesPerRow = pictureBytesPerRow(header);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        int level = 0;
        for (int plane = 0; plane < 4; ++plane) {
          // Each pixel row is stored as four plane rows, lowest bit first, with the leftmost pixel
          // in the top bit of a byte. For x 10, y 2, plane 1 that is plane row 9, byte 1, bit 5.
          const std::uint8_t b = (*store)[(static_cast<std::size_t>(y) * 4 + plane) * bytesPerRow + x / 8];
          level |= ((b >> (7 - x % 8)) & 1) << plane;
        }
        ASSERT_EQ(level, image.pixels[static_cast<std::size_t>(y * width + x)] >> 4)
            << width << "x" << height << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace korven::compiler
