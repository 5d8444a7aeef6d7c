// curses.h and term.h define macros for common words (lines, columns, bell,
// clear, move, ...), so they are included in this file alone, last.
#include "hosts/terminal/TerminfoColours.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace korven::hosts {
namespace {

constexpr int ENTRY_FOUND = 1;

}  // namespace

std::optional<int> terminfoColours(const std::string& term) {
  int found = 0;
  // Read for the entry alone: no terminal is set up through it.
  if (setupterm(term.c_str(), STDERR_FILENO, &found) != OK || found != ENTRY_FOUND) return std::nullopt;
  const int colours = tigetnum("colors");
  del_curterm(cur_term);
  return colours > 0 ? colours : 0;
}

}  // namespace korven::hosts
