// The window host under SDL's dummy video driver: it opens, presents the
// machine's screen, and turns window events into the BIOS keys and mouse
// events the program reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "hosts/sdl/SdlHost.h"
#include "hosts/sdl/SdlKeyboard.h"
#include "hosts/sdl/WindowScale.h"
#include "machine/Renderer.h"
#include "machine/VideoModes.h"

namespace korven::hosts {
namespace {

// Zero-filling the struct first keeps the field not set here from holding stray bytes. Modifiers
// travel inside the keysym, so a test can claim CTRL or ALT is held without any real key being
// down.
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.scancode = scancode;
  k.sym = sym;
  k.mod = mod;
  return k;
}

// The host's window: SDL numbers windows from 1 as they open.
SDL_Window* openWindow() {
  // The search covers ids 1 to 999 only, so a run that opened more windows would need a higher
  // bound.
  constexpr Uint32 MOST_WINDOWS_A_RUN_OPENS = 1000;
  SDL_Window* found = nullptr;
  for (Uint32 id = 1; id < MOST_WINDOWS_A_RUN_OPENS; ++id) {
    // No break here: the scan goes on past the first hit, so the highest live id wins, which is
    // the window opened last. With no window open the result stays null.
    if (SDL_Window* window = SDL_GetWindowFromID(id)) found = window;
  }
  return found;
}

struct KeyCase {
  const char* name;
  SDL_Keysym keysym;
  // Empty when the key down alone must give no key, either because its text event follows or
  // because it is only a modifier.
  std::optional<Key> expected;
};

TEST(SdlKeyMapping, KeysWithoutTextGiveTheirBiosPairs) {
  // Each pair is scan code, then character code. Grey cursor keys carry 0xE0 as their character,
  // while the same keys on the keypad carry 0x00, so CTRL+left is 73/E0 from one and 73/00 from
  // the other. NUM LOCK makes keypad 8 give 48/'8', and SHIFT turns that back to 48/00. CTRL wins
  // over NUM LOCK. A letter under CTRL or ALT is decided at once: CTRL+F gives 21/06 and ALT+F
  // gives 21/00.
  const KeyCase cases[] = {
      {"escape", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), Key{0x01, 0x1B}},
      {"enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), Key{0x1C, 0x0D}},
      {"keypad enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), Key{0xE0, 0x0D}},
      {"keypad plus", keysym(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), Key{0x4E, '+'}},
      {"keypad 8 without num lock", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8), Key{0x48, 0x00}},
      {"keypad 8 with num lock", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), Key{0x48, '8'}},
      {"shift keypad 8 with num lock", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT), Key{0x48, 0x00}},
      {"keypad ctrl left", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_LCTRL), Key{0x73, 0x00}},
      {"keypad ctrl left with num lock", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_LCTRL | KMOD_NUM), Key{0x73, 0x00}},
      {"keypad minus", keysym(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS), Key{0x4A, '-'}},
      {"alt keypad plus", keysym(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_LALT), Key{0x4E, 0x00}},
      {"ctrl keypad enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LCTRL), Key{0xE0, 0x0A}},
      {"tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB), Key{0x0F, 0x09}},
      {"shift tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), Key{0x0F, 0x00}},
      {"backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), Key{0x0E, 0x08}},
      {"grey up", keysym(SDL_SCANCODE_UP, SDLK_UP), Key{0x48, 0xE0}},
      {"grey page down", keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), Key{0x51, 0xE0}},
      {"grey delete", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), Key{0x53, 0xE0}},
      {"shift home", keysym(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_RSHIFT), Key{0x47, 0xE0}},
      {"ctrl left", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL), Key{0x73, 0xE0}},
      {"ctrl right", keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RCTRL), Key{0x74, 0xE0}},
      {"F1", keysym(SDL_SCANCODE_F1, SDLK_F1), Key{0x3B, 0x00}},
      {"shift F1", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT), Key{0x54, 0x00}},
      {"F10", keysym(SDL_SCANCODE_F10, SDLK_F10), Key{0x44, 0x00}},
      {"F11", keysym(SDL_SCANCODE_F11, SDLK_F11), Key{0x85, 0x00}},
      {"F12", keysym(SDL_SCANCODE_F12, SDLK_F12), Key{0x86, 0x00}},
      {"ctrl F12", keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL), Key{0x8A, 0x00}},
      {"alt f", keysym(SDL_SCANCODE_F, SDLK_f, KMOD_LALT), Key{0x21, 0x00}},
      {"ctrl f", keysym(SDL_SCANCODE_F, SDLK_f, KMOD_LCTRL), Key{0x21, 0x06}},
      {"alt 1", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), Key{0x78, 0x00}},
      {"plain letter waits for its text", keysym(SDL_SCANCODE_A, SDLK_a), std::nullopt},
      {"shifted letter waits for its text", keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), std::nullopt},
      {"a modifier alone is no key", keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), std::nullopt},
  };
  // EXPECT rather than ASSERT lets the later rows run after a failure, and the name tells which
  // row it was.
  for (const KeyCase& c : cases) EXPECT_EQ(keyForSdlKeyDown(c.keysym).key, c.expected) << c.name;
}

// Gives each test a fresh machine and host. The tests put events in SDL's own queue, which the
// host reads when it pumps input or waits, and then look at what reached the machine's key buffer
// or its mouse handler.
class SdlHostTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture is constructed. The driver names must be in the
  // environment before the host starts SDL, since SDL reads them when it initialises video and
  // audio.
  static void SetUpTestSuite() {
    // The final 1 overwrites a driver already named in the environment, so the tests open no real
    // window on a developer's desktop.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  SdlHostTest() {
    machine::setVideoMode(machine_, machine::MODE_TEXT);
    host_ = makeSdlHost(options_);
    // Bits 1 to 4: left press 0x02, left release 0x04, right press 0x08, right release 0x10. Their
    // sum is 0x1E; bit 0, mouse movement, is left out.
    machine_.mouse.eventMask = 0x1E;
    // The handler plays the program's part and records each call in order, so a test can check
    // both the event bits and the button state passed with them.
    machine_.mouse.handler = [this](std::uint16_t events, std::uint16_t buttons) {
      mouseCalls_.emplace_back(events, buttons);
    };
  }

  // Only queues the event. Nothing reaches the machine until the host pumps input or waits.
  static void pushKeyDown(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym = keysym(scancode, sym, mod);
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&event);
  }
  // Carries no modifiers: by the time ALT's release is reported, ALT is no longer held.
  static void pushKeyUp(SDL_Scancode scancode, SDL_Keycode sym) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    event.key.keysym = keysym(scancode, sym);
    SDL_PushEvent(&event);
  }
  static void pushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the field holds. The event was zeroed, so the text stays
    // terminated even when it is cut.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  }
  static void pushButton(Uint8 button, bool pressed) {
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  }
  // Pumps the queued events, then empties the key buffer, so each call returns only the keys typed
  // since the last one. Some tests call it just for the pumping.
  std::vector<Key> typed() {
    host_->pumpInput(machine_);
    std::vector<Key> keys(machine_.keyboard.begin(), machine_.keyboard.end());
    machine_.keyboard.clear();
    return keys;
  }

  HostOptions options_;
  machine::Machine machine_;
  // Declared after the options and the machine, and so destroyed before them.
  std::unique_ptr<machine::Host> host_;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> mouseCalls_;
};

// The window's own pixels, as the host drew them.
SDL_Surface* shownSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(openWindow());
  EXPECT_NE(surface, nullptr) << SDL_GetError();
  return surface;
}

Uint32& surfacePixel(int x, int y) {
  SDL_Surface* surface = shownSurface();
  EXPECT_EQ(surface->format->BytesPerPixel, 4);
  return *reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4);
}

// The colour of one pixel of what the window shows, 0xRRGGBB.
std::uint32_t shownPixel(int x, int y) {
  Uint8 red = 0, green = 0, blue = 0;
  SDL_GetRGB(surfacePixel(x, y), shownSurface()->format, &red, &green, &blue);
  return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

// The text screen at the window's whole scale, between black bands that
// leave room for the picture's 480 lines.
TEST_F(SdlHostTest, PresentsTheScreenInTheWindow) {
  machine_.video.text[0] = makeCell(0xDB, 0x0C);  // a full block in bright red
  host_->wait(machine_, machine::WaitKind::delay, host_->readTicks());
  SDL_Window* window = openWindow();
  ASSERT_NE(window, nullptr);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  ASSERT_EQ(width % 720, 0);
  const int scale = width / 720;
  EXPECT_EQ(height, 480 * scale) << "square pixels, room for the picture";
  const int top = 40 * scale;
  EXPECT_EQ(shownPixel(2, top - 1), 0x000000U) << "the band above the text";
  EXPECT_EQ(shownPixel(2, top), 0xFF5555U);
  EXPECT_EQ(shownPixel(8 * scale - 1, top + 16 * scale - 1), 0xFF5555U) << "the cell's last pixel, unsmoothed";
}

// A window host of the scale asked for, presenting a machine in a mode.
class SdlHostPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  void open(int scale, int mode, bool vgaAspect = false) {
    HostOptions options;
    options.scale = scale;
    options.vgaAspect = vgaAspect;
    host_ = makeSdlHost(options);
    machine::setVideoMode(machine_, mode);
  }
  void present() { host_->wait(machine_, machine::WaitKind::delay, host_->readTicks()); }

  machine::Machine machine_;
  std::unique_ptr<machine::Host> host_;
};

// The picture fills the window's height at the same whole scale as the
// text, each of its pixels a square of window pixels, unsmoothed.
TEST_F(SdlHostPicture, ThePictureIsDrawnAtAWholeScaleUnsmoothed) {
  open(2, machine::MODE_GRAPHICS);
  for (auto& plane : machine_.video.planes) plane[0] = 0x80;  // pixel 0 of line 0 white, pixel 1 black
  present();
  const int left = 40 * 2;
  EXPECT_EQ(shownPixel(left - 1, 0), 0x000000U) << "the band beside the picture";
  for (const auto& [x, y] : {std::pair{left, 0}, {left + 1, 0}, {left, 1}, {left + 1, 1}}) {
    EXPECT_EQ(shownPixel(x, y), 0xFFFFFFU) << x << "," << y;
  }
  EXPECT_EQ(shownPixel(left + 2, 0), 0x000000U);
  EXPECT_EQ(shownPixel(left, 2), 0x000000U);
}

// Stretched to 4:3, the text screen fills the window from corner to corner.
TEST_F(SdlHostPicture, TheTextScreenStretchedToFourThirdsFillsTheWindow) {
  open(1, machine::MODE_TEXT, true);
  machine_.video.text[0] = makeCell(0xDB, 0x0C);
  machine_.video.text[80 * 25 - 1] = makeCell(0xDB, 0x0C);
  present();
  ASSERT_EQ(shownSurface()->w, 640);
  EXPECT_EQ(shownPixel(1, 1), 0xFF5555U) << "the first cell";
  EXPECT_EQ(shownPixel(638, 478), 0xFF5555U) << "the last cell, at the window's corner";
  EXPECT_EQ(shownPixel(320, 240), 0x000000U);
}

// A change draws the rows that differ and leaves the others as they are
// in the window; an expose draws the window whole again.
TEST_F(SdlHostPicture, OnlyTheRowsThatChangedAreDrawnUntilTheWindowIsExposed) {
  open(1, machine::MODE_TEXT);
  present();
  constexpr int TOP = 40, MARK_X = 4, MARK_Y = TOP + 16 * 10 + 3;  // inside the text screen's row 10
  surfacePixel(MARK_X, MARK_Y) = SDL_MapRGB(shownSurface()->format, 0, 0xFF, 0);
  machine_.video.text[80 * 2] = makeCell(0xDB, 0x0C);  // row 2 changes
  present();
  EXPECT_EQ(shownPixel(2, TOP + 16 * 2 + 2), 0xFF5555U) << "the changed row";
  EXPECT_EQ(shownPixel(MARK_X, MARK_Y), 0x00FF00U) << "a row that did not change is not drawn again";
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&exposed);
  present();
  present();
  EXPECT_EQ(shownPixel(MARK_X, MARK_Y), 0x000000U) << "drawn whole once exposed";
  EXPECT_EQ(shownPixel(2, TOP + 16 * 2 + 2), 0xFF5555U);
}

// A window resized smaller than the text screen shows its middle at scale
// 1, cut at the edges; the cut pixels are not written past the window.
TEST_F(SdlHostPicture, AWindowSmallerThanTheScreenShowsItsMiddle) {
  open(1, machine::MODE_TEXT);
  machine_.video.text[80 * 4 + 7] = makeCell(0xDB, 0x0C);  // frame pixels 63-71 of lines 64-79
  SDL_SetWindowSize(openWindow(), 600, 300);               // frame pixel (60, 50) at the window's corner
  present();
  ASSERT_EQ(shownSurface()->w, 600);
  EXPECT_EQ(shownPixel(3, 14), 0xFF5555U);
  EXPECT_EQ(shownPixel(2, 14), 0x000000U);
  EXPECT_EQ(shownPixel(3, 13), 0x000000U);
}

// Thirteen events give eight keys. A plain letter's key down gives nothing until its text arrives,
// while keys with a fixed pair are typed at key down and the text that follows them is dropped.
TEST_F(SdlHostTest, KeyEventsBecomeBiosPairs) {
  pushKeyDown(SDL_SCANCODE_A, SDLK_a);
  pushText("a");
  pushKeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT);
  pushText("A");
  pushKeyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LCTRL);
  pushKeyDown(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT);
  pushKeyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER);
  pushKeyDown(SDL_SCANCODE_F, SDLK_f, KMOD_LALT);
  pushText("f");  // some systems send the text of an ALT key too: not typed twice
  pushKeyDown(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS);
  // This text must be swallowed. Typed by itself a plus gives 0D/'+', so letting it through would
  // add a second key after the keypad's 4E/'+'.
  pushText("+");
  pushKeyDown(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE);
  pushText("'");
  EXPECT_EQ(typed(), (std::vector<Key>{{0x1E, 'a'},
                                       {0x1E, 'A'},
                                       {0x74, 0xE0},
                                       {0x54, 0x00},
                                       {0xE0, 0x0D},
                                       {0x21, 0x00},
                                       {0x4E, '+'},
                                       {0x28, '\''}}));
}

// ALT with keypad digits types the code they spell once ALT is let go,
// and nothing for the digits themselves.
TEST_F(SdlHostTest, AltWithKeypadDigitsTypesTheCode) {
  // Sends each digit with ALT and NUM LOCK set, then lets ALT go, which is the moment the code is
  // typed. The key symbol is left unknown, so the digit has to be recognised from its scan code.
  auto altEntry = [](std::initializer_list<SDL_Scancode> digits) {
    for (SDL_Scancode digit : digits) {
      pushKeyDown(digit, SDLK_UNKNOWN, KMOD_LALT | KMOD_NUM);
      pushText("1");  // the digit's text, with NUM LOCK on: not typed
    }
    pushKeyUp(SDL_SCANCODE_LALT, SDLK_LALT);
  };
  altEntry({SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0});  // 130: é
  // Also shows that the count starts again after each release: with 130 carried over, the digits
  // would spell 130300, which is 252 modulo 256, not 44.
  altEntry({SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_0});  // 300 is 44 modulo 256: ','
  altEntry({SDL_SCANCODE_KP_0});                                        // code 0 gives nothing
  pushKeyUp(SDL_SCANCODE_LALT, SDLK_LALT);                              // ALT alone gives nothing
  pushKeyDown(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_LCTRL);                // no ALT: the keypad key
  // Codes entered this way have scan code 0, as no single key stands for them.
  EXPECT_EQ(typed(), (std::vector<Key>{{0x00, 0x82}, {0x00, ','}, {0x73, 0x00}}));
}

// Text with no key down before it. The scan code is looked up from the character: 'A' gets the
// same 1E as 'a', and '+' gets the 0D of the equals key. A character the font has but no key types
// gets scan code 0, and one the font lacks is dropped.
TEST_F(SdlHostTest, TextTypesTheCodeThatShowsIt) {
  pushText("a A +'");
  pushText("\xc3\xa9");          // é, code 82h of the ROM font
  pushText("\xf0\x9f\x98\x80");  // no code shows it
  EXPECT_EQ(typed(), (std::vector<Key>{
                         {0x1E, 'a'}, {0x39, ' '}, {0x1E, 'A'}, {0x39, ' '}, {0x0D, '+'}, {0x28, '\''}, {0x00, 0x82}}));
}

// Five button events make four calls. The second number is the buttons held after the change, 1
// for left and 2 for right; the middle press makes no call.
TEST_F(SdlHostTest, MouseButtonsReachTheDriversHandler) {
  pushButton(SDL_BUTTON_LEFT, true);
  pushButton(SDL_BUTTON_LEFT, false);
  pushButton(SDL_BUTTON_RIGHT, true);
  pushButton(SDL_BUTTON_MIDDLE, true);
  pushButton(SDL_BUTTON_RIGHT, false);
  host_->pumpInput(machine_);
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> expected = {
      {0x02, 0x01}, {0x04, 0x00}, {0x08, 0x02}, {0x10, 0x00}};
  EXPECT_EQ(mouseCalls_, expected);
}

TEST_F(SdlHostTest, TheWheelTurnsLines) {
  const auto wheel = [](int y, Uint32 direction) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    event.wheel.direction = direction;
    SDL_PushEvent(&event);
  };
  wheel(1, SDL_MOUSEWHEEL_NORMAL);
  wheel(-2, SDL_MOUSEWHEEL_NORMAL);
  wheel(1, SDL_MOUSEWHEEL_FLIPPED);  // a notch towards the user, reported turned
  wheel(0, SDL_MOUSEWHEEL_NORMAL);   // sideways only
  EXPECT_EQ(typed(), (std::vector<Key>{{0x48, 0xE0}, {0x50, 0xE0}, {0x50, 0xE0}, {0x50, 0xE0}}));
}

// SIGTERM ends the program at once and as the signal does, even while the
// host waits for a key that never comes.
TEST(SdlHostSignals, SigtermEndsTheWindowAtOnce) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EXIT(
      {
        auto host = makeSdlHost({});
        machine::Machine machine;
        machine::setVideoMode(machine, machine::MODE_TEXT);
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGTERM;
        timer_t timer{};
        timer_create(CLOCK_MONOTONIC, &event, &timer);
        itimerspec soon{};
        soon.it_value.tv_nsec = 100'000'000;
        timer_settime(timer, 0, &soon, nullptr);
        while (!host->runEnd()) host->wait(machine, machine::WaitKind::keyWait, machine::WAIT_FOREVER);
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

TEST_F(SdlHostTest, ClosingTheWindowEndsTheProgramWithoutAsking) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  host_->pumpInput(machine_);
  EXPECT_EQ(host_->runEnd(), 0);
}

TEST_F(SdlHostTest, WaitReturnsWhenAKeyComes) {
  pushKeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  // There is no deadline, so only the key already queued can end this wait; a host that overlooked
  // it would hang here.
  host_->wait(machine_, machine::WaitKind::keyWait, machine::WAIT_FOREVER);
  // Guards front(), which must not be called on an empty buffer.
  ASSERT_EQ(machine_.keyboard.size(), 1U);
  EXPECT_EQ(machine_.keyboard.front(), (Key{0x01, 0x1B}));
}

TEST_F(SdlHostTest, SpeakerSoundsAndStopsUnderTheDummyAudio) {
  host_->setSpeaker(true, 285.7);
  host_->pumpInput(machine_);
  // SDL_WasInit reports whether the audio subsystem is up, so the test needs no sound to be heard.
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0U) << "a device plays while the speaker is on";
  host_->setSpeaker(false, 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0U) << "and is closed when it is off";
}

// One window size for the run: the picture is letterboxed into the text
// screen's window rather than resizing it.
TEST_F(SdlHostTest, ThePictureKeepsTheWindowsSize) {
  // Presents the text screen first, so the size read below is the one the later graphics picture
  // has to fit into.
  host_->wait(machine_, machine::WaitKind::delay, host_->readTicks());
  int textWidth = 0, textHeight = 0;
  SDL_GetWindowSize(openWindow(), &textWidth, &textHeight);
  machine::setVideoMode(machine_, machine::MODE_GRAPHICS);
  host_->wait(machine_, machine::WaitKind::delay, host_->readTicks());
  int width = 0, height = 0;
  SDL_GetWindowSize(openWindow(), &width, &height);
  EXPECT_EQ(width, textWidth);
  EXPECT_EQ(height, textHeight);
}

TEST_F(SdlHostTest, AltEnterSwitchesToTheWholeScreenAndBack) {
  // Looks the window up again on each call, so the flags read are the current ones.
  const auto fullscreen = [] { return (SDL_GetWindowFlags(openWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
  EXPECT_FALSE(fullscreen());
  pushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  // The switch is made while input is pumped, so this call has to come before the flag is read.
  EXPECT_EQ(typed(), std::vector<Key>{}) << "the switch is no key of the reader's";
  EXPECT_TRUE(fullscreen());
  pushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  // Called for its pumping only; the flag would not change without it.
  typed();
  EXPECT_FALSE(fullscreen());
}

TEST(SdlHostWindow, ScaleAndVgaShape) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const struct {
    bool vgaAspect;
    int scale;
    int width, height;
  } cases[] = {{false, 2, 1440, 960}, {true, 2, 1280, 960}, {false, 1, 720, 480}};
  for (const auto& c : cases) {
    HostOptions options;
    options.vgaAspect = c.vgaAspect;
    options.scale = c.scale;
    auto host = makeSdlHost(options);
    int width = 0, height = 0;
    SDL_GetWindowSize(openWindow(), &width, &height);
    EXPECT_EQ(width, c.width) << c.vgaAspect << " " << c.scale;
    EXPECT_EQ(height, c.height) << c.vgaAspect << " " << c.scale;
  }
}

// Square pixels: the text screen between bands, the picture between
// bands at its sides. 4:3: both fill the monitor's shape.
TEST(SdlHostWindow, EachFrameHasItsPlaceInTheWindow) {
  EXPECT_EQ(framePlace({720, 400}, false), (PixelRect{0, 40, 720, 400}));
  EXPECT_EQ(framePlace({640, 480}, false), (PixelRect{40, 0, 640, 480}));
  EXPECT_EQ(framePlace({720, 400}, true), (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(framePlace({640, 480}, true), (PixelRect{0, 0, 640, 480}));
}

// Resized or on the whole screen, the unit stands at the largest whole
// scale the window holds, centred; a window smaller than the unit cuts it.
TEST(SdlHostWindow, AFrameStandsAtTheLargestWholeScaleTheWindowHolds) {
  const struct {
    PixelSize window;
    PixelSize frame;
    bool vgaAspect;
    FrameInWindow expected;
  } cases[] = {
      {{1440, 960}, {720, 400}, false, {{0, 80, 1440, 800}, 2}},
      {{1920, 1080}, {720, 400}, false, {{240, 140, 1440, 800}, 2}},
      {{1920, 1080}, {640, 480}, false, {{320, 60, 1280, 960}, 2}},
      {{1920, 1080}, {720, 400}, true, {{320, 60, 1280, 960}, 2}},
      {{2159, 1439}, {640, 480}, false, {{439, 239, 1280, 960}, 2}},
      {{600, 300}, {720, 400}, false, {{-60, -50, 720, 400}, 1}},
  };
  for (const auto& c : cases) {
    const FrameInWindow placed = frameInWindow(c.window, c.frame, c.vgaAspect);
    EXPECT_EQ(placed.place, c.expected.place) << c.window.width << "x" << c.window.height;
    EXPECT_EQ(placed.scale, c.expected.scale) << c.window.width << "x" << c.window.height;
  }
}

// The window and its decorations centred in the usable area: a panel of
// 40 lines at the top of a 1920 x 1080 screen, a title bar of 30.
TEST(SdlHostWindow, TheDecoratedWindowIsCentredInTheUsableArea) {
  const PixelRect usable{0, 40, 1920, 1040};
  const WindowBorders titleBar{30, 1, 1, 1};
  EXPECT_EQ(roomInside(usable, titleBar).height, 1009);
  EXPECT_EQ(chooseWindowScale(windowUnit(true), 0, roomInside(usable, titleBar)).scale, 2);
  EXPECT_EQ(centredWindow(usable, {1280, 960}, titleBar), (PixelRect{320, 94, 1280, 960}));
  EXPECT_EQ(centredWindow(usable, {1440, 960}, {}), (PixelRect{240, 80, 1440, 960}));
}

TEST(SdlHostWindow, AScaleTooLargeForTheScreenIsBroughtDownWithAWord) {
  const PixelSize square = windowUnit(false), vga = windowUnit(true);
  const PixelSize fullHd{1920, 1080};
  struct Case {
    PixelSize unit;
    int asked;
    std::optional<PixelSize> screen;
    int scale;
    const char* warning;
  };
  const Case cases[] = {
      {square, 3, fullHd, 2,
       "--scale=3 makes a window of 2160 \u00d7 1440, larger than the room of 1920 \u00d7 1080 on the screen; using "
       "--scale=2"},
      {vga, 3, PixelSize{1920, 1009}, 2,
       "--scale=3 makes a window of 1920 \u00d7 1440, larger than the room of 1920 \u00d7 1009 on the screen; using "
       "--scale=2"},
      {vga, 2, fullHd, 2, ""},
      {square, 2, fullHd, 2, ""},
      {square, 0, fullHd, 2, ""},
      {square, 0, PixelSize{640, 480}, 1, ""},  // smaller than the unit: still 1
      {square, 3, std::nullopt, 3, ""},         // no screen to fit
  };
  for (const Case& c : cases) {
    const WindowScale scale = chooseWindowScale(c.unit, c.asked, c.screen);
    EXPECT_EQ(scale.scale, c.scale) << c.asked;
    EXPECT_EQ(scale.warning, c.warning) << c.asked;
  }
}

TEST(SdlHostWindow, FullscreenOpensOnTheWholeScreen) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  HostOptions options;
  options.fullscreen = true;
  auto host = makeSdlHost(options);
  // Checked with no pump or wait in between: the window must already be fullscreen when it opens.
  EXPECT_NE(SDL_GetWindowFlags(openWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0U);
}

}  // namespace
}  // namespace korven::hosts
