// Chapter headings as plain texts write them, on a short line of their own:
// "CHAPTER I.", "Chapter 12: The Storm", "BOOK THE FIRST", "IV.", "PREFACE",
// or a name and a number that the text repeats as its headings ("Psalm 23",
// "Genesis 12").
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korven::compiler::import {

struct HeadingLine {
  std::string title;  // what follows the number on the same line ("The Storm"); may be empty
};

// The first words of the lines of the form "Name NUMBER" that stand alone
// at least three times: the text's own heading word.
std::set<std::string> recurringHeadingWords(const std::vector<std::string>& standaloneLines);

// Whether the line (already trimmed) is a chapter heading.
std::optional<HeadingLine> matchHeading(std::string_view line, const std::set<std::string>& recurringWords);

}  // namespace korven::compiler::import
