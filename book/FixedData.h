// The fixed data of the one book this reader is built for: the texts of the
// title screen, and the chapters with their first sections and titles. A
// build for another book changes this file and BookCharacters.cpp together
// with the book files.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "book/BookFormat.h"

namespace korven::book {

inline constexpr std::string_view BOOK_TITLE = "CIVICS and CHEMISTRY";
inline constexpr std::string_view BOOK_AUTHOR = "HARRIET OSWALD";
inline constexpr std::string_view BOOK_YEAR = "1874";

constexpr int CHAPTER_COUNT = 7;
// The first section of each chapter; the closing entry is the number of
// sections, whose start is the end of the book. Section 0, the help text,
// belongs to no chapter.
inline constexpr std::array<std::uint8_t, CHAPTER_COUNT + 1> CHAPTER_START_SECTIONS = {1,  2,  6,  9,
                                                                                       11, 14, 17, SECTION_COUNT};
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
