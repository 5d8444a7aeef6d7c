// The help page: the first section of the text, laid out into the hidden
// display page 7 at margins 0 while the title screen (or, after the picture,
// nothing) is on view, and shown by the help key.
#pragma once

#include "common/Types.h"

namespace korven::commands {

struct Reader;

// Exchanges the drawing page and the help page; the visible page stays.
void swapDrawingPage(Reader& reader);
// Sets the margins aside, lays out at margins 0 and draws into the help page.
void beginHelpLayout(Reader& reader);
// Signs the finished help page with the version and draws into page 0 again
// with the margins that were set aside.
void endHelpLayout(Reader& reader);
// The two halves of endHelpLayout, for the title screen, which must stay on
// view until its key comes although output goes to page 0 again.
void finishHelpPage(Reader& reader);
void restoreReadingMargins(Reader& reader);

// Shows the help page until a key comes (mouse-aware) and returns the key.
Key showHelpPage(Reader& reader);

}  // namespace korven::commands
