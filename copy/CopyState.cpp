#include "copy/CopyState.h"

#include <algorithm>

namespace korven::copy {

CopyState::CopyState() {
  setPrinterName(printerName, FIRST_PRINTER_CHOICE);
  std::copy(FIRST_FILE_NAME.begin(), FIRST_FILE_NAME.end(), copyFileName.begin());
}

std::string_view printerNameText(const PrinterName& name) {
  return {reinterpret_cast<const char*>(name.data()), name.size()};
}

void setPrinterName(PrinterName& name, int choice) {
  // Every name is exactly as long as the field, which the compiler cannot
  // see through the table's index: copying the field's length says it.
  std::copy_n(PRINTER_NAMES[static_cast<std::size_t>(choice)].begin(), name.size(), name.begin());
}

// The view points into name and is valid only as long as name is.
std::string_view fileNameText(const CopyFileName& name) {
  return {reinterpret_cast<const char*>(name.data()), name.size()};
}

}  // namespace korven::copy
