/*
 * Saves the rectangle on construction; `pending_` lets either `restore` or the destructor put it
 * back, but not both, so a repeated call does nothing.
 */
#include "ui/SavedScreen.h"

namespace korven::ui {

SavedScreen::SavedScreen(DialogState& dialog, const TextPage& page, const Input& input, ScreenRect rect)
    : dialog_(dialog), page_(page), input_(input) {
  saveScreenRect(dialog_, page_, rect.row, rect.column, rect.width, rect.height);
}

SavedScreen::~SavedScreen() {
  if (!input_.programEnded()) restore();
}

void SavedScreen::restore() {
  if (!pending_) return;
  restoreScreenRect(dialog_, page_);
  pending_ = false;
}

}  // namespace korven::ui
