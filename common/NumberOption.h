// The value of a command-line option that takes a whole number. Every tool
// reads its number options here, so a bad value is refused the same way
// everywhere: with a message naming the option and what was given.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korven {

// A command-line argument that cannot be used; what() names the option and
// the value, ready to print after the program's name.
class OptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr int DECIMAL = 10;
constexpr int HEXADECIMAL = 16;

// `value` read as a whole number in `base`, from `low` to `high`; anything
// else (a sign where none fits, trailing characters, out of range) throws
// OptionError: "--scale: 'big' is not a whole number from 0 to 16".
std::int64_t numberOption(std::string_view option, std::string_view value, std::int64_t low, std::int64_t high,
                          int base = DECIMAL);

}  // namespace korven
