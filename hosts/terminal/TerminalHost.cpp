// The terminal host's loop is the program's own: every blocking call of the
// program ends in `wait`, which brings the terminal up to date with the
// screen, then sleeps in poll() on the terminal's input until a byte comes
// or the wait's tick. Bytes go through the decoder into the BIOS keyboard
// buffer and the mouse driver; a sequence that has only begun stays pending
// until its settle delay has passed.
#include "hosts/terminal/TerminalHost.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

#include "hosts/HostKeyboard.h"
#include "hosts/RealClock.h"
#include "hosts/RealTimeHost.h"
#include "hosts/ScreenCharacters.h"
#include "hosts/VideoChange.h"
#include "hosts/terminal/AsciiStandIns.h"
#include "hosts/terminal/ColourSupport.h"
#include "hosts/terminal/DosColours.h"
#include "hosts/terminal/InputDecoder.h"
#include "hosts/terminal/LocaleCharacters.h"
#include "hosts/terminal/SizeNotice.h"
#include "hosts/terminal/TerminalSession.h"
#include "hosts/terminal/TerminalView.h"
#include "hosts/terminal/TerminfoColours.h"
#include "machine/Mouse.h"

namespace korven::hosts {
namespace {

constexpr std::size_t INPUT_CAPACITY = 256;
// The program asks for input several times a frame; the terminal is asked
// again only after this long, or at once after a sleep, which input ends.
constexpr std::int64_t INPUT_RECHECK_NANOSECONDS = NANOSECONDS_PER_MILLISECOND;
constexpr std::size_t OUTPUT_RESERVE = 128 * 1024;
constexpr std::string_view BELL = "\a";
constexpr char ESCAPE_BYTE = '\x1b';

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

class TerminalHost final : public RealTimeHost {
 public:
  TerminalHost(const HostOptions& options, const TerminalPlace& place)
      : session_(!options.noMouse, place.term, place.input, place.output),
        colours_(detectColourSupport(place.colorTerm, place.term, place.noColor, terminfoColours(place.term))),
        characters_(charactersOfCodeset(place.codeset)) {
    output_.reserve(OUTPUT_RESERVE);
    waitForRoom();
  }
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;
  // The colours the program kept for DOS stay the terminal's after it, and
  // its last text screen stays above the shell's prompt, as on DOS.
  ~TerminalHost() override {
    session_.write(dosColours_);
    std::string lines;
    appendScreenLines(shown(), leftToShell_, colours_, lines);
    session_.leave(lines);
  }

  void pumpInput(machine::Machine& machine) override {
    readAvailableInput();
    decodePending(machine);
  }

  // The terminal shows whole rows: most frames of the smooth scroll change
  // nothing on it and pass without a sleep.
  void waitForRetrace(machine::Machine& machine) override {
    present(machine);
    frames_.passFrame();
  }

  std::uint32_t readTicks() override { return realTicksSinceMidnight(frames_.nanosecondsAhead()); }

  void setSpeaker(bool on, double) override {
    if (on && !speakerOn_) session_.write(BELL);
    speakerOn_ = on;
  }

 private:
  // A terminal too small at start-up asks to be enlarged and waits for it;
  // ESC gives up (CTRL+C ends the program as ever).
  void waitForRoom() {
    for (;;) {
      const TerminalSize size = session_.size();
      if (sizeShortfall(size).empty()) return;
      output_.clear();
      appendSizeNotice(size, true, characters_, output_);
      session_.write(output_);
      pollfd input{session_.inputDescriptor(), POLLIN, 0};
      if (::poll(&input, 1, -1) < 0) {
        if (errno == EINTR) continue;  // a resize
        throw std::runtime_error("cannot read the terminal");
      }
      char bytes[INPUT_CAPACITY];
      const ssize_t count = ::read(session_.inputDescriptor(), bytes, sizeof bytes);
      if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      // A terminal that hangs up before it is large enough never showed the
      // book: a start-up failure.
      if (count <= 0) throw std::runtime_error("the terminal closed before it was large enough");
      // A lone ESC is the key; a mouse report or another key's sequence
      // comes whole and begins with it too.
      if (count == 1 && bytes[0] == ESCAPE_BYTE) throw std::runtime_error(sizeShortfall(size));
    }
  }

  void readAvailableInput() {
    const std::int64_t now = monotonicNanoseconds();
    if (!sleptSinceInputCheck_ && now - inputCheckedAt_ < INPUT_RECHECK_NANOSECONDS) return;
    inputCheckedAt_ = now;
    sleptSinceInputCheck_ = false;
    while (pendingLength_ < INPUT_CAPACITY) {
      pollfd input{session_.inputDescriptor(), POLLIN, 0};
      if (::poll(&input, 1, 0) <= 0) return;
      const ssize_t count =
          ::read(session_.inputDescriptor(), pending_.data() + pendingLength_, INPUT_CAPACITY - pendingLength_);
      if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
      // The terminal has hung up: the user has left without saving.
      if (count <= 0) {
        endRun(0);
        return;
      }
      pendingLength_ += static_cast<std::size_t>(count);
      lastInputAt_ = monotonicNanoseconds();
    }
  }

  // `pending`: the bytes of a sequence that has begun and not ended.
  int millisecondsUntilSettled(std::string_view pending) const {
    const std::int64_t settleAt = lastInputAt_ + settleDelayMilliseconds(pending) * NANOSECONDS_PER_MILLISECOND;
    const std::int64_t left = settleAt - monotonicNanoseconds();
    return left <= 0 ? 0 : static_cast<int>((left + NANOSECONDS_PER_MILLISECOND - 1) / NANOSECONDS_PER_MILLISECOND);
  }

  void decodePending(machine::Machine& machine) {
    std::size_t taken = 0;
    while (taken < pendingLength_) {
      const std::string_view rest(pending_.data() + taken, pendingLength_ - taken);
      DecodeStep step = decodeTerminalInput(rest, false);
      if (step.consumed == 0) {
        if (millisecondsUntilSettled(rest) > 0) break;
        step = decodeTerminalInput(rest, true);
      }
      deliver(machine, step.input);
      taken += step.consumed;
    }
    std::memmove(pending_.data(), pending_.data() + taken, pendingLength_ - taken);
    pendingLength_ -= taken;
  }

  void deliver(machine::Machine& machine, const TerminalInput& input) {
    switch (input.kind) {
      case TerminalInputKind::key:
        typeKey(machine, input.key);
        break;
      case TerminalInputKind::character:
        typeCharacter(machine, input.character);
        break;
      case TerminalInputKind::mouse:
        reportMouse(machine, input);
        break;
      case TerminalInputKind::nothing:
        break;
    }
  }

  void reportMouse(machine::Machine& machine, const TerminalInput& input) {
    if (input.allReleased) {
      buttons_.releaseAll(machine);
      return;
    }
    buttons_.set(machine, input.button, input.pressed);
  }

  // The terminal blinks the cursor itself: the picture never changes by
  // itself.
  int present(const machine::Machine& machine) override {
    showScreen(machine);
    return NO_DEADLINE;
  }

  // A sequence that has begun ends the sleep once it has had its time to
  // finish; a signal is a resize or a return from the background.
  SleepEnd sleep(int milliseconds, machine::WaitKind) override {
    if (pendingLength_ > 0) {
      milliseconds = sooner(milliseconds, millisecondsUntilSettled({pending_.data(), pendingLength_}));
    }
    pollfd input{session_.inputDescriptor(), POLLIN, 0};
    sleptSinceInputCheck_ = true;
    if (::poll(&input, 1, milliseconds) < 0 && errno == EINTR) return SleepEnd::interrupted;
    return SleepEnd::woken;
  }

  // A change the program made ahead of the clock shows at its frame. The
  // sleep until then watches the terminal's input: one that no byte ended
  // has checked the input as well, and the next check need not ask again.
  void sleepUntilReachedFrame() {
    const std::int64_t ahead = frames_.nanosecondsAhead();
    if (ahead <= 0) return;
    pollfd input{session_.inputDescriptor(), POLLIN, 0};
    const timespec timeout{static_cast<time_t>(ahead / NANOSECONDS_PER_SECOND),
                           static_cast<long>(ahead % NANOSECONDS_PER_SECOND)};
    if (::ppoll(&input, 1, &timeout, nullptr) == 0) {
      inputCheckedAt_ = monotonicNanoseconds();
      sleptSinceInputCheck_ = false;
      return;
    }
    frames_.sleepUntilReached();
  }

  const TerminalView& shown() const { return views_[shownView_]; }

  void showScreen(const machine::Machine& machine) {
    if (session_.takeRedrawRequest()) {
      shownValid_ = false;
      noticeShown_ = false;
      tooSmall_ = !sizeShortfall(session_.size()).empty();
    }
    // Too small, the page would be cut and look whole: the notice stays
    // until the terminal is large enough and the screen is drawn anew.
    if (tooSmall_) {
      if (!noticeShown_) {
        output_.clear();
        appendSizeNotice(session_.size(), false, characters_, output_);
        session_.write(output_);
        noticeShown_ = true;
      }
      return;
    }
    if (!change_.check(machine.video) && shownValid_) return;
    TerminalView& next = views_[1 - shownView_];
    dosColours_ = dosColourSequence(machine.video);
    leftToShell_ = screenLeftToShell(machine.video);
    if (machine.video.mode == machine::MODE_GRAPHICS && machine.video.screenOn) {
      const bool halfBlocks = colours_ != ColourSupport::none && characters_ == TerminalCharacters::utf8;
      composeGraphicsView(machine.video, next, halfBlocks ? PictureCells::halfBlocks : PictureCells::shades);
    } else {
      if (characters_ == TerminalCharacters::utf8) {
        composeTextView(machine.video, charactersFor(machine.video), next, colours_);
      } else {
        composeTextView(machine.video, asciiStandInsOf(charactersFor(machine.video)), next, colours_);
      }
    }
    // Drawn whole, the screen stands in the middle of the terminal as it
    // is now.
    if (!shownValid_) origin_ = centredOrigin(session_.size());
    output_.clear();
    appendViewChanges(shownValid_ ? &shown() : nullptr, next, colours_, origin_, output_);
    if (output_.empty()) return;
    sleepUntilReachedFrame();
    session_.write(output_);
    shownView_ = 1 - shownView_;
    shownValid_ = true;
  }

  TerminalSession session_;
  ColourSupport colours_;
  TerminalCharacters characters_;
  ViewOrigin origin_;
  std::array<char, INPUT_CAPACITY> pending_{};
  std::size_t pendingLength_ = 0;
  std::int64_t lastInputAt_ = 0;
  std::int64_t inputCheckedAt_ = 0;
  bool sleptSinceInputCheck_ = true;
  machine::MouseButtons buttons_;
  VideoChange change_{PictureKind::cells};
  // What the terminal shows and the view composed next, which takes its
  // place once sent: no copy of a view is made.
  std::array<TerminalView, 2> views_{};
  std::size_t shownView_ = 0;
  bool shownValid_ = false;
  bool tooSmall_ = false;
  bool noticeShown_ = false;
  std::string output_;
  FrameSchedule frames_;
  bool speakerOn_ = false;
  std::string dosColours_;
  ScreenLeftToShell leftToShell_;
};

}  // namespace

TerminalPlace userTerminal() {
  return {STDIN_FILENO,   STDOUT_FILENO, environment("TERM"), environment("COLORTERM"), environment("NO_COLOR"),
          localeCodeset()};
}

std::unique_ptr<machine::Host> makeTerminalHost(const HostOptions& options, const TerminalPlace& place) {
  return std::make_unique<TerminalHost>(options, place);
}

}  // namespace korven::hosts
