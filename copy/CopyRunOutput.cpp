#include "copy/CopyRunOutput.h"

#include "copy/FileOutput.h"
#include "copy/PrinterOutput.h"

namespace korven::copy {

void CopyRunOutput::clearCopyLine() { clearCopyLineBuffer(line_); }

bool CopyRunOutput::writeCopyLine(std::uint8_t leftMargin, std::span<const ScreenCell> cells) {
  const std::span<const std::uint8_t> bytes = fillCopyLine(line_, leftMargin, cells, charMap_);
  const int page = formatter_.drawingPage;
  const CopyDialogs dialogs{platform_, input_, dialog_, ui::textPage(platform_, page), page};
  return copy_.copyTarget == CopyTarget::printer ? writePrinterLine(dialogs, copy_, bytes)
                                                 : writeFileLine(dialogs, copy_, bytes);
}

// Errors from closing are of no use to anyone now.
void CopyRunOutput::closeCopyOutput() {
  closePrinter(platform_, copy_);
  closeFile(platform_, copy_);
}

}  // namespace korven::copy
