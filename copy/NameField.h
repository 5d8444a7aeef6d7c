// The file name field of the copy boxes: a base field of 18 positions and an
// extension of 3 around a fixed dot, edited in place (typing overwrites),
// with blanks only ever as fill after a field's text.
#pragma once

#include "common/Types.h"
#include "copy/CopyState.h"
#include "ui/TextPage.h"
#include "ui/platform/Platform.h"

namespace korven::copy {

// Scan lines 11 to 13 of the 16-line cell: the field's cursor.
constexpr std::uint8_t CURSOR_UNDERLINE_START = 11;
constexpr std::uint8_t CURSOR_UNDERLINE_END = 13;

// Applies one key to the name and the cursor; false when the key means
// nothing to the field (the caller beeps).
bool editFileName(CopyFileName& name, int& nameCursor, Key key);

// The 22 cells of the name from (row, column) in one attribute.
void showFileName(const ui::TextPage& page, int row, int column, const CopyFileName& name, std::uint8_t attribute);
// The underline cursor at the field's position `nameCursor`, or no cursor;
// while it shows, the keys typed go into the name (the host is told).
void showNameCursor(platform::Platform& platform, int page, int row, int column, int nameCursor);
void hideNameCursor(platform::Platform& platform);

}  // namespace korven::copy
