/*
 * Sends copy lines to a file that the first writeFileLine opens and that stays open, through
 * copy.handle and copy.fileOpen, until closeFile. Creating the file as a new one is what detects a
 * taken name, and the reader's answer then decides how it is opened. Failures show their message
 * where they occur and come back as false; the file may still be open then, so closeFile is needed
 * after a failure too.
 */
#include "copy/FileOutput.h"

#include "copy/ExistingFileBox.h"
#include "ui/MessageBox.h"

namespace korven::copy {
namespace {

constexpr ui::MessageRecord FILE_ERROR = ui::makeMessage("Cannot open the file; press any key");
constexpr int MESSAGE_ROW = 1;
constexpr int MESSAGE_COLUMN = 1;

bool fileFailed(const CopyDialogs& dialogs) {
  ui::showMessage(dialogs.dialog, dialogs.page, dialogs.input, MESSAGE_ROW, MESSAGE_COLUMN, FILE_ERROR,
                  ui::MessageBeep::yes, ui::MessageClose::onKey);
  return false;
}

// A call can succeed and still write less than asked, as DOS does on a full disk: 50 of 80 bytes
// taken counts as a failure.
bool wroteAll(const platform::DosResult& written, std::span<const std::uint8_t> bytes) {
  return written.ok && written.value == bytes.size();
}

void takeHandle(CopyState& copy, const platform::DosResult& opened) {
  copy.handle = opened.value;
  copy.fileOpen = true;
}

// The existing file opened at its end, the separator written.
bool openForAppend(const CopyDialogs& dialogs, CopyState& copy) {
  platform::Platform& platform = dialogs.platform;
  const platform::DosResult opened =
      platform.openFile(fileNameText(copy.copyFileName), platform::FileAccess::readWrite);
  if (!opened.ok) return false;
  // Recorded before the seek and the separator, so that closeFile still closes the file if one of
  // them fails.
  takeHandle(copy, opened);
  return platform.seekToEnd(copy.handle).ok &&
         wroteAll(platform.writeFile(copy.handle, APPEND_SEPARATOR), APPEND_SEPARATOR);
}

// True with the file open; false after the message, or silently when the
// reader cancelled.
bool openCopyFile(const CopyDialogs& dialogs, CopyState& copy) {
  platform::Platform& platform = dialogs.platform;
  for (;;) {
    const platform::DosResult created = platform.createNewFile(fileNameText(copy.copyFileName));
    if (created.ok) {
      takeHandle(copy, created);
      return true;
    }
    if (created.value != platform::DOS_ERROR_FILE_EXISTS) return fileFailed(dialogs);
    const std::optional<ExistingFileChoice> choice = askExistingFile(dialogs, copy);
    if (!choice) return false;
    switch (*choice) {
      case ExistingFileChoice::overwrite: {
        const platform::DosResult emptied = platform.createFile(fileNameText(copy.copyFileName));
        if (!emptied.ok) return fileFailed(dialogs);
        takeHandle(copy, emptied);
        return true;
      }
      case ExistingFileChoice::append:
        return openForAppend(dialogs, copy) || fileFailed(dialogs);
      case ExistingFileChoice::newName:
        // This leaves only the switch; the loop then tries the new name, which may exist as well
        // and bring the box back.
        break;
    }
  }
}

}  // namespace

bool writeFileLine(const CopyDialogs& dialogs, CopyState& copy, std::span<const std::uint8_t> bytes) {
  if (!copy.fileOpen && !openCopyFile(dialogs, copy)) return false;
  return wroteAll(dialogs.platform.writeFile(copy.handle, bytes), bytes) || fileFailed(dialogs);
}

void closeFile(platform::Platform& platform, CopyState& copy) {
  if (copy.fileOpen) platform.closeFile(copy.handle);
  copy.fileOpen = false;
}

}  // namespace korven::copy
