// The cells under an open box, put back however its dialog ends: accepted,
// cancelled or left early. Only the end of the program leaves the box
// standing, as the last screen then shows it. There is one save area, so a
// dialog that opens a second box puts its own page back first (restore).
#pragma once

#include "ui/Dialog.h"
#include "ui/Input.h"
#include "ui/TextPage.h"

namespace korven::ui {

struct ScreenRect {
  int row;
  int column;
  int width;
  int height;
};

class SavedScreen {
 public:
  SavedScreen(DialogState& dialog, const TextPage& page, const Input& input, ScreenRect rect);
  ~SavedScreen();
  SavedScreen(const SavedScreen&) = delete;
  SavedScreen& operator=(const SavedScreen&) = delete;

  // Puts the cells back now; the end of the scope then leaves them alone.
  void restore();
  // The box stays on the screen after the scope; its owner restores it
  // later, from the save area (restoreScreenRect).
  void leaveOpen() { pending_ = false; }

 private:
  DialogState& dialog_;
  TextPage page_;
  const Input& input_;
  bool pending_ = true;
};

}  // namespace korven::ui
