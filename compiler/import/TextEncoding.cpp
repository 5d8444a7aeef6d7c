/*
 * Turns a byte string into UTF-8 with uniform line ends. The leading mark is stripped first, then
 * the rest is tested as a whole and either copied or converted byte by byte. Line ends are settled
 * last, so both routes share that step.
 */
#include "compiler/import/TextEncoding.h"

#include <array>

#include "common/Utf8.h"

namespace korven::compiler::import {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr unsigned char WINDOWS_RANGE_FIRST = 0x80;
constexpr unsigned char WINDOWS_RANGE_LAST = 0x9F;

// Windows-1252 for 80h-9Fh; the five positions it leaves unused stay the
// Latin-1 control codes.
constexpr std::array<char32_t, WINDOWS_RANGE_LAST - WINDOWS_RANGE_FIRST + 1> WINDOWS_1252 = {
    U'\u20AC', U'\u0081', U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',  // 80
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', U'\u008D', U'\u017D', U'\u008F',  // 88
    U'\u0090', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',  // 90
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', U'\u009D', U'\u017E', U'\u0178',  // 98
};

// One failed step decides for the whole text: a single stray byte sends all of it through
// fromLatin1. Empty input counts as UTF-8.
bool isUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    if (!nextUtf8(bytes)) return false;
  }
  return true;
}

std::string fromLatin1(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  for (const char byte : bytes) {
    // Where char is signed, 93h would be negative and miss the range test. As 147 it picks entry
    // 19, the opening double quote U+201C.
    const auto code = static_cast<unsigned char>(byte);
    const bool windows = code >= WINDOWS_RANGE_FIRST && code <= WINDOWS_RANGE_LAST;
    appendUtf8(text, windows ? WINDOWS_1252[code - WINDOWS_RANGE_FIRST] : char32_t{code});
  }
  return text;
}

std::string withNewlines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      // A '\r' before '\n' is dropped and the '\n' kept; a lone one, also at the very end, becomes
      // '\n'. So "a\r\nb\rc" gives "a\nb\nc".
      lines += '\n';
    }
  }
  return lines;
}

}  // namespace

std::string decodeText(std::string_view bytes) {
  if (bytes.starts_with(BYTE_ORDER_MARK)) bytes.remove_prefix(BYTE_ORDER_MARK.size());
  return withNewlines(isUtf8(bytes) ? std::string(bytes) : fromLatin1(bytes));
}

}  // namespace korven::compiler::import
