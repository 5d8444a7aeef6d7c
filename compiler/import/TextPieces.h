// Small pieces of text handling the readers share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korven::compiler::import {

std::string lowerAscii(std::string_view text);
std::string_view trimmed(std::string_view text);
// The text's runs of non-blanks.
std::vector<std::string_view> blankSeparatedWords(std::string_view text);
// Runs of blanks, tabs and line ends made one blank, none at either end.
std::string collapsedBlanks(std::string_view text);

}  // namespace korven::compiler::import
