#include "copy/PrinterOutput.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "common/KeyCodes.h"
#include "ui/MessageBox.h"
#include "ui/platform/DosNames.h"

namespace korven::copy {
namespace {

constexpr ui::MessageRecord PRINTER_ERROR =
    ui::makeMessage("The printer is not working; press ENTER to retry, or ESCAPE to give up");
constexpr int MESSAGE_ROW = 1;
constexpr int MESSAGE_COLUMN = 1;

// True for ENTER (try again), false for ESCAPE; any other key brings the
// box back with its beep.
bool retryAfterPrinterError(const ui::DialogContext& dialogs) {
  for (;;) {
    const std::optional<Key> key =
        ui::showMessage(dialogs.dialog, dialogs.page, dialogs.input, MESSAGE_ROW, MESSAGE_COLUMN, PRINTER_ERROR,
                        ui::MessageBeep::yes, ui::MessageClose::onKey);
    // The end of the run gives up as ESCAPE does; the program then returns.
    if (!key || key->scanCode == SCAN_ESCAPE) return false;
    if (key->scanCode == SCAN_ENTER) return true;
  }
}

bool openPrinter(const ui::DialogContext& dialogs, CopyState& copy) {
  dialogs.platform.setFailCriticalErrors(true);
  copy.criticalErrorsFailing = true;
  for (;;) {
    const platform::DosResult opened =
        dialogs.platform.openFile(printerNameText(copy.printerName), platform::FileAccess::writeOnly);
    if (opened.ok) {
      copy.handle = opened.value;
      copy.printerOpen = true;
      return true;
    }
    if (!retryAfterPrinterError(dialogs)) return false;
  }
}

// PRN goes to the spooler, which has no status to ask.
bool waitUntilReady(const ui::DialogContext& dialogs, std::optional<int> port) {
  if (!port) return true;
  while (dialogs.platform.printerStatus(*port) != platform::PRINTER_READY) {
    if (!retryAfterPrinterError(dialogs)) return false;
  }
  return true;
}

}  // namespace

bool writePrinterLine(const ui::DialogContext& dialogs, CopyState& copy, std::span<const std::uint8_t> bytes) {
  if (!copy.printerOpen && !openPrinter(dialogs, copy)) return false;
  const std::optional<int> port = platform::printerPortNamed(printerNameText(copy.printerName));
  std::span<const std::uint8_t> rest = bytes;
  while (!rest.empty()) {
    if (!waitUntilReady(dialogs, port)) return false;
    const platform::DosResult written = dialogs.platform.writeFile(copy.handle, rest);
    // What the device took is not sent again on a retry.
    if (written.ok) rest = rest.subspan(std::min<std::size_t>(written.value, rest.size()));
    if (written.ok && rest.empty()) return true;
    if (!retryAfterPrinterError(dialogs)) return false;
  }
  return true;
}

void closePrinter(platform::Platform& platform, CopyState& copy) {
  // Closed while critical errors still fail the calls, so that trouble in closing does not bring
  // up the DOS prompt either.
  if (copy.printerOpen) platform.closeFile(copy.handle);
  copy.printerOpen = false;
  if (copy.criticalErrorsFailing) platform.setFailCriticalErrors(false);
  copy.criticalErrorsFailing = false;
}

}  // namespace korven::copy
