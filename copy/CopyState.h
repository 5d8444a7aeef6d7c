// What the copy command keeps from one copy to the next for the rest of the
// run (never in KORVEN.CNF): the printer chosen, the file name as last
// edited or proposed, and the state of the run in progress.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "format/FormatterState.h"

namespace korven::copy {

enum class CopyTarget : std::uint8_t { printer, file };

// A device name of four characters: LPT1 to LPT4, or PRN and a blank.
constexpr int PRINTER_NAME_CHARACTERS = 4;
using PrinterName = std::array<std::uint8_t, PRINTER_NAME_CHARACTERS>;
constexpr std::array<std::string_view, 5> PRINTER_NAMES = {"PRN ", "LPT1", "LPT2", "LPT3", "LPT4"};
constexpr int FIRST_PRINTER_CHOICE = 1;  // LPT1
static_assert(std::all_of(PRINTER_NAMES.begin(), PRINTER_NAMES.end(),
                          [](std::string_view name) { return name.size() == PRINTER_NAME_CHARACTERS; }));

// The file name: base field, the dot, extension field. Blanks are fill; a
// field's text runs from its first position to its first blank.
constexpr int FILE_NAME_CHARACTERS = 22;
constexpr int BASE_FIELD_END = 17;  // last position of the base field
constexpr int NAME_DOT_POSITION = 18;
constexpr int EXTENSION_START = 19;
constexpr int EXTENSION_END = 21;
using CopyFileName = std::array<std::uint8_t, FILE_NAME_CHARACTERS>;
constexpr std::string_view FIRST_FILE_NAME = "COPIED            .001";

// The most PAGE DOWN turns while the final word is chosen.
constexpr std::uint8_t MAX_COPY_PAGE_TURNS = 3;

struct CopyState {
  CopyState();

  CopyTarget copyTarget = CopyTarget::printer;
  PrinterName printerName{};
  CopyFileName copyFileName{};
  int nameCursor = 0;  // 0 to 21, never the dot's position
  std::uint8_t copyPageTurns = 0;
  // The first word of the run, kept while the final one is chosen.
  format::WordReference firstWord;

  // The run in progress: what is open and its platform handle.
  bool printerOpen = false;
  bool fileOpen = false;
  // The file open is an overwrite's new file, beside the old one.
  bool replacing = false;
  bool criticalErrorsFailing = false;
  std::uint16_t handle = 0;
};

// The name as typed text, blanks included.
std::string_view printerNameText(const PrinterName& name);
// `name` set to PRINTER_NAMES[choice].
void setPrinterName(PrinterName& name, int choice);
std::string_view fileNameText(const CopyFileName& name);

}  // namespace korven::copy
