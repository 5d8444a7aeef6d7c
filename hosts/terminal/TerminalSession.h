// The user's terminal while the reader owns it: raw input, the alternate
// screen, no line wrap, mouse button reports, and the way back to how it
// was on every way out, also when a signal ends or stops the program.
#pragma once

#include <string>
#include <string_view>

namespace korven::hosts {

constexpr int TERMINAL_COLUMNS_NEEDED = 80;
constexpr int TERMINAL_ROWS_NEEDED = 25;

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

// Why a terminal cannot hold the reader, or empty when it can: input and
// output must be a terminal that can place the cursor.
std::string terminalRefusal(bool inputIsTerminal, bool outputIsTerminal, std::string_view term);
// Why the terminal is too small for the reader's 80x25, or empty when it is
// large enough. A terminal can be resized, so this is no refusal: the host
// asks for a larger one until it has it.
std::string sizeShortfall(TerminalSize size);

class TerminalSession {
 public:
  // Takes over the terminal on `input` and `output` (standard input and
  // output for the user's). Throws std::runtime_error with the refusal when
  // the terminal is unsuitable, or when another session is open (a program
  // has one terminal).
  TerminalSession(bool mouseReports, std::string_view term, int input, int output);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  int inputDescriptor() const { return input_; }
  TerminalSize size() const;
  // Writes all of `bytes`, waiting while the terminal is slow.
  void write(std::string_view bytes);
  // Gives the terminal back as it was and then writes `after` on its
  // ordinary screen. The destructor gives it back if this was not called.
  void leave(std::string_view after);
  // Whether the screen must be drawn anew: the program was stopped and
  // continued, or the window changed size. Clears the request.
  bool takeRedrawRequest();

 private:
  int input_;
  int output_;
};

}  // namespace korven::hosts
