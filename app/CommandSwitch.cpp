/*
 * Skips blanks and one '/' or '-', then decides from the single character that follows.
 */
#include "app/CommandSwitch.h"

namespace korven::app {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

CommandSwitch readCommandSwitch(std::string_view commandTail) {
  std::size_t i = 0;
  while (i < commandTail.size() && isBlank(commandTail[i])) ++i;
  if (i < commandTail.size() && (commandTail[i] == '/' || commandTail[i] == '-')) ++i;
  std::size_t rest = i;
  while (rest < commandTail.size() && isBlank(commandTail[rest])) ++rest;
  // Nothing but blanks after the mark, as in "/ ", means no switch; otherwise the character at i
  // decides, so "/ m" is bad.
  if (rest == commandTail.size()) return CommandSwitch::none;
  switch (commandTail[i]) {
    case 'm':
    case 'M':
    case 'g':
    case 'G':
      return CommandSwitch::grey;
    default:
      return CommandSwitch::bad;
  }
}

}  // namespace korven::app
