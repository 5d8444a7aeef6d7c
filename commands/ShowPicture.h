// The title picture in 16 greys on the 640 x 480 graphics screen, until a
// key or a click; then the text screen with the book's font and colours.
#pragma once

#include "book/Book.h"
#include "ui/Input.h"
#include "ui/platform/Platform.h"

namespace korven::commands {

// Does nothing when the book has no picture. Both text pages are lost.
// False when the program ended while the picture was shown.
[[nodiscard]] bool showPicture(platform::Platform& platform, ui::Input& input, book::Book& book);

}  // namespace korven::commands
