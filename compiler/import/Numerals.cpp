/*
 * Writes Roman numerals and recognises the numbers that headings use. One table of values and
 * letters serves both directions: romanNumeral takes values off from the largest down, and isRoman
 * reads letters in the same order, then checks itself by calling romanNumeral. isHeadingNumber
 * joins that test with digits and a list of words.
 */
#include "compiler/import/Numerals.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "compiler/import/TextPieces.h"

namespace korven::compiler::import {
namespace {

struct RomanDigit {
  int value;
  std::string_view letters;
};

constexpr std::array<RomanDigit, 13> ROMAN_DIGITS = {{{1000, "M"},
                                                      {900, "CM"},
                                                      {500, "D"},
                                                      {400, "CD"},
                                                      {100, "C"},
                                                      {90, "XC"},
                                                      {50, "L"},
                                                      {40, "XL"},
                                                      {10, "X"},
                                                      {9, "IX"},
                                                      {5, "V"},
                                                      {4, "IV"},
                                                      {1, "I"}}};
// A value of 4000 would need a fourth M.
constexpr int LARGEST_ROMAN = 3999;
// Longer runs of the letters are words ("mix", "civil"), not chapter numbers.
constexpr int LARGEST_HEADING_ROMAN = 399;

constexpr std::array<std::string_view, 40> NUMBER_WORDS = {
    "one",        "two",        "three",     "four",      "five",        "six",        "seven",      "eight",
    "nine",       "ten",        "eleven",    "twelve",    "thirteen",    "fourteen",   "fifteen",    "sixteen",
    "seventeen",  "eighteen",   "nineteen",  "twenty",    "first",       "second",     "third",      "fourth",
    "fifth",      "sixth",      "seventh",   "eighth",    "ninth",       "tenth",      "eleventh",   "twelfth",
    "thirteenth", "fourteenth", "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth", "twentieth"};

std::string upper(std::string_view word) {
  std::string text(word);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

bool isDigits(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A Roman numeral in its usual form: written back from its value it reads
// the same.
bool isRoman(std::string_view word) {
  // "IIII" adds up to 4, which is written back as IV, so it is refused. "mix" is a proper numeral
  // for 1009 but lies above the limit, and "civil" leaves an L unread.
  const std::string letters = upper(word);
  if (letters.empty() || letters.find_first_not_of("IVXLCDM") != std::string::npos) return false;
  int value = 0;
  std::string_view rest = letters;
  for (const RomanDigit& digit : ROMAN_DIGITS) {
    while (rest.starts_with(digit.letters)) {
      value += digit.value;
      rest.remove_prefix(digit.letters.size());
    }
  }
  return rest.empty() && value <= LARGEST_HEADING_ROMAN && romanNumeral(value) == letters;
}

}  // namespace

std::string romanNumeral(int value) {
  std::string text;
  // Values out of range are brought to the nearest end: 0 gives I, and 5000 gives MMMCMXCIX.
  value = std::clamp(value, 1, LARGEST_ROMAN);
  for (const RomanDigit& digit : ROMAN_DIGITS) {
    for (; value >= digit.value; value -= digit.value) text += digit.letters;
  }
  return text;
}

// Digits pass at whatever length, while number words must match the list whole, so "twenty-one" is
// no heading number.
bool isHeadingNumber(std::string_view word) {
  if (isDigits(word) || isRoman(word)) return true;
  return std::find(NUMBER_WORDS.begin(), NUMBER_WORDS.end(), lowerAscii(word)) != NUMBER_WORDS.end();
}

}  // namespace korven::compiler::import
