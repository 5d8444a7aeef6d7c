// The layout constants of the three book files and the reader's stores.
// Shared by the decoder and by the book compiler.
#pragma once

#include <array>
#include <cstdint>

namespace korven::book {

inline constexpr char BOOK_FILE_NAME[] = "KORVEN.DCO";
inline constexpr char PICTURE_FILE_NAME[] = "KORVEN.PCO";
inline constexpr char TOKEN_FILE_NAME[] = "KORVEN.TCO";
// The book's fixed data (FixedDataFile.h); optional.
inline constexpr char FIXED_DATA_FILE_NAME[] = "KORVEN.FCO";

// Store capacities.
constexpr std::size_t PICTURE_STORE_CAPACITY = 55168;
constexpr std::size_t WORD_END_TABLE_CAPACITY = 6216;
constexpr std::size_t WORD_TEXT_STORE_CAPACITY = 45104;
constexpr std::size_t STREAM_CAPACITY = 74170;
constexpr std::size_t BOOKMARK_STORE_CAPACITY = 8512;
constexpr std::size_t RAW_TEXT_CAPACITY = 62464;

constexpr std::size_t READ_PIECE = 16000;
constexpr std::size_t PICTURE_DATA_SIZE = 37555;

constexpr int CLASS_COUNT = 7;
constexpr int ONCE_CLASS = 6;
constexpr int SECTION_COUNT = 18;
constexpr int SECTION_STARTS = SECTION_COUNT + 1;
constexpr std::size_t CHECKPOINT_BYTES = 7;

// The token stream is read as little-endian 32-bit stream words, from bit 31 down.
constexpr std::size_t STREAM_WORD_BYTES = 4;
constexpr int STREAM_WORD_BITS = 32;

// Token code: value bits of classes 0 to 5 after a prefix of k one-bits.
constexpr std::array<int, 6> CLASS_VALUE_BITS = {4, 5, 7, 8, 9, 12};
constexpr int MAX_PREFIX_BITS = 5;
constexpr std::uint32_t ONCE_ESCAPE = 15;
// How many words each class can hold.
constexpr std::array<std::uint32_t, 6> CLASS_CAPACITY = {15, 32, 128, 256, 512, 4096};

// Lexicon packing.
constexpr int FRAGMENT_COUNT = 256;
constexpr std::size_t FRAGMENT_SLOT_SIZE = 11;
constexpr std::uint8_t ESCAPE_NIBBLE = 15;
constexpr std::uint8_t MARKER_NIBBLE = 14;
constexpr std::uint8_t FRAGMENT_SYMBOL = 15;
// A length code: up to three escape nibbles, each adding LENGTH_ESCAPE_STEP
// to the nibble that ends the code; three in a row mean an empty raw text.
constexpr int LENGTH_ESCAPE_STEP = 15;
constexpr int EMPTY_LENGTH_ESCAPES = 3;
// After a marker nibble, a nibble from MARKER_RUN_FIRST to MARKER_RUN_LAST
// stands for (nibble - MARKER_RUN_OFFSET) markers, three to six.
constexpr std::uint8_t MARKER_RUN_FIRST = 10;
constexpr std::uint8_t MARKER_RUN_LAST = 13;
constexpr int MARKER_RUN_OFFSET = 7;
// The initials that front coding counts through.
constexpr std::uint8_t FIRST_INITIAL = 'a';
constexpr std::uint8_t LAST_INITIAL = 'z';
constexpr std::size_t MAX_WORD_BYTES = 46;
constexpr std::size_t MAX_RAW_WORD_BYTES = 45;
constexpr std::uint8_t FRONT_CODE_MARK = '_';

constexpr std::size_t ALPHABET_SIZE = 173;
constexpr std::size_t ALPHABET_ROW = 14;
constexpr std::array<std::uint8_t, ALPHABET_SIZE> ALPHABET = {
    0x65, 0x74, 0x61, 0x6F, 0x68, 0x6E, 0x69, 0x73, 0x72, 0x64, 0x6C, 0x75, 0x77, 0x6D, 0x63, 0x20, 0x21, 0x22,
    0x27, 0x28, 0x29, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39,
    0x3A, 0x3B, 0x3C, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C,
    0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5C, 0x60, 0x62, 0x66,
    0x67, 0x6A, 0x6B, 0x70, 0x71, 0x76, 0x78, 0x79, 0x7A, 0x7C, 0x82, 0x83, 0x84, 0x85, 0x87, 0x88, 0x8A, 0x8C,
    0x91, 0x93, 0x9D, 0xA9, 0xAA, 0xB3, 0xBA, 0xBB, 0xBC, 0xC0, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA,
    0xCC, 0xCD, 0xCE, 0xCF, 0xDF, 0xE0, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0F, 0x10,
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x24, 0x25, 0x26,
    0x80, 0x81, 0x86, 0x89, 0x8B, 0x8D, 0x8E, 0x8F, 0x90, 0x92, 0x94, 0x95, 0x5F, 0x7E, 0x7C, 0xC0, 0xC1, 0xC2,
    0xC3, 0xC4, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xD0,
};

// Screen font patch.
struct PatchRange {
  std::uint8_t first;
  std::uint8_t last;
};
constexpr std::array<PatchRange, 18> PATCH_RANGES = {{
    {0x00, 0x09},
    {0x0F, 0x22},
    {0x24, 0x29},
    {0x2B, 0x30},
    {0x3A, 0x3C},
    {0x3E, 0x40},
    {0x5C, 0x5C},
    {0x60, 0x60},
    {0x7C, 0x7C},
    {0x80, 0x95},
    {0x9D, 0x9D},
    {0xA9, 0xAA},
    {0xB3, 0xB3},
    {0xBA, 0xBC},
    {0xC0, 0xC0},
    {0xC3, 0xCA},
    {0xCC, 0xCF},
    {0xDF, 0xE0},
}};
// Packed font patch codes: a run of (low nibble + 2) zero bytes, a run of
// (low nibble + 3) of the next byte, and the next byte as it is.
constexpr std::uint8_t PATCH_ZERO_RUN_FIRST = 0x50;
constexpr std::uint8_t PATCH_ZERO_RUN_LAST = 0x5F;
constexpr int PATCH_ZERO_RUN_SHORTEST = 2;
constexpr std::uint8_t PATCH_REPEAT_FIRST = 0x90;
constexpr std::uint8_t PATCH_REPEAT_LAST = 0x9E;
constexpr int PATCH_REPEAT_SHORTEST = 3;
constexpr std::uint8_t PATCH_LITERAL = 0x9F;
constexpr int PATCH_GLYPHS = 95;
constexpr std::size_t GLYPH_BYTES = 16;
constexpr std::size_t PATCH_BYTES = PATCH_GLYPHS * GLYPH_BYTES;

// Picture file.
constexpr int PICTURE_CODES = 26;
constexpr std::size_t PICTURE_HEADER_BYTES = 4;
constexpr std::size_t PICTURE_TABLE_BYTES = 30;
// The picture code of a table index: codes 0-2 in 2 bits (3 escapes), codes
// 3-9 in 3 more (7 escapes), codes 10-25 in two further 2-bit parts a and b
// as 10 + 4a + b.
constexpr int PICTURE_SHORT_CODES = 3;
constexpr int PICTURE_SHORT_CODE_BITS = 2;
constexpr int PICTURE_MIDDLE_CODES = 7;
constexpr int PICTURE_MIDDLE_CODE_BITS = 3;
constexpr int PICTURE_LONG_CODE_PART_BITS = 2;

// Control codes of the book's text.
constexpr std::uint8_t CODE_ITALICS = 0xC0;
constexpr std::uint8_t CODE_RESET = 0xC1;
constexpr std::uint8_t CODE_INVERT_CASE = 0xC3;
constexpr std::uint8_t CODE_END_OF_BOOK = 0xC4;
constexpr std::uint8_t CODE_DASH = 0xC5;
constexpr std::uint8_t CODE_RULE = 0xC6;
constexpr std::uint8_t CODE_CENTRE = 0xC7;
constexpr std::uint8_t CODE_STARS = 0xC8;
constexpr std::uint8_t CODE_RIGHT = 0xC9;
constexpr std::uint8_t CODE_POETRY = 0xCA;
constexpr std::uint8_t CODE_NOTE = 0xCC;
constexpr std::uint8_t CODE_ALL_CAPS = 0xCE;
constexpr std::uint8_t CODE_TAB = 0xD0;
constexpr std::uint8_t LINE_END_MARK = '|';
constexpr std::uint8_t PARAGRAPH_MARK = '~';
constexpr std::uint8_t OPEN_QUOTE = 0xA9;
constexpr std::uint8_t CLOSE_QUOTE = 0xAA;
constexpr std::uint8_t DASH_LEFT_HALF = 0xC4;
constexpr std::uint8_t DASH_RIGHT_HALF = 0xC5;

// Whether a byte is a word character; every other byte is a mark.
constexpr bool isWordCharacter(std::uint8_t c) {
  return c <= 0x1F || (c >= 0x24 && c <= 0x26) || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0xA8) || (c >= 0xAB && c <= 0xBF) || c >= 0xDD;
}

}  // namespace korven::book
