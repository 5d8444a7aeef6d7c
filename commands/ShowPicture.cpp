/*
 * Shows a book's picture on the graphics screen until there is input, then puts the text screen
 * back. showPicture decodes the picture and copyPlanes moves it from pictureStore to the screen
 * plane by plane. The order matters: the 16 colours are read before the mode changes and the grey
 * ramp overwrites them, and they are written back once text mode is set.
 */
#include "commands/ShowPicture.h"

#include <array>

#include "book/PictureDecoder.h"
#include "book/ScreenFont.h"
#include "settings/StartUpColours.h"

namespace korven::commands {
namespace {

constexpr int PICTURE_COLOURS = 16;
constexpr int PLANE_ROW_BYTES = platform::GRAPHICS_WIDTH / 8;

void setGreyRamp(platform::Platform& platform) {
  std::array<platform::Rgb6, PICTURE_COLOURS> ramp{};
  for (int i = 0; i < PICTURE_COLOURS; ++i) {
    const auto level = book::pictureGreyLevel(i);
    ramp[static_cast<std::size_t>(i)] = platform::Rgb6{level, level, level};
  }
  platform.setDacBlock(0, ramp);
}

// The screen is off while the four planes are written, so the picture
// appears at once rather than plane by plane.
void copyPlanes(platform::Platform& platform, const book::Book& book) {
  const std::uint32_t bytesPerRow = book::pictureBytesPerRow(book.picture);
  // The store keeps the planes of a row side by side: with 40 bytes per plane row, storeRow is 160
  // and plane 2 of row 3 starts at 3 * 160 + 2 * 40 = 560.
  const std::size_t storeRow = platform::PLANE_COUNT * static_cast<std::size_t>(bytesPerRow);
  // Counted in whole bytes, so the centring moves in steps of 8 pixels: 40 bytes in a row of 80
  // leave 20 on the left.
  const std::size_t left = (PLANE_ROW_BYTES - bytesPerRow) / 2;
  platform.setScreenRefresh(false);
  for (int plane = 0; plane < platform::PLANE_COUNT; ++plane) {
    platform.setMapMask(static_cast<std::uint8_t>(1 << plane));
    for (std::size_t row = 0; row < book.picture.rowField; ++row) {
      const auto bytes = std::span(book.pictureStore).subspan(row * storeRow + plane * bytesPerRow, bytesPerRow);
      platform.writeGraphics(book.pictureTop + left + PLANE_ROW_BYTES * row, bytes);
    }
  }
  platform.setScreenRefresh(true);
}

}  // namespace

bool showPicture(platform::Platform& platform, ui::Input& input, book::Book& book) {
  if (!book.hasPicture) return true;
  platform.setDefaultPaletteLoading(true);
  platform.setVideoAddressing(true);
  std::array<platform::Rgb6, PICTURE_COLOURS> savedColours{};
  platform.readDacBlock(0, savedColours);
  platform.setVideoMode(platform::MODE_GRAPHICS);
  setGreyRamp(platform);
  settings::setIdentityPalette(platform);
  book::decodeBookPicture(book);
  copyPlanes(platform, book);
  // On false the graphics mode and the grey ramp stay, as the program has ended.
  if (!input.waitInput()) return false;
  platform.setVideoMode(platform::MODE_TEXT);
  book::loadScreenFont(platform, book.font, book.fixedData.characters);
  settings::setIdentityPalette(platform);
  platform.setDacBlock(0, savedColours);
  return true;
}

}  // namespace korven::commands
