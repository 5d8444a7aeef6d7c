// The window host on a real X display (Xvfb) without a window manager:
// where the window stands in the screen's usable area, and the whole
// screen and back. What is on the screen is read from the X server itself.
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "hosts/sdl/SdlHost.h"
#include "machine/Renderer.h"
#include "machine/VideoModes.h"

// Xlib's macros (None, Bool, Status) come last, after every header whose
// names they would change.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace korven::hosts {
namespace {

constexpr int SCREEN_WIDTH = 1920, SCREEN_HEIGHT = 1080;
constexpr int XVFB_START_MS = 10'000;
// A change the X server has to carry out: looked at again this often, at
// most this many times.
constexpr int SETTLE_STEP_US = 10'000, SETTLE_STEPS = 300;

// An X server of our own, on the display number it chose.
class XvfbServer {
 public:
  XvfbServer() {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ends[0]);
      const std::string fd = std::to_string(ends[1]);
      const std::string screen = std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT) + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    char number[16] = {};
    std::size_t length = 0;
    pollfd readable{ends[0], POLLIN, 0};
    while (length < sizeof number - 1 && poll(&readable, 1, XVFB_START_MS) > 0) {
      if (read(ends[0], number + length, 1) != 1 || number[length] == '\n') break;
      ++length;
    }
    close(ends[0]);
    if (length > 0) name_ = std::string(":") + std::string(number, length);
  }
  ~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

void PrintTo(const Geometry& g, std::ostream* out) { *out << g.width << "x" << g.height << "+" << g.x << "+" << g.y; }

class SdlHostOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server_.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    setenv("DISPLAY", server_.name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    display_ = XOpenDisplay(server_.name().c_str());
    ASSERT_NE(display_, nullptr);
    machine::setVideoMode(machine_, machine::MODE_TEXT);
  }
  void TearDown() override {
    host_.reset();
    if (display_ != nullptr) XCloseDisplay(display_);
  }

  // A panel's share of the screen, as a window manager would announce it.
  void announceUsableArea(long x, long y, long width, long height) {
    const long area[4] = {x, y, width, height};
    XChangeProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "_NET_WORKAREA", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
    XSync(display_, False);
  }

  void openHost(const HostOptions& options) {
    host_ = makeSdlHost(options);
    for (Uint32 id = 1; window_ == nullptr && id < 100; ++id) window_ = SDL_GetWindowFromID(id);
    ASSERT_NE(window_, nullptr);
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &system));
    xWindow_ = system.info.x11.window;
    present();
  }

  void present() { host_->wait(machine_, machine::WaitKind::delay, host_->readTicks()); }

  // The window's place on the screen, as the X server has it.
  Geometry geometry() {
    XSync(display_, False);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, xWindow_, &attributes);
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(display_, xWindow_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
  }

  // The colour the screen shows at (x, y), 0xRRGGBB.
  unsigned long screenPixel(int x, int y) {
    XSync(display_, False);
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  // The window's pixels as the X server shows them, 0xRRGGBB, row by row.
  std::vector<std::uint32_t> windowPixels(int width, int height) {
    XSync(display_, False);
    XImage* image = XGetImage(display_, xWindow_, 0, 0, width, height, AllPlanes, ZPixmap);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return pixels;
  }

  // Runs the host's loop until `done` or the bound of steps.
  bool settle(const std::function<bool()>& done) {
    for (int step = 0; step < SETTLE_STEPS; ++step) {
      present();
      if (done()) return true;
      usleep(SETTLE_STEP_US);
    }
    return false;
  }

  void pressAltEnter() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&event);
  }

  XvfbServer server_;
  Display* display_ = nullptr;
  machine::Machine machine_;
  std::unique_ptr<machine::Host> host_;
  SDL_Window* window_ = nullptr;
  Window xWindow_ = 0;
};

// A panel takes the top 40 lines of the 1920 x 1080 screen: the 4:3
// window, 1280 x 960, stands in the middle of what is left, wholly on it.
TEST_F(SdlHostOnX, TheWindowStandsInsideTheUsableArea) {
  announceUsableArea(0, 40, SCREEN_WIDTH, SCREEN_HEIGHT - 40);
  HostOptions options;
  options.vgaAspect = true;
  openHost(options);
  EXPECT_EQ(geometry(), (Geometry{320, 80, 1280, 960}));
  host_.reset();
  window_ = nullptr;
  openHost({});
  EXPECT_EQ(geometry(), (Geometry{240, 80, 1440, 960})) << "square pixels: the text screen with room for the picture";
}

// The X server shows each frame whole, each of its pixels a square of the
// window's scale, black around it: the text screen full of characters in
// all colours, then the picture, and the text screen again.
TEST_F(SdlHostOnX, TheWindowShowsEachFramePixelForPixelAtItsScale) {
  constexpr int SCALE = 2, WIDTH = 720 * SCALE, HEIGHT = 480 * SCALE;
  constexpr std::uint8_t NO_BLINK = 0x7F;
  for (std::size_t cell = 0; cell < machine_.video.text.size(); ++cell) {
    machine_.video.text[cell] =
        makeCell(static_cast<std::uint8_t>(cell * 7), static_cast<std::uint8_t>(cell * 13) & NO_BLINK);
  }
  machine_.video.cursor.startLine |= machine::CURSOR_OFF_BIT;
  HostOptions options;
  options.scale = SCALE;
  openHost(options);
  const auto expected = [this] {
    machine::Frame frame;
    machine::renderFrame(machine_, frame);
    const int left = (WIDTH - frame.width * SCALE) / 2, top = (HEIGHT - frame.height * SCALE) / 2;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT, 0);
    for (int y = 0; y < frame.height * SCALE; ++y) {
      for (int x = 0; x < frame.width * SCALE; ++x) {
        pixels[static_cast<std::size_t>(top + y) * WIDTH + left + x] =
            frame.pixels[static_cast<std::size_t>(y / SCALE) * frame.width + x / SCALE];
      }
    }
    return pixels;
  };
  const auto shown = [&] { return windowPixels(WIDTH, HEIGHT) == expected(); };
  EXPECT_TRUE(settle(shown)) << "the text screen";
  machine::setVideoMode(machine_, machine::MODE_GRAPHICS);
  for (std::size_t plane = 0; plane < machine_.video.planes.size(); ++plane) {
    for (std::size_t at = 0; at < machine_.video.planes[plane].size(); ++at) {
      machine_.video.planes[plane][at] = static_cast<std::uint8_t>(at * (plane + 3));
    }
  }
  EXPECT_TRUE(settle(shown)) << "the picture";
  machine::setVideoMode(machine_, machine::MODE_TEXT);
  machine_.video.text[0] = makeCell(0xDB, 0x0C);
  machine_.video.cursor.startLine |= machine::CURSOR_OFF_BIT;
  EXPECT_TRUE(settle(shown)) << "the text screen again, with the bands of its own size";
}

// Without a window manager nobody acts on a request for the whole screen:
// the host itself covers the display with the window, the page at a whole
// scale in its middle, and puts the window back where it was.
TEST_F(SdlHostOnX, TheWholeScreenAndBackWithoutAWindowManager) {
  machine_.video.text[0] = makeCell(0xDB, 0x0C);  // a full block in bright red at the top left
  openHost({});
  const Geometry windowed = geometry();
  // The text screen at a whole scale in the middle of the window, and of
  // the screen: its first cell, a few pixels in.
  const int scale = windowed.width / machine::TEXT_FRAME_WIDTH;
  const int cellX = windowed.x + 2, cellY = windowed.y + (windowed.height - machine::TEXT_FRAME_HEIGHT * scale) / 2 + 2;
  const int wholeScale = std::min(SCREEN_WIDTH / machine::TEXT_FRAME_WIDTH, SCREEN_HEIGHT / machine::GRAPHICS_HEIGHT);
  const int fullX = (SCREEN_WIDTH - machine::TEXT_FRAME_WIDTH * wholeScale) / 2 + 2;
  const int fullY = (SCREEN_HEIGHT - machine::TEXT_FRAME_HEIGHT * wholeScale) / 2 + 2;
  ASSERT_TRUE(settle([&] { return screenPixel(cellX, cellY) == 0xFF5555; }));
  pressAltEnter();
  EXPECT_TRUE(settle([&] {
    return geometry() == Geometry{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  })) << "the window covers the screen";
  EXPECT_TRUE(settle([&] { return screenPixel(fullX, fullY) == 0xFF5555 && screenPixel(fullX - 4, fullY) == 0; }))
      << "the page in the middle, not moved or cut";
  pressAltEnter();
  EXPECT_TRUE(settle([&] { return geometry() == windowed; })) << "back to the window's own size and place";
  EXPECT_TRUE(settle([&] { return screenPixel(cellX, cellY) == 0xFF5555; }));
}

}  // namespace
}  // namespace korven::hosts
