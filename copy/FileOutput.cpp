/*
 * Writes copy lines to a file that is opened when the first line arrives. writeFileLine goes
 * through openCopyFile while no file is open, then through writeAll; closeFile ends the run. The
 * handle, fileOpen and replacing in CopyState carry the state from call to call. A failed write
 * clears fileOpen, so the caller must stop at the first false: another line would begin the
 * opening again.
 */
#include "copy/FileOutput.h"

#include "copy/ExistingFileBox.h"
#include "ui/MessageBox.h"

namespace korven::copy {
namespace {

constexpr ui::MessageRecord OPEN_ERROR = ui::makeMessage("Cannot open the file; press any key");
constexpr ui::MessageRecord WRITE_ERROR = ui::makeMessage("Cannot write the file; press any key");
constexpr int MESSAGE_ROW = 1;
constexpr int MESSAGE_COLUMN = 1;

// The result is false in every case, so a caller can show the message and fail in one return
// statement.
bool fileFailed(const ui::DialogContext& dialogs, const ui::MessageRecord& message) {
  ui::showMessage(dialogs.dialog, dialogs.page, dialogs.input, MESSAGE_ROW, MESSAGE_COLUMN, message,
                  ui::MessageBeep::yes, ui::MessageClose::onKey);
  return false;
}

// Closed uncommitted, an overwrite's new file goes and the old one stays.
void closeUncommitted(platform::Platform& platform, CopyState& copy) {
  if (copy.fileOpen) platform.closeFile(copy.handle);
  copy.fileOpen = false;
  copy.replacing = false;
}

// A failure once the file is open: nothing more goes to it.
bool openFileFailed(const ui::DialogContext& dialogs, CopyState& copy, const ui::MessageRecord& message) {
  closeUncommitted(dialogs.platform, copy);
  return fileFailed(dialogs, message);
}

bool writeAll(const ui::DialogContext& dialogs, CopyState& copy, std::span<const std::uint8_t> bytes) {
  const platform::DosResult written = dialogs.platform.writeFile(copy.handle, bytes);
  // A short write is a failure even when the call reports success: 50 bytes taken out of 80 closes
  // the file and shows WRITE_ERROR.
  return (written.ok && written.value == bytes.size()) || openFileFailed(dialogs, copy, WRITE_ERROR);
}

// The replacing flag decides how closeFile ends the run: by a commit, or by a plain close.
void takeHandle(CopyState& copy, const platform::DosResult& opened, bool replacing) {
  copy.handle = opened.value;
  copy.fileOpen = true;
  copy.replacing = replacing;
}

// The existing file opened at its end, the separator written.
bool openForAppend(const ui::DialogContext& dialogs, CopyState& copy) {
  platform::Platform& platform = dialogs.platform;
  const platform::DosResult opened =
      platform.openFile(fileNameText(copy.copyFileName), platform::FileAccess::readWrite);
  if (!opened.ok) return fileFailed(dialogs, OPEN_ERROR);
  takeHandle(copy, opened, false);
  // Without the move to the end, the separator and the lines after it would be written over the
  // start of the existing text.
  if (!platform.seekToEnd(copy.handle).ok) return openFileFailed(dialogs, copy, OPEN_ERROR);
  return writeAll(dialogs, copy, APPEND_SEPARATOR);
}

bool openToOverwrite(const ui::DialogContext& dialogs, CopyState& copy) {
  const platform::DosResult created =
      dialogs.platform.createReplacement(fileNameText(copy.copyFileName), COPY_WORK_FILE_NAME);
  if (!created.ok) return fileFailed(dialogs, OPEN_ERROR);
  takeHandle(copy, created, true);
  return true;
}

// True with the file open; false after the message, or silently when the
// reader cancelled.
bool openCopyFile(const ui::DialogContext& dialogs, CopyState& copy) {
  for (;;) {
    // Creating the file is itself the test for an existing one, so no separate check is made
    // beforehand.
    const platform::DosResult created = dialogs.platform.createNewFile(fileNameText(copy.copyFileName));
    if (created.ok) {
      takeHandle(copy, created, false);
      return true;
    }
    // Only the file-exists error leads to the box; any other error ends the attempt with the
    // message.
    if (created.value != platform::DOS_ERROR_FILE_EXISTS) return fileFailed(dialogs, OPEN_ERROR);
    const std::optional<ExistingFileChoice> choice = askExistingFile(dialogs, copy);
    if (!choice) return false;
    switch (*choice) {
      case ExistingFileChoice::overwrite:
        return openToOverwrite(dialogs, copy);
      case ExistingFileChoice::append:
        return openForAppend(dialogs, copy);
      case ExistingFileChoice::newName:
        // This leaves the switch, not the loop, so the new name is tried in turn. If that file
        // exists as well, the box comes up again.
        break;
    }
  }
}

}  // namespace

bool writeFileLine(const ui::DialogContext& dialogs, CopyState& copy, std::span<const std::uint8_t> bytes) {
  if (!copy.fileOpen && !openCopyFile(dialogs, copy)) return false;
  return writeAll(dialogs, copy, bytes);
}

void closeFile(const ui::DialogContext& dialogs, CopyState& copy) {
  // Lines of a new or appended file went into the file itself, so a plain close is enough; with no
  // file open this only clears the flags.
  if (!copy.fileOpen || !copy.replacing) return closeUncommitted(dialogs.platform, copy);
  // The flags are cleared before the commit, so even when it fails a second closeFile does nothing
  // to the handle.
  copy.fileOpen = false;
  copy.replacing = false;
  if (!dialogs.platform.commitReplacement(copy.handle).ok) fileFailed(dialogs, WRITE_ERROR);
}

}  // namespace korven::copy
