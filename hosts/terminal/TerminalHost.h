// The terminal host: the reader in the user's terminal, 80x25 cells.
#pragma once

#include <memory>
#include <string>

#include "hosts/HostOptions.h"
#include "machine/Host.h"

namespace korven::hosts {

// Where the terminal host runs: the terminal's descriptors and the
// environment strings that tell what it can do. TERM's terminfo entry tells
// the colours.
struct TerminalPlace {
  int input = 0;
  int output = 1;
  std::string term;               // TERM
  std::string colorTerm;          // COLORTERM
  std::string noColor;            // NO_COLOR
  std::string codeset = "UTF-8";  // the locale's character set
};

// The user's terminal: standard input and output, the environment and its
// locale.
TerminalPlace userTerminal();

// Throws std::runtime_error with a clear message when the terminal cannot
// hold the reader (not a terminal, TERM=dumb, smaller than 80x25).
std::unique_ptr<machine::Host> makeTerminalHost(const HostOptions& options,
                                                const TerminalPlace& place = userTerminal());

}  // namespace korven::hosts
