// The title screen, shown while the book is read in and the help page is
// laid out behind it.
#pragma once

#include "book/BookFixedData.h"
#include "ui/platform/Platform.h"

namespace korven::app {

// Blanks pages 0 to 6 and draws the book's title, author and year on page
// 0, ending with the line that asks the reader to wait.
void drawTitleScreen(platform::Platform& platform, const book::BookFixedData& fixedData);
// Replaces the waiting line by the two closing lines once the book is in.
void showClosingLines(platform::Platform& platform);

}  // namespace korven::app
