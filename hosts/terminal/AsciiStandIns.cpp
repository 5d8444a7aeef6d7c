/*
 * Turns characters into single printable ASCII ones, for one character or a whole table of them. A
 * sorted table built at compile time holds the symbols, and latinBaseLetters serves what the table
 * lacks. Each character gives exactly one in return, so text keeps its length and columns.
 */
#include "hosts/terminal/AsciiStandIns.h"

#include <algorithm>
#include <array>

#include "common/LatinLetters.h"

namespace korven::hosts {
namespace {

constexpr char32_t FIRST_PRINTABLE = U' ';
constexpr char32_t LAST_PRINTABLE = U'~';
// Stands for a character that neither the table nor the Latin letters know.
constexpr char32_t UNKNOWN = U'?';

struct StandIn {
  // The search key: entries are ordered by it.
  char32_t character;
  char32_t ascii;
};

// Every character of code page 437 beyond ASCII and of the default book's
// own glyphs but the Latin letters (which stand as their base letter), in
// the order of their code points.
constexpr std::array STAND_INS = std::to_array<StandIn>({
    {U'\u00A0', U' '}, {U'\u00A1', U'!'}, {U'\u00A2', U'c'}, {U'\u00A3', U'L'},  {U'\u00A5', U'Y'},  {U'\u00A7', U'S'},
    {U'\u00AA', U'a'}, {U'\u00AB', U'<'}, {U'\u00AC', U'-'}, {U'\u00B0', U'o'},  {U'\u00B1', U'+'},  {U'\u00B2', U'2'},
    {U'\u00B5', U'u'}, {U'\u00B6', U'P'}, {U'\u00B7', U'.'}, {U'\u00BA', U'o'},  {U'\u00BB', U'>'},  {U'\u00BC', U'/'},
    {U'\u00BD', U'/'}, {U'\u00BF', U'?'}, {U'\u0192', U'f'}, {U'\u0393', U'G'},  {U'\u0398', U'O'},  {U'\u03A3', U'S'},
    {U'\u03A6', U'F'}, {U'\u03A9', U'O'}, {U'\u03B1', U'a'}, {U'\u03B4', U'd'},  {U'\u03B5', U'e'},  {U'\u03C0', U'p'},
    {U'\u03C3', U's'}, {U'\u03C4', U't'}, {U'\u03C6', U'f'}, {U'\u2018', U'\''}, {U'\u2019', U'\''}, {U'\u201C', U'"'},
    {U'\u201D', U'"'}, {U'\u2022', U'*'}, {U'\u203C', U'!'}, {U'\u207F', U'n'},  {U'\u20A7', U'P'},  {U'\u2190', U'<'},
    {U'\u2191', U'^'}, {U'\u2192', U'>'}, {U'\u2193', U'v'}, {U'\u2194', U'-'},  {U'\u2195', U'|'},  {U'\u21A8', U'|'},
    {U'\u2219', U'.'}, {U'\u221A', U'v'}, {U'\u221E', U'8'}, {U'\u221F', U'L'},  {U'\u2229', U'n'},  {U'\u2248', U'~'},
    {U'\u2261', U'='}, {U'\u2264', U'<'}, {U'\u2265', U'>'}, {U'\u2302', U'^'},  {U'\u2310', U'-'},  {U'\u2320', U'|'},
    {U'\u2321', U'|'}, {U'\u2400', U' '}, {U'\u2500', U'-'}, {U'\u2502', U'|'},  {U'\u250C', U'+'},  {U'\u2510', U'+'},
    {U'\u2514', U'+'}, {U'\u2518', U'+'}, {U'\u251C', U'+'}, {U'\u2524', U'+'},  {U'\u252C', U'+'},  {U'\u2534', U'+'},
    {U'\u253C', U'+'}, {U'\u2550', U'='}, {U'\u2551', U'|'}, {U'\u2552', U'+'},  {U'\u2553', U'+'},  {U'\u2554', U'+'},
    {U'\u2555', U'+'}, {U'\u2556', U'+'}, {U'\u2557', U'+'}, {U'\u2558', U'+'},  {U'\u2559', U'+'},  {U'\u255A', U'+'},
    {U'\u255B', U'+'}, {U'\u255C', U'+'}, {U'\u255D', U'+'}, {U'\u255E', U'+'},  {U'\u255F', U'+'},  {U'\u2560', U'+'},
    {U'\u2561', U'+'}, {U'\u2562', U'+'}, {U'\u2563', U'+'}, {U'\u2564', U'+'},  {U'\u2565', U'+'},  {U'\u2566', U'+'},
    {U'\u2567', U'+'}, {U'\u2568', U'+'}, {U'\u2569', U'+'}, {U'\u256A', U'+'},  {U'\u256B', U'+'},  {U'\u256C', U'+'},
    {U'\u2580', U'"'}, {U'\u2584', U'_'}, {U'\u2588', U'#'}, {U'\u258C', U'#'},  {U'\u2590', U'#'},  {U'\u2591', U':'},
    {U'\u2592', U'%'}, {U'\u2593', U'#'}, {U'\u25A0', U'#'}, {U'\u25AC', U'_'},  {U'\u25B2', U'^'},  {U'\u25BA', U'>'},
    {U'\u25BC', U'v'}, {U'\u25C4', U'<'}, {U'\u25CB', U'o'}, {U'\u25D8', U'#'},  {U'\u25D9', U'#'},  {U'\u263A', U'o'},
    {U'\u263B', U'o'}, {U'\u263C', U'*'}, {U'\u2640', U'+'}, {U'\u2642', U'o'},  {U'\u2660', U'*'},  {U'\u2663', U'*'},
    {U'\u2665', U'*'}, {U'\u2666', U'*'}, {U'\u266A', U'd'}, {U'\u266B', U'd'},
});
// The binary search in asciiStandIn relies on this order, so an entry added out of place stops the
// build instead of being missed at run time. Equal neighbours would pass the check, and the search
// would then take the first of them.
static_assert(std::is_sorted(STAND_INS.begin(), STAND_INS.end(),
                             [](const StandIn& a, const StandIn& b) { return a.character < b.character; }));

}  // namespace

// Tries the cheapest answer first: printable ASCII returns unchanged, then the table is searched,
// then the Latin base letters, and last comes the question mark. Control characters are not
// printable, so they go through the later steps too.
char32_t asciiStandIn(char32_t character) {
  if (character >= FIRST_PRINTABLE && character <= LAST_PRINTABLE) return character;
  // The search gives the first entry not below the character, which may be a different one: U+00A4
  // lands on the entry for U+00A5. Hence the test for equality, and before it the one for the end,
  // which a character above U+266B reaches.
  const auto found = std::lower_bound(STAND_INS.begin(), STAND_INS.end(), character,
                                      [](const StandIn& entry, char32_t wanted) { return entry.character < wanted; });
  if (found != STAND_INS.end() && found->character == character) return found->ascii;
  const std::string_view base = latinBaseLetters(character);
  // Only the first base letter is kept where there are several, so that one character stays one.
  // The test for empty must come first, as front() of an empty view is undefined.
  return base.empty() ? UNKNOWN : static_cast<char32_t>(base.front());
}

CodeCharacters asciiStandInsOf(const CodeCharacters& characters) {
  CodeCharacters table{};
  std::transform(characters.begin(), characters.end(), table.begin(), asciiStandIn);
  return table;
}

}  // namespace korven::hosts
