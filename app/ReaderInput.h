// The key reads, waits and the beep as the reader's commands and dialogs use
// them, bound to the reader's input records.
#pragma once

#include <cstdint>

#include "common/Types.h"

namespace korven::app {

struct Reader;

// The plain keyboard read of menus and panels: the mouse does nothing here.
Key readMenuKey(Reader& reader);
// The mouse-aware read: a left click comes as SPACE, right clicks with
// scan code 0.
Key waitReaderInput(Reader& reader);
void beep(Reader& reader);
void delayTicks(Reader& reader, std::uint32_t ticks);
bool keyAvailable(Reader& reader);
void flushKeys(Reader& reader);

}  // namespace korven::app
