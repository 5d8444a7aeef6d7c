// The terminal host on a pseudo-terminal: what it takes over and gives
// back, the bytes it draws with, and the keys and clicks it hands the
// machine.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "hosts/terminal/TerminalHost.h"
#include "machine/VideoModes.h"

namespace korven::hosts {
namespace {

// Plays the terminal from the master end of a pseudo-terminal while the host works on the slave
// end. The tests hold their host in a local, so it is gone, with the terminal given back, before
// the destructor closes the descriptors.
class TerminalHostTest : public ::testing::Test {
 protected:
  TerminalHostTest() { openTerminal(80, 25); }
  ~TerminalHostTest() override { closeTerminal(); }

  // Overwrites master_ and slave_, so closeTerminal() must come first when a terminal is open. It
  // also sets place_ anew: a test that wants another TERM changes it after this call.
  void openTerminal(unsigned short columns, unsigned short rows) {
    winsize size{};
    size.ws_col = columns;
    size.ws_row = rows;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    tcgetattr(slave_, &before_);
    place_ = {slave_, slave_, "xterm-256color", "truecolor", ""};
  }
  // -1 marks a closed end, so a second call does nothing. A test that closes master_ itself sets
  // -1 too, or the destructor would close that number again.
  void closeTerminal() {
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    master_ = slave_ = -1;
  }
  void type(std::string_view bytes) const {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What the host has written to the terminal so far.
  std::string drawn() const {
    std::string out;
    char buffer[4096];
    pollfd readable{master_, POLLIN, 0};
    // A timeout of 0 takes what is waiting without blocking. The bytes are used up, so each call
    // gives those since the last one, and a bare drawn() throws them away. After a hang-up with
    // nothing left to read, POLLIN is clear and the loop ends.
    while (poll(&readable, 1, 0) > 0 && (readable.revents & POLLIN) != 0) {
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) break;
      out.append(buffer, static_cast<std::size_t>(count));
    }
    return out;
  }
  // Waits in the host, as the program's key read does, until the machine
  // has `keys` keys.
  void waitForKeys(machine::Host& host, std::size_t keys) {
    // One wait may bring fewer keys than asked for, so it is repeated; the limit of 50 lets a
    // missing key show up in the caller's comparison.
    for (int waits = 0; machine_.keyboard.size() < keys && waits < 50; ++waits) {
      host.wait(machine_, machine::WaitKind::keyWait, machine::WAIT_FOREVER);
    }
  }

  // The terminal's window changes size, and the host's next wait sees it.
  void resize(machine::Host& host, unsigned short columns, unsigned short rows) {
    winsize size{};
    size.ws_col = columns;
    size.ws_row = rows;
    ioctl(master_, TIOCSWINSZ, &size);
    // Raised by hand because the kernel signals the foreground processes of a controlling
    // terminal, and this pseudo-terminal is not the test's.
    std::raise(SIGWINCH);
    // The present tick as the end of the delay leaves nothing to wait out, but the host still gets
    // its turn to draw.
    host.wait(machine_, machine::WaitKind::delay, host.readTicks());
  }

  int master_ = -1, slave_ = -1;
  termios before_{};
  TerminalPlace place_;
  HostOptions options_;
  machine::Machine machine_;
};

// Gives the message of the refusal, or an empty string when the host starts; that host is a
// temporary and is destroyed at once. Exceptions of other kinds pass through and fail the test.
std::string refusalFor(const TerminalPlace& place) {
  try {
    makeTerminalHost({}, place);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return {};
}

// A terminal too small asks to be enlarged; ESC gives up with the reason.
TEST_F(TerminalHostTest, RefusesATerminalTooSmallOrUnfitClearly) {
  closeTerminal();
  openTerminal(79, 25);
  // Typed beforehand, because makeTerminalHost would otherwise go on asking for a larger window,
  // with nobody in this thread free to answer.
  type("\x1b");
  EXPECT_EQ(refusalFor(place_), "the terminal is 79x25; the reader needs at least 80 columns and 25 rows");
  EXPECT_NE(drawn().find("Enlarge the terminal to 80 \xC3\x97 25\r\n(it is 79 \xC3\x97 25 now)."), std::string::npos);
  closeTerminal();
  openTerminal(132, 24);
  type("\x1b");
  EXPECT_EQ(refusalFor(place_), "the terminal is 132x24; the reader needs at least 80 columns and 25 rows");
  closeTerminal();
  openTerminal(80, 25);
  // The size is enough here, which leaves TERM as the reason for the refusal.
  place_.term = "dumb";
  EXPECT_EQ(refusalFor(place_), "the terminal (TERM=dumb) cannot place the cursor");
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  EXPECT_NE(refusalFor({pipeEnds[0], pipeEnds[1], "xterm", "", ""}).find("needs a terminal"), std::string::npos);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

// A terminal that hangs up while it is asked to be enlarged is a start-up
// that failed, not a wait on a terminal that is gone.
TEST_F(TerminalHostTest, ATerminalThatHangsUpBeforeItIsLargeEnoughFailsTheStart) {
  closeTerminal();
  openTerminal(79, 25);
  // The start blocks while the notice stands, so it runs in a thread of its own and this one plays
  // the terminal. That thread reads place_; this one changes only master_.
  auto refusal = std::async(std::launch::async, [this] { return refusalFor(place_); });
  std::string shown;
  // Waits up to 200 times 5 ms, one second. The text is gathered over the rounds because the
  // notice may arrive in pieces.
  for (int tries = 0; tries < 200 && shown.find("Enlarge") == std::string::npos; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    shown += drawn();
  }
  ASSERT_NE(shown.find("Enlarge"), std::string::npos);
  // Closing the master hangs up the slave. It waits for the notice, so that the hang-up meets a
  // host already asking for more room.
  close(master_);
  master_ = -1;
  EXPECT_EQ(refusal.get(), "the terminal closed before it was large enough");
}

TEST_F(TerminalHostTest, TakesTheTerminalAndGivesItBack) {
  {
    // Lives in a block of its own, so the terminal is given back at the closing brace and the rest
    // of the test sees the result.
    auto host = makeTerminalHost(options_, place_);
    termios during{};
    tcgetattr(slave_, &during);
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0U);
    EXPECT_NE(during.c_lflag & ISIG, 0U) << "CTRL+C still ends the program";
    const std::string entered = drawn();
    EXPECT_NE(entered.find("\x1b[?1049h"), std::string::npos) << "alternate screen";
    EXPECT_NE(entered.find("\x1b[?1000h\x1b[?1006h"), std::string::npos) << "mouse buttons in SGR form";
  }
  termios after{};
  tcgetattr(slave_, &after);
  EXPECT_EQ(after.c_lflag, before_.c_lflag);
  EXPECT_EQ(after.c_iflag, before_.c_iflag);
  EXPECT_EQ(after.c_oflag, before_.c_oflag);
  const std::string left = drawn();
  EXPECT_NE(left.find("\x1b[?1006l\x1b[?1000l"), std::string::npos);
  EXPECT_NE(left.find("\x1b[?25h\x1b[?1049l"), std::string::npos);
}

TEST_F(TerminalHostTest, WithoutAMouseDriverTheTerminalKeepsItsMouse) {
  // Set before the host is made from the options. With mouse reports off, the terminal can go on
  // using the mouse for its own selection.
  options_.noMouse = true;
  auto host = makeTerminalHost(options_, place_);
  EXPECT_EQ(drawn().find("\x1b[?1000h"), std::string::npos);
}

TEST_F(TerminalHostTest, ASignalThatEndsTheProgramGivesTheTerminalBack) {
  // Runs in a child process that shares the pseudo-terminal, so the parent can look at the
  // settings it left. The signal ends the child inside raise(), before the host's destructor, so
  // the restoring has to happen on the signal's path; KilledBySignal also demands that the signal
  // still kills afterwards.
  EXPECT_EXIT(
      {
        auto host = makeTerminalHost(options_, place_);
        std::raise(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  termios after{};
  tcgetattr(slave_, &after);
  EXPECT_EQ(after.c_lflag, before_.c_lflag);
  EXPECT_EQ(after.c_iflag, before_.c_iflag);
  EXPECT_NE(drawn().find("\x1b[?1049l"), std::string::npos);
}

TEST_F(TerminalHostTest, KeysAndClicksReachTheMachine) {
  auto host = makeTerminalHost(options_, place_);
  std::vector<std::pair<std::uint16_t, std::uint16_t>> clicks;
  // Bits 1 to 4: left press 02h, left release 04h, right press 08h, right release 10h; bit 0,
  // movement, is left out. The handler's second argument is the buttons still down, 01h left and
  // 02h right.
  machine_.mouse.eventMask = 0x1E;
  machine_.mouse.handler = [&](std::uint16_t events, std::uint16_t buttons) { clicks.emplace_back(events, buttons); };
  // Clicks are typed ahead of the keys because waitForKeys() counts keys: once the fifth is there,
  // the reports before it have been read too.
  type("\x1b[<0;3;4M\x1b[<0;3;4m\x1b[<2;3;4M\x1b[<2;3;4m");
  type(
      "\x1b[1;5C\x1b"
      "fa\x1bOP\xc3\xa9");
  waitForKeys(*host, 5);
  const std::vector<Key> keys(machine_.keyboard.begin(), machine_.keyboard.end());
  // CTRL+RIGHT, ALT+F, a and F1, then é, which arrives as code page 437's 82h with scan code 0.
  EXPECT_EQ(keys, (std::vector<Key>{{0x74, 0xE0}, {0x21, 0x00}, {0x1E, 'a'}, {0x3B, 0x00}, {0x00, 0x82}}));
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> expected = {
      {0x02, 0x01}, {0x04, 0x00}, {0x08, 0x02}, {0x10, 0x00}};
  EXPECT_EQ(clicks, expected);
}

TEST_F(TerminalHostTest, DrawsChangesOnlyAndRingsTheBell) {
  machine::setVideoMode(machine_, machine::MODE_TEXT);
  auto host = makeTerminalHost(options_, place_);
  drawn();
  machine_.video.text[0] = makeCell(0xC9, 0x1E);
  host->wait(machine_, machine::WaitKind::delay, host->readTicks());
  const std::string first = drawn();
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos) << "the first picture is drawn whole";
  EXPECT_NE(first.find("\x1b[38;2;255;255;85;48;2;0;0;170m\xe2\x95\x94"), std::string::npos);
  host->wait(machine_, machine::WaitKind::delay, host->readTicks());
  EXPECT_EQ(drawn(), "") << "nothing changed, nothing sent";
  machine_.video.text[1] = makeCell('x', 0x07);
  host->waitForRetrace(machine_);
  EXPECT_EQ(drawn(), "\x1b[?2026h\x1b[?25l\x1b[1;2H\x1b[38;2;170;170;170;48;2;0;0;0mx\x1b[1;1H\x1b[?25h\x1b[?2026l")
      << "the cursor's shape was sent with the first picture";
  // Sound on and off again come out as a single BEL; the pitch has no place in it.
  host->setSpeaker(true, 285.7);
  host->setSpeaker(false, 0);
  EXPECT_EQ(drawn(), "\a");
}

// What follows the return to the terminal's ordinary screen.
std::string afterLeaving(const std::string& drawn) {
  constexpr std::string_view LEAVE = "\x1b[?1049l";
  const std::size_t at = drawn.rfind(LEAVE);
  // The marker text keeps a host that never left from looking like one that left nothing, which
  // the graphics case expects as an empty string.
  return at == std::string::npos ? "<still on the alternate screen>" : drawn.substr(at + LEAVE.size());
}

// The characters are code page 437 codes, not UTF-8. The cast to an unsigned byte keeps C9h at 201
// where char is signed. Nothing clips at column 80: a longer text runs on into the next row.
void putText(machine::Machine& machine, int row, int column, std::string_view text, std::uint8_t attribute) {
  for (char c : text) {
    machine.video.text[static_cast<std::size_t>(row * SCREEN_COLUMNS + column++)] =
        makeCell(static_cast<std::uint8_t>(c), attribute);
  }
}

TEST_F(TerminalHostTest, TheLastTextScreenStaysAboveTheShellsPrompt) {
  struct Case {
    const char* what;
    int mode;
    int cursorRow, cursorColumn;
    const char* expected;
  };
  // Rows above the cursor are kept, and the cursor's own row up to its column: at row 1, column 5
  // that is two spaces and "Rem". Blank row 0 gives the first line break, the spaces after
  // "thanks" are dropped, and attribute 07h goes out without a colour.
  const Case cases[] = {
      {"the reminder: rows above the cursor, DOS text in the terminal's colours", machine::MODE_TEXT, 3, 0,
       "\r\n  Reminder\r\n   \x1b[38;2;85;255;85;48;2;0;0;0mthanks\x1b[0m\r\n"},
      {"a message ended where the cursor stands", machine::MODE_TEXT, 1, 5, "\r\n  Rem\r\n"},
      {"a graphics screen leaves nothing", machine::MODE_GRAPHICS, 3, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    machine::setVideoMode(machine_, c.mode);
    if (c.mode == machine::MODE_TEXT) {
      putText(machine_, 1, 2, "Reminder", 0x07);
      putText(machine_, 2, 3, "thanks   ", 0x0A);
      putText(machine_, 4, 0, "below the cursor", 0x07);
    }
    machine_.video.cursorLocation = static_cast<std::uint16_t>(c.cursorRow * SCREEN_COLUMNS + c.cursorColumn);
    {
      auto host = makeTerminalHost(options_, place_);
      host->wait(machine_, machine::WaitKind::delay, host->readTicks());
    }
    EXPECT_EQ(afterLeaving(drawn()), c.expected);
    termios after{};
    tcgetattr(slave_, &after);
    EXPECT_EQ(after.c_lflag, before_.c_lflag);
  }
}

// Shrunk below 80x25 while reading, the terminal shows the notice and
// nothing of the page; large enough again, the page is drawn whole.
TEST_F(TerminalHostTest, ATerminalShrunkWhileReadingShowsTheNoticeUntilItIsLargeEnough) {
  machine::setVideoMode(machine_, machine::MODE_TEXT);
  putText(machine_, 24, 0, "last row", 0x07);
  auto host = makeTerminalHost(options_, place_);
  host->wait(machine_, machine::WaitKind::delay, host->readTicks());
  drawn();
  resize(*host, 80, 24);
  const std::string notice = drawn();
  EXPECT_NE(notice.find("Enlarge the terminal to 80 \xC3\x97 25\r\n(it is 80 \xC3\x97 24 now)."), std::string::npos);
  EXPECT_EQ(notice.find("last row"), std::string::npos);
  EXPECT_EQ(notice.find("ESC"), std::string::npos) << "ESC is the reader's key now";
  // A change to the page gives the host something to draw, so the silence that follows is not for
  // want of news.
  machine_.video.text[0] = makeCell('x', 0x07);
  host->wait(machine_, machine::WaitKind::delay, host->readTicks());
  EXPECT_EQ(drawn(), "") << "the page stays hidden while it does not fit";
  resize(*host, 100, 30);
  const std::string redrawn = drawn();
  EXPECT_NE(redrawn.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(redrawn.find("last row"), std::string::npos);
}

// What reaches the terminal follows what it can show: its terminfo
// entry's colours, and its locale's character set.
TEST_F(TerminalHostTest, TheTerminalsAbilitiesChooseTheBytes) {
  struct Case {
    const char* term;
    const char* codeset;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // The same cells in each row: linux gets the sixteen colours, vt100 reverse video,
  // xterm-256color palette numbers. Without UTF-8 the frame's corner falls back to + and its line
  // to -.
  const Case cases[] = {
      {"linux", "UTF-8", {"\x1b[0;93;44m\xe2\x95\x94", "\x1b[0;37;40m\xe2\x94\x80x"}, {"38;5;", "38;2;"}},
      {"vt100", "UTF-8", {"\x1b[0;7m", "\xe2\x95\x94"}, {"38;5;", "38;2;", "\x1b[0;93"}},
      {"xterm-256color", "UTF-8", {"\x1b[38;5;227;48;5;19m\xe2\x95\x94"}, {"38;2;"}},
      {"xterm-256color", "ANSI_X3.4-1968", {"\x1b[38;5;227;48;5;19m+", "-x"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.codeset);
    place_.term = c.term;
    // openTerminal() left "truecolor" here; cleared, it leaves the choice to TERM.
    place_.colorTerm.clear();
    place_.codeset = c.codeset;
    machine::setVideoMode(machine_, machine::MODE_TEXT);
    putText(machine_, 0, 0, "\xc9", 0x1E);   // a frame's corner, yellow on blue
    putText(machine_, 0, 1, "\xc4x", 0x07);  // a line, then a letter
    {
      auto host = makeTerminalHost(options_, place_);
      host->wait(machine_, machine::WaitKind::delay, host->readTicks());
      const std::string text = drawn();
      for (const std::string& wanted : c.present) EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
      for (const std::string& unwanted : c.absent) EXPECT_EQ(text.find(unwanted), std::string::npos) << unwanted;
      if (std::string_view(c.codeset) != "UTF-8") {
        machine::setVideoMode(machine_, machine::MODE_GRAPHICS);
        for (auto& plane : machine_.video.planes) plane.fill(0xFF);  // all white
        host->wait(machine_, machine::WaitKind::delay, host->readTicks());
        const std::string picture = drawn();
        EXPECT_NE(picture.find("@@@@"), std::string::npos) << "the picture in shades";
        const std::string all = text + picture;
        // Compared as unsigned, since a byte of 80h or more is negative in a signed char and would
        // pass the test.
        EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](char byte) {
          return static_cast<unsigned char>(byte) < 0x80;
        })) << "only ASCII reaches a terminal without UTF-8";
      }
    }
    // Drops what the host's destructor sent on leaving, or it would count as the next case's
    // output.
    drawn();
  }
}

// In a terminal larger than 80x25 the screen stands in the middle, and
// after a resize in the middle of the new size.
TEST_F(TerminalHostTest, TheScreenIsCentredAndCentredAgainAfterAResize) {
  closeTerminal();
  openTerminal(100, 30);
  machine::setVideoMode(machine_, machine::MODE_TEXT);
  putText(machine_, 0, 0, "first", 0x07);
  auto host = makeTerminalHost(options_, place_);
  host->wait(machine_, machine::WaitKind::delay, host->readTicks());
  // (100 - 80) / 2 is 10 columns and (30 - 25) / 2 is 2 rows before the screen, so its corner is
  // row 3, column 11, counted from 1. At 120x40 it is 20 columns and 7 rows, the half dropped: row
  // 8, column 21.
  EXPECT_NE(drawn().find("\x1b[3;11H\x1b[38;2;170;170;170;48;2;0;0;0mfirst"), std::string::npos);
  resize(*host, 120, 40);
  EXPECT_NE(drawn().find("\x1b[8;21H\x1b[38;2;170;170;170;48;2;0;0;0mfirst"), std::string::npos);
}

TEST_F(TerminalHostTest, AHungUpTerminalEndsTheProgram) {
  auto host = makeTerminalHost(options_, place_);
  close(master_);
  master_ = -1;
  // Gives the host a turn to meet the hang-up before runEnd() is asked for the result.
  host->pumpInput(machine_);
  EXPECT_EQ(host->runEnd(), 0);
}

}  // namespace
}  // namespace korven::hosts
