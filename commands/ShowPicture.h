// The title picture in 16 greys on the 640 x 480 graphics screen, until a
// key or a click; then the text screen with the book's font and colours.
#pragma once

namespace korven::app {
struct Reader;
}

namespace korven::commands {

// Does nothing when the book has no picture. Both text pages are lost.
void showPicture(app::Reader& reader);

}  // namespace korven::commands
