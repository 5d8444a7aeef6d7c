// The only door between the reader and the outside: the DOS, BIOS, mouse and
// VGA services the program calls, each with the behaviour its callers rely
// on. Behind it stand the emulated machine and the host that presents it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/CharacterTable.h"
#include "common/Types.h"
#include "machine/Host.h"
#include "machine/Machine.h"
#include "machine/RomFont.h"
#include "ui/platform/FileFolders.h"
#include "ui/platform/Hardware.h"
#include "ui/platform/PrinterSetup.h"

namespace korven::platform {

// DOS results: on success `value` is the handle, byte count or attribute
// bits; on failure it is the DOS error code.
struct DosResult {
  bool ok = false;
  std::uint16_t value = 0;
};

// What a replacement may overwrite where its name is a symbolic link: the
// file the link leads to is replaced only when it is absent or empty, or
// when it holds at most `byteLimit` bytes that `accepts` takes for a file
// of the caller's own. Anything else there is left alone.
struct LinkedFileRule {
  std::size_t byteLimit = 0;
  std::function<bool(std::span<const std::uint8_t>)> accepts;
};

enum class FileAccess : std::uint8_t { readOnly = 0, writeOnly = 1, readWrite = 2 };

constexpr std::uint16_t DOS_ERROR_FILE_NOT_FOUND = 0x02;
constexpr std::uint16_t DOS_ERROR_TOO_MANY_OPEN_FILES = 0x04;
constexpr std::uint16_t DOS_ERROR_ACCESS_DENIED = 0x05;
constexpr std::uint16_t DOS_ERROR_INVALID_HANDLE = 0x06;
constexpr std::uint16_t DOS_ERROR_WRITE_FAULT = 0x1D;
constexpr std::uint16_t DOS_ERROR_READ_FAULT = 0x1E;
constexpr std::uint16_t DOS_ERROR_FILE_EXISTS = 0x50;

constexpr std::uint16_t ATTRIBUTE_READ_ONLY = 0x01;
constexpr std::uint16_t ATTRIBUTE_HIDDEN = 0x02;
constexpr std::uint16_t ATTRIBUTE_SYSTEM = 0x04;
constexpr std::uint16_t ATTRIBUTE_DIRECTORY = 0x10;
constexpr std::uint16_t ATTRIBUTE_ARCHIVE = 0x20;

constexpr std::uint8_t PRINTER_READY = 0x90;

struct DisplayCombination {
  bool supported = false;       // AL returned 1Ah
  std::uint8_t activeCode = 0;  // 8 colour VGA, 7 monochrome VGA
};

constexpr std::uint8_t DISPLAY_VGA_COLOUR = 8;
constexpr std::uint8_t DISPLAY_VGA_MONOCHROME = 7;
constexpr std::uint8_t STATE_GREY_SUMMING = 0x02;
constexpr std::uint8_t STATE_MONOCHROME_DISPLAY = 0x04;

struct FunctionalityState {
  std::uint8_t miscellaneousFlags = 0;
  std::uint16_t activePageOffset = 0;  // in bytes
};

// A 9x16 alternate glyph of the ROM font list.
using AlternateGlyph = machine::AlternateGlyph;

// DOS file handles the platform can have open at once (5 and up; 0 to 4 are
// the standard devices).
constexpr int OPEN_FILE_LIMIT = 16;
constexpr std::uint16_t FIRST_FILE_HANDLE = 5;

class Platform {
 public:
  Platform(machine::Machine& machine, machine::Host& host, PrinterSetup printers = {}, FileFolders folders = {});
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  machine::Machine& machine() { return machine_; }
  machine::Host& host() { return host_; }
  // Where the printer devices lead and what their ports report; the host
  // may change them while the program runs (a printer switched on).
  PrinterSetup& printerSetup() { return printers_; }

  // --- DOS (INT 21h) ---
  DosResult openFile(std::string_view name, FileAccess access);
  DosResult createFile(std::string_view name);     // 3Ch: empties an existing file
  DosResult createNewFile(std::string_view name);  // 5Bh: fails with 50h when it exists
  DosResult readFile(std::uint16_t handle, std::span<std::uint8_t> buffer);
  DosResult writeFile(std::uint16_t handle, std::span<const std::uint8_t> bytes);
  DosResult seekToEnd(std::uint16_t handle);
  DosResult closeFile(std::uint16_t handle);
  DosResult getFileAttributes(std::string_view name);
  // A file written anew beside the one it replaces, so that a failed write
  // leaves the old one as it was. `createReplacement` makes `workName`
  // afresh in the folder of the file `name` stands for (through symbolic
  // links, which stay); a plain file left there by an earlier run goes
  // first, anything else there (a link, a FIFO) refuses, as does a `name`
  // that is no plain file or one DOS may not write (read-only), as does a
  // link whose file `linkedFile` does not let go. The handle takes writes;
  // `commitReplacement` syncs it, gives it the old file's permission bits
  // and renames it over the old file in one step. Closing the handle
  // uncommitted removes it.
  DosResult createReplacement(std::string_view name, std::string_view workName,
                              const std::optional<LinkedFileRule>& linkedFile = std::nullopt);
  DosResult commitReplacement(std::uint16_t handle);
  // While set, a critical error fails the DOS call instead of asking.
  void setFailCriticalErrors(bool fail);
  // 09h: shows text at the cursor of the visible page (the '$' is not part
  // of `text`); line feed and carriage return move the cursor.
  void displayString(std::string_view text);
  // 4Ch: ends the program with the code. The end is recorded, and the
  // program returns from every call up to its entry point, which returns
  // exitCode(). An end already recorded stands.
  void terminate(int exitCode);
  // Whether the program has ended: by terminate, or because the world ended
  // the run (a window closed, a key script used up). From then on no call
  // waits and no key comes.
  bool programEnded() const { return exitCode_.has_value() || host_.runEnd().has_value(); }
  // The code of the first end, the program's or the world's; 0 before.
  int exitCode() const { return exitCode_.value_or(host_.runEnd().value_or(0)); }
  // What kept the program from its work (a book it cannot read), in the
  // words it showed on the screen, for a host to repeat where its user looks
  // for failures; empty when nothing did. The first report stands.
  void reportFailure(std::string_view message);
  const std::string& failureReport() const { return failureReport_; }
  // INT 28h: lets the world run while the program waits.
  void idle(machine::WaitKind kind);
  // The same for a wait whose end is known: lets the world run until input
  // arrives or the tick count reaches `tick`, so a long delay is one sleep.
  void idleUntil(machine::WaitKind kind, std::uint32_t tick);
  // Sleeps until input arrives (a key or a mouse event).
  void waitForInput();

  // --- BIOS keyboard, clock, printer (INT 16h, 1Ah, 17h) ---
  std::optional<Key> readKeyboard();  // 10h: waits for a key; nothing once the program has ended
  bool keyboardHasKey();              // 11h: whether a key waits
  // Lets input that has arrived reach the keyboard buffer and the mouse
  // driver's handler, as the hardware interrupts would between instructions.
  void pollEvents();
  std::uint32_t tickCount();             // 1Ah 0: ticks since midnight
  std::uint8_t printerStatus(int port);  // 17h 2: port 0 to 3

  // --- Mouse driver (INT 33h) ---
  bool resetMouse();  // false when no driver answers
  void setMouseHandler(std::uint16_t eventMask, std::function<void(std::uint16_t, std::uint16_t)> handler);
  void removeMouseHandler();

  // --- Speaker (timer channel 2 and port 61h) ---
  void speakerOn(std::uint16_t divisor);
  void speakerOff();

  // --- What the host offers around the PC ---
  // While open, the keys read go into a text field (Host::setTextEntry).
  void setTextEntry(bool open) { host_.setTextEntry(open); }

  // --- VGA BIOS (INT 10h) ---
  DisplayCombination displayCombination();
  FunctionalityState functionalityState();
  void setVideoMode(int mode);
  void selectDisplayPage(int page);
  // Cell offset of a display page in text memory.
  int pageOffset(int page) const;
  void setCursorShape(std::uint8_t startLine, std::uint8_t endLine);
  void setCursorPosition(int page, int row, int column);
  void setAllPaletteRegisters(const std::array<std::uint8_t, machine::PALETTE_REGISTERS + 1>& registers);
  void setDacRegister(int index, machine::Rgb6 colour);
  void setDacBlock(int first, std::span<const machine::Rgb6> colours);
  void readDacBlock(int first, std::span<machine::Rgb6> colours);
  void setDefaultPaletteLoading(bool enabled);  // 12h/31h
  void setVideoAddressing(bool enabled);        // 12h/32h
  void setScreenRefresh(bool enabled);          // 12h/36h
  std::span<const std::uint8_t> romFont8x16() const;
  std::span<const AlternateGlyph> romFontAlternates9x16() const;
  // 11h/00h, and what the font's glyphs stand for as characters.
  void loadUserFont(std::span<const std::uint8_t, machine::FONT_BYTES> font, const CharacterTable& characters);

  // --- VGA registers and display memory ---
  void setPresetRowScan(std::uint8_t scanLines);
  void setStartAddress(std::uint16_t cellOffset);
  void setCursorLocation(std::uint16_t cellOffset);
  void waitVerticalRetrace();
  void setMapMask(std::uint8_t planes);
  // Writes bytes to the planes enabled by the map mask (mode 12h).
  void writeGraphics(std::size_t byteOffset, std::span<const std::uint8_t> bytes);
  // The whole text memory; a page starts at pageOffset(page), row r at + 80r.
  std::span<ScreenCell, machine::TEXT_MEMORY_CELLS> textMemory();

 private:
  enum class HandleKind : std::uint8_t { closed, file, replacement, printerPort, spooler };
  struct OpenFile {
    HandleKind kind = HandleKind::closed;
    int descriptor = -1;
    int port = 0;                  // printerPort: 0 to 3
    std::FILE* spooler = nullptr;  // spooler: the print command's input
    std::string workPath{};        // replacement: the new file
    std::string targetPath{};      // replacement: the file it replaces
  };

  OpenFile* openFileFor(std::uint16_t handle);
  // The host path of a DOS name: the file to read (the writable folder's,
  // when it has one of that name, else the book folder's), or the place a
  // new file goes.
  std::string pathForReading(std::string_view name) const;
  std::string pathForWriting(std::string_view name) const;
  DosResult claimHandle(const OpenFile& file);
  DosResult openPrinter(int port, FileAccess access);
  DosResult openSpooler();
  void scrollVisiblePageUp();

  machine::Machine& machine_;
  machine::Host& host_;
  PrinterSetup printers_;
  FileFolders folders_;
  bool failCriticalErrors_ = false;
  std::array<OpenFile, OPEN_FILE_LIMIT> files_{};
  std::optional<int> exitCode_;  // set by terminate
  std::string failureReport_;
};

}  // namespace korven::platform
