// A signal handler receives nothing but the signal's number, so what it
// needs to give the terminal back (the saved settings and the sequences that
// leave and re-enter the reader's screen) sits in one record of this file,
// filled before the handlers are installed and emptied after they are gone.
// The handlers touch only that record and async-signal-safe calls.
#include "hosts/terminal/TerminalSession.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace korven::hosts {
namespace {

// Room for the longest pair joined below: LEAVE_MOUSE (16 bytes) and LEAVE_SCREEN (28) make 44.
// `append` does not check the length, so longer sequences need a larger value here.
constexpr std::size_t SEQUENCE_CAPACITY = 96;

constexpr std::string_view ENTER_SCREEN = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
constexpr std::string_view ENTER_MOUSE = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view LEAVE_MOUSE = "\x1b[?1006l\x1b[?1000l";
constexpr std::string_view LEAVE_SCREEN = "\x1b[0m\x1b[0 q\x1b[?7h\x1b[?25h\x1b[?1049l";

constexpr std::array<int, 4> ENDING_SIGNALS = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 3> HANDLED_SIGNALS_OTHER = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::size_t HANDLED_SIGNAL_COUNT = ENDING_SIGNALS.size() + HANDLED_SIGNALS_OTHER.size();

struct Sequence {
  std::array<char, SEQUENCE_CAPACITY> bytes{};
  std::size_t length = 0;
  void append(std::string_view text) {
    std::memcpy(bytes.data() + length, text.data(), text.size());
    length += text.size();
  }
};

// `open` tells the handlers whether there is a terminal to give back, and `redraw` carries their
// request to the program. Both are volatile sig_atomic_t because a handler may run between any two
// steps of the program.
struct SignalRecord {
  int input = STDIN_FILENO;
  int output = STDOUT_FILENO;
  termios saved{};
  termios raw{};
  Sequence enter;
  Sequence leave;
  std::array<struct sigaction, HANDLED_SIGNAL_COUNT> previous{};
  volatile std::sig_atomic_t open = 0;
  volatile std::sig_atomic_t redraw = 0;
};
SignalRecord signalRecord;

// A write may take only part of the data, so the loop goes on from where it ended. EAGAIN, from a
// descriptor that does not block, waits in poll() until there is room; a result of 0 or another
// error drops the rest. The signal handlers use it too.
void writeAll(const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(signalRecord.output, data, length);
    if (written > 0) {
      data += written;
      length -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EAGAIN) {
      pollfd output{signalRecord.output, POLLOUT, 0};
      ::poll(&output, 1, -1);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the terminal is gone
    }
  }
}

// `after` goes out while output is still raw, so its line ends are as written.
void leaveTerminal(std::string_view after = {}) {
  writeAll(signalRecord.leave.bytes.data(), signalRecord.leave.length);
  writeAll(after.data(), after.size());
  // TCSADRAIN lets the bytes just written go out under the raw settings before the saved ones come
  // back.
  tcsetattr(signalRecord.input, TCSADRAIN, &signalRecord.saved);
}

void enterTerminal() {
  tcsetattr(signalRecord.input, TCSADRAIN, &signalRecord.raw);
  writeAll(signalRecord.enter.bytes.data(), signalRecord.enter.length);
}

// Ends the program as the signal would, with the terminal given back.
void onEndingSignal(int number) {
  const int savedErrno = errno;
  if (signalRecord.open) leaveTerminal();
  // The signal is blocked while its own handler runs, so the raised one stays pending until the
  // handler returns. The default action then ends the program, and its parent sees the signal as
  // the cause.
  std::signal(number, SIG_DFL);
  std::raise(number);
  errno = savedErrno;
}

void onStop(int) {
  const int savedErrno = errno;
  if (signalRecord.open) leaveTerminal();
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  // SIGTSTP is blocked inside its own handler; without this the raise below would not stop the
  // program here, but only after the handler had been installed again.
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::raise(SIGTSTP);
  // Continued: SIGCONT has put the reader's screen back.
  struct sigaction again {};
  // The default action set for the stop is still in force, so the next CTRL+Z would skip
  // `leaveTerminal` without this.
  again.sa_handler = onStop;
  sigemptyset(&again.sa_mask);
  sigaction(SIGTSTP, &again, nullptr);
  errno = savedErrno;
}

void onContinue(int) {
  const int savedErrno = errno;
  if (signalRecord.open) {
    enterTerminal();
    // Entering clears the screen, so the page has to be sent whole again.
    signalRecord.redraw = 1;
  }
  errno = savedErrno;
}

void onResize(int) { signalRecord.redraw = 1; }

void installHandlers() {
  std::size_t slot = 0;
  // Slots are filled in the order of the calls below, which must stay the order of
  // `restoreHandlers`. The flags stay 0, without SA_RESTART, so a signal can end a blocked write
  // with EINTR, which `writeAll` retries.
  const auto install = [&slot](int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, &signalRecord.previous[slot++]);
  };
  for (int number : ENDING_SIGNALS) install(number, onEndingSignal);
  install(SIGTSTP, onStop);
  install(SIGCONT, onContinue);
  install(SIGWINCH, onResize);
}

void restoreHandlers() {
  std::size_t slot = 0;
  for (int number : ENDING_SIGNALS) sigaction(number, &signalRecord.previous[slot++], nullptr);
  for (int number : HANDLED_SIGNALS_OTHER) sigaction(number, &signalRecord.previous[slot++], nullptr);
}

termios rawModeOf(termios settings) {
  // Bytes as typed, no echo, no flow control; the signal keys (CTRL+C,
  // CTRL+Z, CTRL+\) keep their meaning so the user can always get out.
  settings.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | PARMRK);
  // Without output processing a line feed does not return to the first column, which is why text
  // for the raw terminal ends its lines with CR and LF.
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_cflag |= CS8;
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

TerminalSize sizeOf(int output) {
  winsize size{};
  // A failed query gives 0x0, which `sizeShortfall` reports as too small.
  if (ioctl(output, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

}  // namespace

std::string terminalRefusal(bool inputIsTerminal, bool outputIsTerminal, std::string_view term) {
  if (!inputIsTerminal || !outputIsTerminal) {
    return "the terminal host needs a terminal on standard input and output (or run with --headless)";
  }
  if (term.empty() || term == "dumb") {
    return "the terminal (TERM=" + std::string(term.empty() ? "unset" : term) + ") cannot place the cursor";
  }
  return {};
}

std::string sizeShortfall(TerminalSize size) {
  if (size.columns < TERMINAL_COLUMNS_NEEDED || size.rows < TERMINAL_ROWS_NEEDED) {
    return "the terminal is " + std::to_string(size.columns) + "x" + std::to_string(size.rows) +
           "; the reader needs at least " + std::to_string(TERMINAL_COLUMNS_NEEDED) + " columns and " +
           std::to_string(TERMINAL_ROWS_NEEDED) + " rows";
  }
  return {};
}

TerminalSession::TerminalSession(bool mouseReports, std::string_view term, int input, int output)
    : input_(input), output_(output) {
  const std::string refusal = terminalRefusal(isatty(input) != 0, isatty(output) != 0, term);
  if (!refusal.empty()) throw std::runtime_error(refusal);
  // This must come before the settings are read: they would replace the open session's saved
  // settings with its raw ones, and the way back would be lost.
  if (signalRecord.open) throw std::runtime_error("the terminal is in use by another terminal host");
  if (tcgetattr(input, &signalRecord.saved) != 0) throw std::runtime_error("cannot read the terminal's settings");
  signalRecord.input = input;
  signalRecord.output = output;
  signalRecord.raw = rawModeOf(signalRecord.saved);
  signalRecord.enter = {};
  signalRecord.leave = {};
  signalRecord.enter.append(ENTER_SCREEN);
  if (mouseReports) {
    signalRecord.enter.append(ENTER_MOUSE);
    signalRecord.leave.append(LEAVE_MOUSE);
  }
  signalRecord.leave.append(LEAVE_SCREEN);
  signalRecord.redraw = 0;
  // The order matters: the record is complete before a handler can read it, and `open` is set
  // before the terminal changes. A signal that arrives halfway through `enterTerminal` therefore
  // still gives the terminal back.
  installHandlers();
  signalRecord.open = 1;
  enterTerminal();
}

TerminalSession::~TerminalSession() { leave({}); }

void TerminalSession::leave(std::string_view after) {
  if (!signalRecord.open) return;
  leaveTerminal(after);
  // Cleared before the handlers go, so that a SIGCONT in between does not take the terminal again.
  // It also makes a second call, such as the destructor's, do nothing.
  signalRecord.open = 0;
  restoreHandlers();
}

TerminalSize TerminalSession::size() const { return sizeOf(output_); }

void TerminalSession::write(std::string_view bytes) { writeAll(bytes.data(), bytes.size()); }

bool TerminalSession::takeRedrawRequest() {
  if (signalRecord.redraw == 0) return false;
  // Cleared before the caller draws: a resize during the drawing sets it again and is found by the
  // next call.
  signalRecord.redraw = 0;
  return true;
}

}  // namespace korven::hosts
