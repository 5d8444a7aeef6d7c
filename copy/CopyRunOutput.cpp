#include "copy/CopyRunOutput.h"

#include "copy/FileOutput.h"
#include "copy/PrinterOutput.h"

namespace korven::copy {

void CopyRunOutput::clearCopyLine() { clearCopyLineBuffer(line_); }

ui::DialogContext CopyRunOutput::dialogs() const {
  return ui::dialogContextOn(platform_, input_, dialog_, formatter_.drawingPage);
}

bool CopyRunOutput::writeCopyLine(std::uint8_t leftMargin, std::span<const ScreenCell> cells) {
  const std::span<const std::uint8_t> bytes = fillCopyLine(line_, leftMargin, cells, charMap_);
  return copy_.copyTarget == CopyTarget::printer ? writePrinterLine(dialogs(), copy_, bytes)
                                                 : writeFileLine(dialogs(), copy_, bytes);
}

// Errors from closing are of no use to anyone now, but for an overwrite's
// last step: until it is done, the copy is not in the file.
void CopyRunOutput::closeCopyOutput() {
  closePrinter(platform_, copy_);
  closeFile(dialogs(), copy_);
}

}  // namespace korven::copy
