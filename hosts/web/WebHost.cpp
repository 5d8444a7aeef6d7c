// Presents when the video state changed (or the cursor's blink turned), as
// the window host does, then sleeps in the page until input or the wait's
// tick. A reader waiting for a key draws nothing and takes no time.
#include "hosts/web/WebHost.h"

#include <string_view>
#include <utility>
#include <vector>

#include "hosts/FramePresenter.h"
#include "hosts/HostKeyboard.h"
#include "hosts/PcMouse.h"
#include "hosts/RealClock.h"
#include "hosts/RealTimeHost.h"
#include "hosts/web/CanvasPixels.h"
#include "hosts/web/WebImports.h"
#include "hosts/web/WebKeyboard.h"
#include "hosts/web/WebMirror.h"
#include "machine/Mouse.h"
#include "machine/Renderer.h"

namespace korven::hosts {
namespace {

bool has(std::int32_t modifiers, std::int32_t bit) { return (modifiers & bit) != 0; }

// The views point into `event`, so the result must be used before the next korvenTakeEvent
// overwrites that record.
WebKeyDown keyDownOf(const WebEvent& event) {
  return {.code = std::string_view(event.code),
          .key = std::string_view(event.key),
          .held = {.shift = has(event.modifiers, WEB_SHIFT),
                   .ctrl = has(event.modifiers, WEB_CTRL),
                   .alt = has(event.modifiers, WEB_ALT)},
          .altGraph = has(event.modifiers, WEB_ALT_GRAPH),
          .numLock = has(event.modifiers, WEB_NUM_LOCK)};
}

// Rounds up, so the time asked for does not fall short of the frame's end: 14,200,000 ns left
// gives 15 ms, and 200,000 ns gives 1 where plain division would give 0.
int millisecondsUntilNextFrame() {
  const std::int64_t now = monotonicNanoseconds();
  const std::int64_t next = (RetraceClock::frameNumber(now) + 1) * NANOSECONDS_PER_FRAME;
  return static_cast<int>((next - now + NANOSECONDS_PER_MILLISECOND - 1) / NANOSECONDS_PER_MILLISECOND);
}

// Input goes from the page's queue through handle() to typed keys or button states; output goes
// the other way through present(), which sends on only what changed.
class WebHost final : public RealTimeHost {
 public:
  void pumpInput(machine::Machine& machine) override {
    WebEvent event{};
    while (korvenTakeEvent(&event)) handle(machine, event);
  }

  // The frame is presented before the pause, so the page has it while the program is suspended.
  void waitForRetrace(machine::Machine& machine) override {
    present(machine);
    korvenPause(millisecondsUntilNextFrame());
  }

  void setSpeaker(bool on, double frequencyHz) override { korvenSpeaker(on, frequencyHz); }

  void setTextEntry(bool open) override {
    // The page hears of changes only, however often the same state is set.
    if (open == textEntryOpen_) return;
    textEntryOpen_ = open;
    korvenTextEntry(open);
  }

 private:
  void handle(machine::Machine& machine, const WebEvent& event) {
    switch (event.kind) {
      case WebEventKind::keyDown:
        keyDown(machine, keyDownOf(event));
        break;
      case WebEventKind::keyUp:
        // Of the keys let go only ALT matters: it ends a keypad entry, which may yield a key.
        if (isAltKey(event.code)) {
          if (const auto key = altKeypad_.altReleased()) typeKey(machine, *key);
        }
        break;
      case WebEventKind::buttonDown:
      case WebEventKind::buttonUp:
        reportButton(machine, event);
        break;
      // A key that an unfinished ALT entry yields is dropped here, not typed as on keyUp.
      case WebEventKind::focusLost:
        // Keys and buttons let go elsewhere never reach the page.
        altKeypad_.altReleased();
        buttons_.releaseAll(machine);
        break;
    }
  }

  void keyDown(machine::Machine& machine, const WebKeyDown& down) {
    // Keypad digits under ALT are collected and go no further; otherwise each would also be looked
    // up as a key of its own.
    if (const auto digit = altKeypadDigit(down)) {
      altKeypad_.digit(*digit);
      return;
    }
    const WebKeyPress press = keyForWebKeyDown(down);
    if (press.key) typeKey(machine, *press.key);
    if (press.character) typeCharacter(machine, *press.character);
  }

  void reportButton(machine::Machine& machine, const WebEvent& event) {
    if (const auto button = pcMouseButton(event.button, {.left = WEB_BUTTON_LEFT, .right = WEB_BUTTON_RIGHT})) {
      buttons_.set(machine, *button, event.kind == WebEventKind::buttonDown);
    }
  }

  int present(const machine::Machine& machine) override {
    // Without a changed frame neither the pixels nor the text are converted again; the time until
    // the next change is returned either way.
    if (const machine::Frame* changed = presenter_.changedFrame(machine)) {
      canvasPixelsOf(*changed, canvasPixels_);
      korvenPresent(canvasPixels_.data(), changed->width, changed->height);
      showText(machine.video);
    }
    return FramePresenter::millisecondsUntilOwnChange(machine);
  }

  // Only a change of the text reaches the page: the cursor's blink redraws
  // the frame alone.
  void showText(const machine::VideoState& video) {
    MirrorText mirror = mirrorTextOf(video);
    if (mirror == shownText_) return;
    // Stored before the call, so the pointers passed lead into the text that is kept; `mirror` is
    // empty of use once moved from.
    shownText_ = std::move(mirror);
    korvenShowText(shownText_.rows.data(), static_cast<int>(shownText_.rows.size()), shownText_.selected.data(),
                   static_cast<int>(shownText_.selected.size()));
  }

  // korvenSleep does not tell whether input or time ended it, so the answer is the same for both.
  SleepEnd sleep(int milliseconds, machine::WaitKind kind) override {
    korvenSleep(milliseconds, kind == machine::WaitKind::keyWait);
    return SleepEnd::woken;
  }

  FramePresenter presenter_;
  std::vector<std::uint32_t> canvasPixels_;
  machine::MouseButtons buttons_;
  AltKeypadEntry altKeypad_;
  // Starts empty, so an empty first mirror is not sent.
  MirrorText shownText_;
  bool textEntryOpen_ = false;
};

}  // namespace

std::unique_ptr<machine::Host> makeWebHost() { return std::make_unique<WebHost>(); }

}  // namespace korven::hosts
