/*
 * Builds the text copy of the screen: the rows in order, then the first selected run that is not
 * all blanks, both using the one character table chosen for the video state.
 */
#include "hosts/web/WebMirror.h"

#include "common/Utf8.h"
#include "hosts/ScreenCharacters.h"
#include "hosts/ScreenText.h"

namespace korven::hosts {
namespace {

bool selected(ScreenCell cell) { return cellAttribute(cell) == ATTR_SELECTED; }

// Menus and boxes show their choice as one bar on one row.
std::string firstSelectedRun(const machine::VideoState& video, const CodeCharacters& characters) {
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    int column = 0;
    while (column < SCREEN_COLUMNS && !selected(cellOnView(video, row, column))) ++column;
    if (column == SCREEN_COLUMNS) continue;
    std::u32string run;
    for (; column < SCREEN_COLUMNS; ++column) {
      const ScreenCell cell = cellOnView(video, row, column);
      if (!selected(cell)) break;
      run += shownCharacter(cell, characters);
    }
    const auto first = run.find_first_not_of(U' ');
    // An all-blank run names nothing, so the search goes on with the next row; a second run on
    // this row is not tried.
    if (first == std::u32string::npos) continue;
    std::string text;
    // The length counts from the first non-blank to the last: at positions 2 and 5 it is 5 - 2 + 1
    // = 4.
    for (const char32_t character : run.substr(first, run.find_last_not_of(U' ') - first + 1))
      appendUtf8(text, character);
    return text;
  }
  return {};
}

}  // namespace

MirrorText mirrorTextOf(const machine::VideoState& video) {
  // Any other mode, or a screen switched off, gives an empty mirror without even the line feeds.
  if (video.mode != machine::MODE_TEXT || !video.screenOn) return {};
  const CodeCharacters& characters = charactersFor(video);
  MirrorText mirror;
  for (int row = 0; row < SCREEN_ROWS; ++row) mirror.rows.append(rowText(video, row, characters)).push_back('\n');
  mirror.selected = firstSelectedRun(video, characters);
  return mirror;
}

}  // namespace korven::hosts
