// The window host's loop is the program's own: every blocking call of the
// program ends in `wait`, which presents the screen when the video state
// changed (the rows of the frame that changed drawn at a whole scale into
// the window's surface: WindowPicture.h), then sleeps in SDL_WaitEventTimeout until an
// event or the wait's tick. The text cursor's blink is the one thing that
// changes the picture by itself, so while a cursor shows the sleep ends at
// its next blink.
#include "hosts/sdl/SdlHost.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/Utf8.h"
#include "hosts/FramePresenter.h"
#include "hosts/HostKeyboard.h"
#include "hosts/PcKeyboard.h"
#include "hosts/PcMouse.h"
#include "hosts/RealClock.h"
#include "hosts/RealTimeHost.h"
#include "hosts/sdl/EndingSignals.h"
#include "hosts/sdl/QuietStandardError.h"
#include "hosts/sdl/SdlKeyboard.h"
#include "hosts/sdl/SdlSpeaker.h"
#include "hosts/sdl/WindowManager.h"
#include "hosts/sdl/WindowPicture.h"
#include "hosts/sdl/WindowScale.h"
#include "machine/Mouse.h"
#include "machine/Renderer.h"

namespace korven::hosts {
namespace {

constexpr const char* WINDOW_TITLE = "KORVEN";
constexpr int FIRST_DISPLAY = 0;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

constexpr char NO_DISPLAY[] = "no display to open a window on (DISPLAY or WAYLAND_DISPLAY)";

bool named(const char* variable) { return std::getenv(variable) != nullptr; }

// The display the environment names, and only that one: SDL would try the
// others in turn, and their libraries complain of what is not there.
// SDL_VIDEODRIVER, when set, chooses as it always does.
void selectVideoDriver() {
  if (named("SDL_VIDEODRIVER") || named("WAYLAND_DISPLAY")) return;
  if (!named("DISPLAY")) throw std::runtime_error(NO_DISPLAY);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

// SDL falls back on drivers that show nothing (offscreen, dummy) when no
// display answers; they are for tests and only taken when asked for.
bool driverShowsAWindow() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}

// The part of the screen a window may take (panels and docks left out);
// none for a driver that shows nothing.
std::optional<PixelRect> usableArea() {
  SDL_Rect usable{};
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool showsNothing =
      driver == nullptr || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy";
  if (showsNothing || SDL_GetDisplayUsableBounds(FIRST_DISPLAY, &usable) != 0) return std::nullopt;
  return PixelRect{usable.x, usable.y, usable.w, usable.h};
}

// The decorations the window manager has put around the window; none where
// it tells nothing.
WindowBorders bordersOf(SDL_Window* window) {
  WindowBorders borders;
  if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) return {};
  return borders;
}

class SdlHost final : public RealTimeHost {
 public:
  explicit SdlHost(const HostOptions& options) : vgaAspect_(options.vgaAspect) {
    selectVideoDriver();
    {
      const QuietStandardError quiet;
      if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (named("SDL_VIDEODRIVER") || named("WAYLAND_DISPLAY")) fail("cannot start SDL video");
        throw std::runtime_error(std::string("no display answers at DISPLAY=") + std::getenv("DISPLAY"));
      }
    }
    if (!driverShowsAWindow()) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      throw std::runtime_error(NO_DISPLAY);
    }
    openWindow(options.scale);
    picture_.emplace(window_, vgaAspect_);
    if (options.fullscreen) setFullscreen(true);
    SDL_StartTextInput();
  }

  ~SdlHost() override {
    SDL_StopTextInput();
    picture_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void pumpInput(machine::Machine& machine) override {
    SDL_Event event;
    while (!runEnd() && SDL_PollEvent(&event) != 0) handle(machine, event);
    speaker_.keepSounding();
  }

  // Presents on the frame's boundary; when presenting has made the program
  // late (a display slow to take the picture), frames are skipped rather than the
  // machine's 70 Hz slowed.
  void waitForRetrace(machine::Machine& machine) override {
    if (onTime_) present(machine);
    onTime_ = retrace_.sleepUntilNextFrame();
  }

  void setSpeaker(bool on, double frequencyHz) override { speaker_.set(on, frequencyHz); }

 private:
  // One window size for the run, centred in the screen's usable area. The
  // decorations are known only once the window manager has put the window
  // on the screen (fitDecorations).
  void openWindow(int askedScale) {
    const std::optional<PixelRect> usable = usableArea();
    const WindowScale scale = chooseWindowScale(windowUnit(vgaAspect_), askedScale,
                                                usable ? std::optional(roomInside(*usable, {})) : std::nullopt);
    if (!scale.warning.empty()) std::fprintf(stderr, "korven: %s\n", scale.warning.c_str());
    const PixelSize size = sizeAt(scale.scale);
    const PixelRect place = usable ? centredWindow(*usable, size, {})
                                   : PixelRect{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                                               static_cast<int>(SDL_WINDOWPOS_CENTERED), size.width, size.height};
    window_ = SDL_CreateWindow(WINDOW_TITLE, place.x, place.y, place.width, place.height, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) fail("cannot open the window");
    askedScale_ = askedScale;
    decorationsPending_ = usable.has_value();
  }

  // Once the window manager has framed the window: the window with its
  // decorations centred in the usable area, a scale smaller where they
  // leave too little room.
  void fitDecorations() {
    decorationsPending_ = false;
    if (fullscreen_) return;
    const std::optional<PixelRect> usable = usableArea();
    if (!usable) return;
    const WindowBorders borders = bordersOf(window_);
    const PixelRect framed = centredWindow(
        *usable, sizeAt(chooseWindowScale(windowUnit(vgaAspect_), askedScale_, roomInside(*usable, borders)).scale),
        borders);
    PixelRect now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.width, &now.height);
    if (!(framed == now)) moveWindow(sdlRect(framed));
  }

  PixelSize sizeAt(int scale) const {
    const PixelSize unit = windowUnit(vgaAspect_);
    return {unit.width * scale, unit.height * scale};
  }

  // ALT+ENTER, as emulators have it: the whole screen, and back.
  static bool isFullscreenSwitch(const SDL_Keysym& key) {
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
  }

  // The whole screen, and back to the window's own size and place. A
  // window manager is asked for it; without one nobody would act on that
  // request, so the window is moved over the display and back itself.
  void setFullscreen(bool whole) {
    if (whole == fullscreen_) return;
    if (whole) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    if (windowManagerRuns(window_)) {
      SDL_SetWindowFullscreen(window_, whole ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      if (!whole) moveWindow(windowed_);
    } else {
      SDL_Rect display{};
      if (whole && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
      moveWindow(whole ? display : windowed_);
    }
    fullscreen_ = whole;
    exposed_ = true;
  }

  void moveWindow(const SDL_Rect& place) {
    SDL_SetWindowSize(window_, place.w, place.h);
    SDL_SetWindowPosition(window_, place.x, place.y);
  }

  void handle(machine::Machine& machine, const SDL_Event& event) {
    switch (event.type) {
      // Closing the window is the user's quit: leave at once, without saving.
      case SDL_QUIT:
        endRun(0);
        break;
      case SDL_KEYDOWN: {
        if (isFullscreenSwitch(event.key.keysym)) {
          if (event.key.repeat == 0) setFullscreen(!fullscreen_);
          textConsumed_ = true;
          break;
        }
        if (const auto digit = altKeypadDigit(event.key.keysym)) {
          altKeypad_.digit(*digit);
          textConsumed_ = true;
          break;
        }
        const SdlKeyPress press = keyForSdlKeyDown(event.key.keysym);
        textConsumed_ = press.textConsumed || press.key.has_value();
        if (press.key) typeKey(machine, *press.key);
        break;
      }
      case SDL_KEYUP:
        if (event.key.keysym.scancode == SDL_SCANCODE_LALT) {
          if (const auto key = altKeypad_.altReleased()) typeKey(machine, *key);
        }
        break;
      case SDL_TEXTINPUT:
        typeText(machine, event.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        reportButton(machine, event.button);
        break;
      case SDL_MOUSEWHEEL:
        turnWheel(machine, event.wheel);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          exposed_ = true;
        }
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED && decorationsPending_) fitDecorations();
        break;
      default:
        break;
    }
  }

  void typeText(machine::Machine& machine, std::string_view text) {
    if (textConsumed_) {
      textConsumed_ = false;
      return;
    }
    while (!text.empty()) {
      const auto character = nextUtf8(text);
      if (!character) return;
      typeCharacter(machine, *character);
    }
  }

  void reportButton(machine::Machine& machine, const SDL_MouseButtonEvent& event) {
    if (const auto button = pcMouseButton(event.button, {.left = SDL_BUTTON_LEFT, .right = SDL_BUTTON_RIGHT})) {
      buttons_.set(machine, *button, event.type == SDL_MOUSEBUTTONDOWN);
    }
  }

  // The wheel turns the text by lines, as the arrows do: each notch away
  // from the user is UP ARROW, each towards the user DOWN ARROW.
  static void turnWheel(machine::Machine& machine, const SDL_MouseWheelEvent& event) {
    const int away = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    const Key arrow = cursorBlockKey(away > 0 ? CursorKey::up : CursorKey::down, {});
    for (int notch = 0; notch < std::abs(away); ++notch) typeKey(machine, arrow);
  }

  // A frame that has not changed is drawn again where the window lost it.
  int present(const machine::Machine& machine) override {
    const machine::Frame* changed = presenter_.changedFrame(machine);
    if (changed != nullptr || exposed_) draw(changed);
    return FramePresenter::millisecondsUntilOwnChange(machine);
  }

  SleepEnd sleep(int milliseconds, machine::WaitKind) override {
    if (milliseconds == NO_DEADLINE) {
      SDL_WaitEvent(nullptr);
    } else {
      SDL_WaitEventTimeout(nullptr, milliseconds);
    }
    return SleepEnd::woken;
  }

  // `changed`: the frame that differs from the one shown, if any.
  void draw(const machine::Frame* changed) {
    picture_->show(changed != nullptr ? *changed : presenter_.frame(), exposed_);
    exposed_ = false;
  }

  // Before SDL starts, so that SDL leaves these signals alone.
  EndingSignals endingSignals_;
  bool vgaAspect_;
  SDL_Window* window_ = nullptr;
  bool fullscreen_ = false;
  int askedScale_ = 0;
  bool decorationsPending_ = false;  // the window manager has yet to show the window in its frame
  SDL_Rect windowed_{};              // the window's own place, to come back to from the whole screen
  std::optional<WindowPicture> picture_;
  FramePresenter presenter_;
  bool exposed_ = false;
  bool textConsumed_ = false;
  bool onTime_ = true;
  machine::MouseButtons buttons_;
  AltKeypadEntry altKeypad_;
  SdlSpeaker speaker_;
  RetraceClock retrace_;
};

}  // namespace

std::unique_ptr<machine::Host> makeSdlHost(const HostOptions& options) { return std::make_unique<SdlHost>(options); }

bool sdlDisplayAvailable() {
  try {
    selectVideoDriver();
  } catch (const std::runtime_error&) {
    return false;
  }
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const bool shows = driverShowsAWindow();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shows;
}

}  // namespace korven::hosts
