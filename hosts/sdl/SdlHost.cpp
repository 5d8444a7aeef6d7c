// The window host's loop is the program's own: every blocking call of the
// program ends in `wait`, which presents the screen when the video state
// changed (the frame rendered into the one streaming texture, scaled into the
// window), then sleeps in SDL_WaitEventTimeout until an event or the wait's
// tick. The text cursor's blink is the one thing that changes the picture by
// itself, so while a cursor shows the sleep ends at its next blink.
#include "hosts/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/ProgramEnd.h"
#include "common/Utf8.h"
#include "hosts/HostKeyboard.h"
#include "hosts/PcKeyboard.h"
#include "hosts/RealClock.h"
#include "hosts/VideoChange.h"
#include "hosts/sdl/QuietStandardError.h"
#include "hosts/sdl/SdlKeyboard.h"
#include "hosts/sdl/SdlSpeaker.h"
#include "hosts/sdl/WindowScale.h"
#include "machine/Mouse.h"
#include "machine/Renderer.h"

namespace korven::hosts {
namespace {

constexpr const char* WINDOW_TITLE = "KORVEN";
// The VGA's cursor blinks with a period of 16 frames: 8 on, 8 off.
constexpr std::int64_t CURSOR_BLINK_FRAMES = 8;
constexpr int ASPECT_WIDTH = 4, ASPECT_HEIGHT = 3;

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

struct PictureSize {
  int width;
  int height;
};

// The screen a window must fit; none for a driver that shows nothing.
std::optional<PixelSize> usableScreen() {
  SDL_Rect usable{};
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool showsNothing =
      driver == nullptr || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy";
  if (showsNothing || SDL_GetDisplayUsableBounds(0, &usable) != 0) return std::nullopt;
  return PixelSize{usable.w, usable.h};
}

class SdlHost final : public machine::Host {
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
    // One window for the whole run, the text screen's shape; the picture's
    // mode is letterboxed inside it.
    const PictureSize text = logicalSize(machine::TEXT_FRAME_WIDTH, machine::TEXT_FRAME_HEIGHT);
    const WindowScale scale = chooseWindowScale({text.width, text.height}, options.scale, usableScreen());
    if (!scale.warning.empty()) std::fprintf(stderr, "korven: %s\n", scale.warning.c_str());
    const Uint32 fullscreen = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window_ = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, text.width * scale.scale,
                               text.height * scale.scale, SDL_WINDOW_RESIZABLE | fullscreen);
    if (window_ == nullptr) fail("cannot open the window");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) fail("cannot draw in the window");
    // Square text pixels stay sharp; a screen stretched to 4:3, and the
    // picture letterboxed into a text-shaped window, are smoothed.
    textTexture_ = makeTexture(machine::TEXT_FRAME_WIDTH, machine::TEXT_FRAME_HEIGHT,
                               vgaAspect_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    graphicsTexture_ = makeTexture(machine::GRAPHICS_WIDTH, machine::GRAPHICS_HEIGHT, SDL_ScaleModeLinear);
    frame_.pixels.reserve(static_cast<std::size_t>(machine::GRAPHICS_WIDTH) * machine::GRAPHICS_HEIGHT);
    SDL_StartTextInput();
  }

  ~SdlHost() override {
    SDL_StopTextInput();
    SDL_DestroyTexture(graphicsTexture_);
    SDL_DestroyTexture(textTexture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  std::uint32_t readTicks() override { return realTicksSinceMidnight(); }

  void pumpInput(machine::Machine& machine) override {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(machine, event);
    speaker_.keepSounding();
  }

  void wait(machine::Machine& machine, machine::WaitKind, std::uint32_t untilTick) override {
    present(machine);
    pumpInput(machine);
    if (!machine.keyboard.empty()) return;
    int timeout = millisecondsUntilTick(untilTick);
    if (timeout == 0) return;
    if (cursorBlinks(machine)) {
      const int blink = millisecondsUntilBlink();
      timeout = timeout < 0 ? blink : std::min(timeout, blink);
    }
    if (timeout < 0) {
      SDL_WaitEvent(nullptr);
    } else {
      SDL_WaitEventTimeout(nullptr, timeout);
    }
    pumpInput(machine);
  }

  // Presents on the frame's boundary; when presenting has made the program
  // late (vsync on a slower display), frames are skipped rather than the
  // machine's 70 Hz slowed.
  void waitForRetrace(machine::Machine& machine) override {
    if (onTime_) present(machine);
    onTime_ = retrace_.sleepUntilNextFrame();
  }

  void setSpeaker(bool on, double frequencyHz) override { speaker_.set(on, frequencyHz); }

 private:
  PictureSize logicalSize(int width, int height) const {
    if (!vgaAspect_) return {width, height};
    return {width, width * ASPECT_HEIGHT / ASPECT_WIDTH};
  }

  SDL_Texture* makeTexture(int width, int height, SDL_ScaleMode scaling) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) fail("cannot make the screen texture");
    SDL_SetTextureScaleMode(texture, scaling);
    return texture;
  }

  // ALT+ENTER, as emulators have it: the whole screen, and back.
  static bool isFullscreenSwitch(const SDL_Keysym& key) {
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
  }

  void switchFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    exposed_ = true;
  }

  static bool cursorBlinks(const machine::Machine& machine) {
    const machine::VideoState& video = machine.video;
    return video.mode == machine::MODE_TEXT && video.screenOn && video.cursor.visible();
  }

  static bool cursorPhaseOn() {
    return RetraceClock::frameNumber(monotonicNanoseconds()) / CURSOR_BLINK_FRAMES % 2 == 0;
  }

  static int millisecondsUntilBlink() {
    const std::int64_t now = monotonicNanoseconds();
    const std::int64_t period = CURSOR_BLINK_FRAMES * NANOSECONDS_PER_FRAME;
    const std::int64_t left = period - now % period;
    return static_cast<int>(left / NANOSECONDS_PER_MILLISECOND + 1);
  }

  void handle(machine::Machine& machine, const SDL_Event& event) {
    switch (event.type) {
      // Closing the window is the user's quit: leave at once, without saving.
      case SDL_QUIT:
        throw ProgramEnd{0};
      case SDL_KEYDOWN: {
        if (isFullscreenSwitch(event.key.keysym)) {
          if (event.key.repeat == 0) switchFullscreen();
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
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          exposed_ = true;
        }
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
    using machine::MouseButton;
    if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT) return;
    const MouseButton button = event.button == SDL_BUTTON_LEFT ? MouseButton::left : MouseButton::right;
    const std::uint16_t bit = button == MouseButton::left ? machine::MOUSE_LEFT_BUTTON : machine::MOUSE_RIGHT_BUTTON;
    const bool held = (buttons_.held() & bit) != 0;
    const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
    if (pressed && !held) buttons_.press(machine, button);
    if (!pressed && held) buttons_.release(machine, button);
  }

  void present(const machine::Machine& machine) {
    const bool phase = !cursorBlinks(machine) || cursorPhaseOn();
    const bool changed = change_.check(machine.video);
    if (!changed && phase == shownPhase_ && !exposed_) return;
    if (changed || phase != shownPhase_) {
      machine::renderFrame(machine, frame_, phase);
      shownPhase_ = phase;
      useFrameSize();
      SDL_UpdateTexture(texture_, nullptr, frame_.pixels.data(),
                        frame_.width * static_cast<int>(sizeof(std::uint32_t)));
    }
    exposed_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // A mode set changes the frame's size: the texture of that size, shown
  // in its shape inside the same window. Square text pixels keep a whole
  // scale; a 4:3 screen fills the window in either mode, so the monitor
  // keeps its size.
  void useFrameSize() {
    SDL_Texture* wanted = frame_.width == machine::GRAPHICS_WIDTH ? graphicsTexture_ : textTexture_;
    if (wanted == texture_) return;
    texture_ = wanted;
    const PictureSize logical = logicalSize(frame_.width, frame_.height);
    SDL_RenderSetLogicalSize(renderer_, logical.width, logical.height);
    SDL_RenderSetIntegerScale(renderer_, texture_ == textTexture_ && !vgaAspect_ ? SDL_TRUE : SDL_FALSE);
  }

  bool vgaAspect_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* textTexture_ = nullptr;
  SDL_Texture* graphicsTexture_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  machine::Frame frame_;
  VideoChange change_;
  bool shownPhase_ = true;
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
