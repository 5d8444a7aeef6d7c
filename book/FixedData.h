// The fixed data of the one book this reader is built for: how the code page
// of its screen font maps onto Unicode (the compiler turns source characters
// into codes with it and the terminal host turns codes back into characters
// to show), the texts of the title screen, and the chapters with their first
// sections and titles. A build for another book changes this file and
// FixedData.cpp together with the book files.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "book/BookFormat.h"

namespace korven::book {

// The character a code shows as; every one of the 256 codes has one.
char32_t unicodeOfCode(std::uint8_t code);

// The character a code shows as in code page 437, the character set of the
// video BIOS's own font, before the book's glyphs are laid over it.
char32_t codePage437Character(std::uint8_t code);

// The code that shows a character, if the book's code page has one. Besides
// the inverse of unicodeOfCode, a few typographic characters have a code of
// their own in the book's text (the single quotation marks, the dash).
std::optional<std::uint8_t> codeOfUnicode(char32_t character);

inline constexpr std::string_view BOOK_TITLE = "CIVICS and CHEMISTRY";
inline constexpr std::string_view BOOK_AUTHOR = "HARRIET OSWALD";
inline constexpr std::string_view BOOK_YEAR = "1874";

constexpr int CHAPTER_COUNT = 7;
// The first section of each chapter; the closing entry is the number of
// sections, whose start is the end of the book. Section 0, the help text,
// belongs to no chapter.
inline constexpr std::array<std::uint8_t, CHAPTER_COUNT + 1> CHAPTER_START_SECTIONS = {1, 2, 6, 9, 11, 14, 17,
                                                                                        SECTION_COUNT};
// At most 50 characters each; an empty title marks a chapter without one.
constexpr std::size_t CHAPTER_NAME_CELLS = 50;
inline constexpr std::array<std::string_view, CHAPTER_COUNT> CHAPTER_TITLES = {
    "Title Matter",
    "No. I: Of Salt, and the Commonwealth of the Table",
    "No. II: Of the Candle, and the Lighting of Streets",
    "No. III: Of Water and the Public Health",
    "No. IV: Bread, Yeast, and the Honest Market",
    "No. V: Soap, Smoke, and the Duties of Neighbours",
    "No. VI: The Ballot Box and the Crucible",
};

}  // namespace korven::book
