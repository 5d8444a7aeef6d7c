// A small book assembled field by field, so that a test can change any size
// or count, and a temporary current directory to load it from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "book/BookFormat.h"
#include "tests/book/PackedBytes.h"
#include "tests/platform/TempDirectory.h"
#include "tests/support/Files.h"

namespace korven::book::test {

inline void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Words 1 and 2, "the" and "end", in class 0; word 3, the end-of-book word,
// once-only. The text is "the end" and the end of the book.
struct HandMadeBook {
  std::vector<std::uint8_t> fontPatch = {0x52, 0x9F, 0x55, 0x93, 0x7E, 0x41};
  std::uint16_t classCount = CLASS_COUNT;
  std::array<std::uint32_t, CLASS_COUNT> classBase = {1, 3, 3, 3, 3, 3, 3};
  std::uint16_t entryCount = 4;
  std::vector<std::uint8_t> lengthCodes = nibbleBytes("0 2 2 0");
  std::vector<std::uint8_t> fragments = std::vector<std::uint8_t>(FRAGMENT_COUNT / 2, 0);
  // t h e, e n d, and C4h as letter index 101: a run of five markers, two
  // more, and 3.
  std::vector<std::uint8_t> packedText = nibbleBytes("1 4 0  0 5 9  E C E E 3");
  std::vector<std::uint8_t> afterPackedText;
  std::vector<std::uint8_t> tokens = StreamBits().token(0, 0).token(0, 1).onceToken().bytes();

  std::vector<std::uint8_t> bookFile() const {
    std::vector<std::uint8_t> out;
    putLittle(out, static_cast<std::uint32_t>(fontPatch.size()), 2);
    out.insert(out.end(), fontPatch.begin(), fontPatch.end());
    putLittle(out, classCount, 2);
    for (const auto base : classBase) putLittle(out, base, 4);
    putLittle(out, entryCount, 2);
    putLittle(out, static_cast<std::uint32_t>(lengthCodes.size()), 2);
    for (int s = 0; s < SECTION_COUNT; ++s) {
      putLittle(out, 0, 4);
      putLittle(out, 8, 1);
      putLittle(out, 0, 2);
    }
    for (int s = 0; s < SECTION_STARTS; ++s) putLittle(out, s == 0 ? 0 : 3, 4);
    out.insert(out.end(), lengthCodes.begin(), lengthCodes.end());
    putLittle(out, static_cast<std::uint32_t>(packedText.size()), 2);
    putLittle(out, static_cast<std::uint32_t>(fragments.size()), 2);
    out.insert(out.end(), fragments.begin(), fragments.end());
    out.insert(out.end(), packedText.begin(), packedText.end());
    out.insert(out.end(), afterPackedText.begin(), afterPackedText.end());
    return out;
  }
};

// Gives `book` a lexicon of the raw words given, all in class 0, and the
// end-of-book word after them in class 6. The words may hold 'e' and '_'
// only: enough to fill the stores, and packed by the few rules they need
// (fragment 0 is eleven '_').
inline void setRawWords(HandMadeBook& book, const std::vector<std::string>& words) {
  const auto lengthCode = [](std::size_t length) -> std::string {
    const int value = static_cast<int>(length) - 1;
    const char* digits = "0123456789ABCDE";
    if (value < 0) return " F F F";
    if (value < 15) return std::string(" ") + digits[value];
    if (value < 30) return std::string(" F ") + digits[value - 15];
    return std::string(" F F ") + digits[value - 30];
  };
  std::string codes = "0";
  std::string raw;
  for (const auto& word : words) {
    codes += lengthCode(word.size());
    raw += word;
  }
  codes += lengthCode(1);
  const std::uint32_t last = static_cast<std::uint32_t>(words.size() + 1);
  book.entryCount = static_cast<std::uint16_t>(last + 1);
  book.classBase = {1, last, last, last, last, last, last};
  book.lengthCodes = nibbleBytes(codes);

  std::string fragments = "B";
  for (int i = 1; i < FRAGMENT_COUNT; ++i) fragments += " 0";
  for (std::size_t i = 0; i < FRAGMENT_SLOT_SIZE; ++i) fragments += " F 5 F";
  book.fragments = nibbleBytes(fragments);

  const std::string elevenMarks(FRAGMENT_SLOT_SIZE, '_');
  std::string packed;
  for (std::size_t i = 0; i < raw.size();) {
    if (raw.compare(i, elevenMarks.size(), elevenMarks) == 0) {
      packed += " F 0 0";
      i += elevenMarks.size();
    } else {
      packed += raw[i] == '_' ? " E D E C 2" : " 0";  // '_' is letter index 156
      ++i;
    }
  }
  book.packedText = nibbleBytes(packed + " E C E E 3");
}

// Makes a fresh directory the current one for the life of the object.
class BookDirectory {
 public:
  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    korven::test::writeBytes(directory_.path() / name, bytes);
  }
  void write(const HandMadeBook& book) const {
    write(BOOK_FILE_NAME, book.bookFile());
    write(TOKEN_FILE_NAME, book.tokens);
  }

 private:
  korven::testing::TempDirectory directory_;
};

}  // namespace korven::book::test
