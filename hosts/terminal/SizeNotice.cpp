/*
 * Appends the notice to the caller's buffer and leaves sending it to the caller.
 */
#include "hosts/terminal/SizeNotice.h"

namespace korven::hosts {
namespace {

// Attributes are reset before the erase, because many terminals clear with the current background
// colour.
constexpr char CLEAR_AND_HOME[] = "\x1b[0m\x1b[?25l\x1b[2J\x1b[H";
// The carriage return starts the next line at the left edge even where the terminal does not add
// one to a newline.
constexpr char NEXT_LINE[] = "\r\n";
constexpr char UTF8_TIMES[] = " \xC3\x97 ";  // U+00D7
constexpr char ASCII_TIMES[] = " x ";

std::string sizeText(int columns, int rows, TerminalCharacters characters) {
  return std::to_string(columns) + (characters == TerminalCharacters::utf8 ? UTF8_TIMES : ASCII_TIMES) +
         std::to_string(rows);
}

}  // namespace

void appendSizeNotice(TerminalSize size, bool atStartUp, TerminalCharacters characters, std::string& out) {
  out += CLEAR_AND_HOME;
  out += "Enlarge the terminal to " + sizeText(TERMINAL_COLUMNS_NEEDED, TERMINAL_ROWS_NEEDED, characters) + NEXT_LINE;
  out += "(it is " + sizeText(size.columns, size.rows, characters) + " now).";
  if (atStartUp) {
    out += NEXT_LINE;
    out += "ESC or CTRL+C leaves.";
  }
}

}  // namespace korven::hosts
