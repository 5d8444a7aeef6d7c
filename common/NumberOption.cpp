/*
 * Parses the value and checks its range in one place; the limits in the message are written in the
 * same base as the value is read.
 */
#include "common/NumberOption.h"

#include <cctype>
#include <charconv>
#include <iterator>

namespace korven {
namespace {

std::string inBase(std::int64_t number, int base) {
  // Room for 64 binary digits and a sign, the longest text any base can give.
  char digits[sizeof(number) * 8 + 2];
  const auto [end, problem] = std::to_chars(std::begin(digits), std::end(digits), number, base);
  std::string text(digits, problem == std::errc{} ? end : digits);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::int64_t numberOption(std::string_view option, std::string_view value, std::int64_t low, std::int64_t high,
                          int base) {
  std::int64_t number = 0;
  const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), number, base);
  // Parsing stops at the first character that is no digit, so "12x" is refused because the end was
  // not reached, and so is "0x10" in base 16.
  const bool whole = !value.empty() && problem == std::errc{} && end == value.data() + value.size();
  if (whole && number >= low && number <= high) return number;
  const std::string kind = base == HEXADECIMAL ? "a hexadecimal number" : "a whole number";
  throw OptionError(std::string(option) + ": '" + std::string(value) + "' is not " + kind + " from " +
                    inBase(low, base) + " to " + inBase(high, base));
}

}  // namespace korven
