/*
 * Fills in the names the first copy starts with and shows the fixed-size name fields as text.
 */
#include "copy/CopyState.h"

#include <algorithm>

namespace korven::copy {

CopyState::CopyState() {
  // The copies have no bounds check: the texts must fit their arrays, as these do with 4 and 22
  // characters.
  const std::string_view printer = PRINTER_NAMES[FIRST_PRINTER_CHOICE];
  std::copy(printer.begin(), printer.end(), printerName.begin());
  std::copy(FIRST_FILE_NAME.begin(), FIRST_FILE_NAME.end(), copyFileName.begin());
}

std::string_view printerNameText(const PrinterName& name) {
  return {reinterpret_cast<const char*>(name.data()), name.size()};
}

// The view points into name and is valid only as long as name is.
std::string_view fileNameText(const CopyFileName& name) {
  return {reinterpret_cast<const char*>(name.data()), name.size()};
}

}  // namespace korven::copy
