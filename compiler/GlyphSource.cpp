/*
 * Reads a text of drawn glyphs into the bitmap bytes of the patched positions, and packs such
 * bytes into a run-length code. parseGlyphSource splits the source into lines, then takes each
 * header with the rows under it, while glyphSlots tells where in the array those rows belong.
 * Every patched position must be drawn exactly once, and the first fault ends the parse with a
 * CompileError. packFontPatch works on the finished array alone and picks its items by a shortest
 * path.
 */
#include "compiler/GlyphSource.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>

#include "common/Hex.h"
#include "common/Utf8.h"
#include "compiler/BuiltInSources.h"
#include "compiler/CompileError.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

constexpr std::size_t GLYPH_COLUMNS = 8;
constexpr char DOT_ON = '#';
constexpr char DOT_OFF = '.';
constexpr std::string_view COMMENT_PREFIX = "%%";

// The packed code.
constexpr int ZERO_RUN_LONGEST = PATCH_ZERO_RUN_SHORTEST + (PATCH_ZERO_RUN_LAST - PATCH_ZERO_RUN_FIRST);
// A run's length is kept as an offset into its range of codes: the first code means the shortest
// run, the last code this longest one.
constexpr int REPEAT_LONGEST = PATCH_REPEAT_SHORTEST + (PATCH_REPEAT_LAST - PATCH_REPEAT_FIRST);

// Whether a glyph byte has the value of a packed control code and so must follow PATCH_LITERAL.
// The second range ends at PATCH_LITERAL itself, so the mark is escaped too.
bool needsEscape(std::uint8_t b) {
  return (b >= PATCH_ZERO_RUN_FIRST && b <= PATCH_ZERO_RUN_LAST) || (b >= PATCH_REPEAT_FIRST && b <= PATCH_LITERAL);
}

// Numbers the codes from 0 straight through PATCH_RANGES; codes between two ranges take no slot.
std::map<int, std::size_t> glyphSlots() {
  std::map<int, std::size_t> slots;
  std::size_t slot = 0;
  for (const PatchRange& range : PATCH_RANGES) {
    for (int code = range.first; code <= range.last; ++code) slots[code] = slot++;
  }
  return slots;
}

constexpr int HEX_BASE = 16;

// The text before the first blank or tab must be exactly two digits: "82" gives 8 * 16 + 2 = 130,
// while "825" or an indented line gives nothing.
std::optional<int> parseCode(std::string_view line) {
  const std::size_t end = line.find_first_of(" \t");
  const std::string_view code = line.substr(0, end);
  if (code.size() != 2) return std::nullopt;
  int value = 0;
  for (char c : code) {
    const int digit = hexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * HEX_BASE + digit;
  }
  return value;
}

std::string hex2(int value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

constexpr std::size_t CODE_DIGITS = 2;
constexpr std::string_view CHARACTER_PREFIX = "U+";
constexpr std::size_t FEWEST_CHARACTER_DIGITS = 4;
constexpr std::size_t MOST_CHARACTER_DIGITS = 6;

// The character a header names after its code ("82 U+00E9 é"): `column` is
// where its U+ stands (0: the header names none), `value` empty for a
// malformed one.
struct HeaderCharacter {
  int column = 0;
  std::optional<char32_t> value;
};

// Expects a line parseCode has accepted. In "82 U+00E9 é" start is 3, so the column is 4. Other
// text after the code is no fault and names no character.
HeaderCharacter headerCharacter(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t", CODE_DIGITS);
  if (start == std::string_view::npos || line.substr(start, CHARACTER_PREFIX.size()) != CHARACTER_PREFIX) return {};
  const HeaderCharacter malformed{static_cast<int>(start) + 1, std::nullopt};
  const std::size_t digitsAt = start + CHARACTER_PREFIX.size();
  // When the digits run to the end of the line the search gives npos, which min turns into the
  // line's size.
  const std::size_t digitsEnd = std::min(line.find_first_of(" \t", digitsAt), line.size());
  const std::string_view digits = line.substr(digitsAt, digitsEnd - digitsAt);
  if (digits.size() < FEWEST_CHARACTER_DIGITS || digits.size() > MOST_CHARACTER_DIGITS) return malformed;
  // Six digits fill at most 24 bits, so the value cannot overflow before the scalar check.
  char32_t value = 0;
  for (const char c : digits) {
    const int digit = hexDigitValue(c);
    if (digit < 0) return malformed;
    value = value * HEX_BASE + static_cast<char32_t>(digit);
  }
  if (!isUnicodeScalar(value)) return malformed;
  return {malformed.column, value};
}

}  // namespace

BookGlyphs parseGlyphSource(std::string_view source, const std::string& fileName) {
  const std::map<int, std::size_t> slots = glyphSlots();
  BookGlyphs book;
  PatchGlyphs& glyphs = book.glyphs;
  // The line, counted from 1, of each code's header; it serves the message on duplicates and the
  // search for missing glyphs.
  std::map<int, int> definedAt;
  std::vector<std::string_view> lines;
  // A source that ends in a newline yields one more empty line, which the next loop skips. The
  // lines are views into source.
  for (std::size_t at = 0; at <= source.size();) {
    std::size_t end = source.find('\n', at);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  auto fault = [&](std::size_t index, int column, const std::string& message) {
    return CompileError({fileName, static_cast<int>(index) + 1, column}, message);
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // Comments and empty lines are skipped only between glyphs. Among the rows an empty line cuts
    // the glyph short, and a comment is refused as a bad row.
    if (line.empty() || line.starts_with(COMMENT_PREFIX)) continue;
    const std::optional<int> code = parseCode(line);
    if (!code) throw fault(i, 1, "expected a glyph header: the code in two hexadecimal digits");
    const auto slot = slots.find(*code);
    if (slot == slots.end()) throw fault(i, 1, "code " + hex2(*code) + " is not a patched glyph position");
    if (definedAt.contains(*code)) {
      throw fault(i, 1,
                  "glyph " + hex2(*code) + " defined twice (first on line " + std::to_string(definedAt[*code]) + ")");
    }
    definedAt[*code] = static_cast<int>(i) + 1;
    const HeaderCharacter character = headerCharacter(line);
    if (character.column > 0 && !character.value) {
      throw fault(i, character.column,
                  "a glyph's character is U+ and 4 to 6 hexadecimal digits of a Unicode scalar value");
    }
    if (character.value) book.characterOfCode[static_cast<std::size_t>(*code)] = *character.value;
    for (std::size_t row = 0; row < GLYPH_BYTES; ++row) {
      const std::size_t index = i + 1 + row;
      if (index >= lines.size() || lines[index].empty())
        throw fault(i, 1, "glyph " + hex2(*code) + " has fewer than 16 rows");
      const std::string_view dots = lines[index];
      if (dots.size() != GLYPH_COLUMNS) throw fault(index, 1, "a glyph row is 8 characters of '#' and '.'");
      std::uint8_t bits = 0;
      for (std::size_t column = 0; column < GLYPH_COLUMNS; ++column) {
        if (dots[column] != DOT_ON && dots[column] != DOT_OFF) {
          throw fault(index, static_cast<int>(column) + 1, "a glyph row is 8 characters of '#' and '.'");
        }
        // The leftmost dot ends in the highest bit: "##......" grows through 1, 3, 6 and 12 to
        // 192.
        bits = static_cast<std::uint8_t>(bits << 1 | (dots[column] == DOT_ON ? 1 : 0));
      }
      // Row 3 of slot 2 goes to byte 2 * 16 + 3 = 35.
      glyphs[slot->second * GLYPH_BYTES + row] = bits;
    }
    // Passes the rows; the loop's own increment then passes the header.
    i += GLYPH_BYTES;
  }
  // The map runs in code order, so the lowest missing code is the one named.
  for (const auto& [code, slot] : slots) {
    if (!definedAt.contains(code)) {
      throw CompileError(fileName + ": glyph " + hex2(code) + " is missing; all " + std::to_string(PATCH_GLYPHS) +
                         " patched glyphs are required");
    }
  }
  return book;
}

std::vector<std::uint8_t> packFontPatch(const PatchGlyphs& glyphs) {
  // Shortest path over the positions: each step is one packed item.
  const std::size_t n = glyphs.size();
  // The best item to begin with at a position: cost counts the packed bytes from there to the end,
  // length the glyph bytes the item covers.
  struct Step {
    int cost = std::numeric_limits<int>::max();
    int length = 0;
    bool zeros = false;
  };
  std::vector<Step> best(n + 1);
  best[n].cost = 0;
  // Going backwards makes best[i + length] final before it is added to. A single byte is
  // considered at every position, so none keeps the starting maximum, which would overflow in the
  // sum.
  for (std::size_t i = n; i-- > 0;) {
    const std::uint8_t b = glyphs[i];
    auto consider = [&](int cost, int length, bool zeros) {
      const int total = cost + best[i + static_cast<std::size_t>(length)].cost;
      // At equal cost the earlier candidate stays, so a single byte wins over a run and a shorter
      // run over a longer one.
      if (total < best[i].cost) best[i] = {total, length, zeros};
    };
    consider(needsEscape(b) ? 2 : 1, 1, false);
    std::size_t same = 1;
    while (i + same < n && glyphs[i + same] == b) ++same;
    if (b == 0) {
      for (int length = PATCH_ZERO_RUN_SHORTEST; length <= ZERO_RUN_LONGEST && static_cast<std::size_t>(length) <= same;
           ++length) {
        consider(1, length, true);
      }
    }
    for (int length = PATCH_REPEAT_SHORTEST; length <= REPEAT_LONGEST && static_cast<std::size_t>(length) <= same;
         ++length) {
      // The value after a repeat code is written as it is, so a repeat costs two bytes even for a
      // value that needs an escape alone.
      consider(2, length, false);
    }
  }
  std::vector<std::uint8_t> packed;
  for (std::size_t i = 0; i < n;) {
    const Step& step = best[i];
    const std::uint8_t b = glyphs[i];
    // The flag is tested before the length, because a zero run can be as long as a repeat.
    if (step.zeros) {
      packed.push_back(static_cast<std::uint8_t>(PATCH_ZERO_RUN_FIRST + step.length - PATCH_ZERO_RUN_SHORTEST));
    } else if (step.length >= PATCH_REPEAT_SHORTEST) {
      packed.push_back(static_cast<std::uint8_t>(PATCH_REPEAT_FIRST + step.length - PATCH_REPEAT_SHORTEST));
      packed.push_back(b);
    } else {
      if (needsEscape(b)) packed.push_back(PATCH_LITERAL);
      packed.push_back(b);
    }
    i += static_cast<std::size_t>(step.length);
  }
  return packed;
}

std::string defaultGlyphSource() { return std::string(builtInGlyphSource()); }

}  // namespace korven::compiler
