// The book in memory: the stores that loadBook fills once at start-up and
// that every later part of the reader only reads.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "book/BookFixedData.h"
#include "book/BookFormat.h"
#include "common/Types.h"

namespace korven::book {

struct Checkpoint {
  std::uint32_t streamByte = 0;
  std::uint8_t byteBitsLeft = 0;
  std::uint16_t onceCount = 0;
};

struct SectionTable {
  std::array<Checkpoint, SECTION_COUNT> checkpoints{};
  std::array<TextPosition, SECTION_STARTS> sectionStart{};
};

// The checkpoint from which `position` is reached: the last whose start is
// below it, or not above it when `remaining` is 1 (a line start with one byte
// left at a section's start denotes the very start of that section).
int findCheckpoint(const SectionTable& sections, TextPosition position, std::uint8_t remaining);

// The bytes of one word of the lexicon.
struct WordTextRef {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

struct PictureHeader {
  std::uint16_t width = 0;
  std::uint16_t rowField = 0;  // R: the decoder makes R + 1 rows, the view shows R
  std::array<std::uint8_t, PICTURE_CODES> codeValues{};
  std::uint32_t runMask = 0;
};

struct Book {
  // classBase[7] = entryCount closes class 6.
  std::array<std::uint32_t, CLASS_COUNT + 1> classBase{};
  std::uint32_t entryCount = 0;
  SectionTable sections;

  std::array<std::uint32_t, WORD_END_TABLE_CAPACITY> wordEnd{};
  std::array<std::uint8_t, WORD_TEXT_STORE_CAPACITY> wordTextStore{};
  std::array<std::uint8_t, STREAM_CAPACITY> streamStore{};
  std::size_t streamBytes = 0;  // bytes of the token file actually loaded

  bool hasPicture = false;
  PictureHeader picture;
  // The picture as the file packs it; decodeBookPicture fills pictureStore
  // from it when the picture is shown.
  std::array<std::uint8_t, PICTURE_DATA_SIZE> picturePacked{};
  std::array<std::uint8_t, PICTURE_STORE_CAPACITY> pictureStore{};
  std::uint32_t pictureTop = 0;

  std::array<std::uint8_t, 4096> font{};
  // From KORVEN.FCO, or the built-in data when the book has none.
  BookFixedData fixedData = builtInFixedData();

  // The text of word w, 1 to entryCount - 1. A number outside that range
  // (a token of a damaged stream beyond its class) reads as the last word,
  // which in a loaded book is the one-byte end-of-book word. No loaded word
  // is empty.
  WordTextRef wordText(WordNumber w) const;
  std::span<const std::uint8_t> wordBytes(WordNumber w) const;
};

// Inline: the formatter looks a word up for every token it lays out.
inline WordTextRef Book::wordText(WordNumber w) const {
  const std::uint32_t entries = std::min<std::uint32_t>(entryCount, WORD_END_TABLE_CAPACITY);
  if (entries < 2) return {};
  // A number that names no word (a token beyond its class in a damaged
  // stream) reads as the last word, the end of the book.
  if (w == 0 || w >= entries) w = entries - 1;
  const std::uint32_t begin = wordEnd[w - 1];
  const std::uint32_t end = wordEnd[w];
  if (begin > end || end > WORD_TEXT_STORE_CAPACITY) return {};
  return {begin, end - begin};
}

inline std::span<const std::uint8_t> Book::wordBytes(WordNumber w) const {
  const WordTextRef ref = wordText(w);
  return std::span<const std::uint8_t>(wordTextStore).subspan(ref.offset, ref.length);
}

}  // namespace korven::book
