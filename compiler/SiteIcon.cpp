/*
 * Makes a square icon for a book. The title picture is used when the book has one that decodes;
 * otherwise the title is drawn in the book's own screen font on a framed panel. Either image is
 * built at one dot per pixel and then enlarged by a whole factor if it is too small. The drawing
 * helpers write straight into the frame's pixels without clipping, so the callers work out sizes
 * and positions that fit beforehand.
 */
#include "compiler/SiteIcon.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "book/LittleEndian.h"
#include "book/PictureDecoder.h"
#include "book/ScreenFont.h"
#include "compiler/BookFileLimits.h"
#include "machine/RomFont.h"

namespace korven::compiler {
namespace {

using machine::Frame;

constexpr int BITS_PER_BYTE = 8;
// A glyph row is one byte whose highest bit is the leftmost dot.
constexpr std::uint8_t LEFTMOST_BIT = 7;
constexpr std::uint32_t BLACK = 0x000000;

// The title screen's frame, panel and title colours as its start-up palette
// shows them (the title screen's frame and panel attributes 50h and 26h).
constexpr std::uint32_t FRAME_COLOUR = 0xE3BA92;
constexpr std::uint32_t PANEL_COLOUR = 0x929E61;
constexpr std::uint32_t TITLE_COLOUR = 0xEBE700;
constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = static_cast<int>(book::GLYPH_BYTES);
// Short lines keep the letters large enough to read at an icon's size.
constexpr std::size_t TITLE_ICON_COLUMNS = 10;
constexpr int FRAME_DOTS = 4;
constexpr int PANEL_PADDING_DOTS = 6;
// Browsers offer to install an app whose icon is at least this large.
constexpr int SMALLEST_ICON_SIDE = 192;

// The same 8-bit level goes into red, green and blue, so 0xAA becomes 0xAAAAAA.
std::uint32_t grey(std::uint8_t colourIndex) {
  const std::uint32_t level = machine::dacTo8Bit(book::pictureGreyLevel(colourIndex));
  return level << 16 | level << 8 | level;
}

Frame blankSquare(int side, std::uint32_t colour) {
  return Frame{side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side) * side, colour)};
}

void fill(Frame& frame, int left, int top, int width, int height, std::uint32_t colour) {
  for (int y = top; y < top + height; ++y) {
    std::fill_n(frame.pixels.begin() + y * frame.width + left, width, colour);
  }
}

// Gives nothing both for a book without a picture and for a picture that does not decode, so that
// siteIcon turns to the title in either case.
std::optional<Frame> pictureIcon(const book::Book& book) {
  if (!book.hasPicture) return std::nullopt;
  const auto store = std::make_unique<std::array<std::uint8_t, book::PICTURE_STORE_CAPACITY>>();
  if (!book::decodePicture(book.picture, book.picturePacked, *store)) return std::nullopt;
  const std::uint32_t bytesPerRow = book::pictureBytesPerRow(book.picture);
  // The width comes from whole bytes: a row of 13 bytes gives 104 dots, even if the picture's own
  // width is 100.
  const int width = static_cast<int>(bytesPerRow) * BITS_PER_BYTE;
  const int height = book.picture.rowField;
  // The longer side sets the square and the other is centred between black bars: 320 x 200 gives a
  // side of 320 with the picture starting at row 60.
  Frame icon = blankSquare(std::max(width, height), BLACK);
  const int left = (icon.width - width) / 2;
  const int top = (icon.height - height) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      icon.pixels[static_cast<std::size_t>(top + y) * icon.width + left + x] =
          grey(book::pictureColourAt(*store, bytesPerRow, x, y));
    }
  }
  return icon;
}

// The title's words in lines of at most TITLE_ICON_COLUMNS codes; a longer
// word is broken where a line ends.
std::vector<std::string> titleLines(std::string_view title) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < title.size()) {
    while (at < title.size() && title[at] == ' ') ++at;
    // Spaces at the end of the title would otherwise add an empty line.
    if (at == title.size()) break;
    std::size_t end = std::min(title.size(), at + TITLE_ICON_COLUMNS);
    const std::size_t space = title.rfind(' ', end);
    // A line that would end inside a word goes back to the last space after its start. "THE BLACK
    // CASTLE" is cut at 10, inside the last word, and goes back to 9, giving "THE BLACK" and
    // "CASTLE". "CONSTANTINOPLE" has no space to go back to and becomes "CONSTANTIN" and "OPLE".
    if (end < title.size() && title[end] != ' ' && space != std::string_view::npos && space > at) end = space;
    lines.emplace_back(title.substr(at, end - at));
    at = end;
  }
  return lines;
}

void drawText(Frame& frame, const book::FontBuffer& font, std::string_view codes, int left, int top) {
  for (std::size_t cell = 0; cell < codes.size(); ++cell) {
    // The cast keeps codes above 127 from becoming negative offsets where char is signed.
    const std::size_t glyph = static_cast<std::uint8_t>(codes[cell]) * book::GLYPH_BYTES;
    for (int y = 0; y < GLYPH_HEIGHT; ++y) {
      for (int x = 0; x < GLYPH_WIDTH; ++x) {
        if (((font[glyph + y] >> (LEFTMOST_BIT - x)) & 1) == 0) continue;
        frame.pixels[static_cast<std::size_t>(top + y) * frame.width + left + cell * GLYPH_WIDTH + x] = TITLE_COLOUR;
      }
    }
  }
}

Frame titleIcon(const book::Book& book, std::span<const std::uint8_t> bookFile) {
  book::FontBuffer font{};
  // The book file begins with the size of the font patch, and the patch follows it; bookFile has
  // to hold both in full.
  const std::size_t patchSize = book::readLittle16(bookFile, 0);
  book::composeScreenFont(machine::ROM_FONT_8X16, machine::ROM_FONT_ALTERNATES_9X16,
                          bookFile.subspan(FONT_PATCH_SIZE_BYTES, patchSize), font);
  const std::vector<std::string> lines = titleLines(book.fixedData.title.text());
  std::size_t columns = 0;
  for (const std::string& line : lines) columns = std::max(columns, line.size());
  const int textWidth = static_cast<int>(columns) * GLYPH_WIDTH;
  const int textHeight = static_cast<int>(lines.size()) * GLYPH_HEIGHT;
  // The longer side of the text block sets the square. Nine columns on two lines are 72 dots wide,
  // so the side is 72 + 2 * (4 + 6) = 92.
  const int side = std::max(textWidth, textHeight) + 2 * (FRAME_DOTS + PANEL_PADDING_DOTS);
  Frame icon = blankSquare(side, FRAME_COLOUR);
  fill(icon, FRAME_DOTS, FRAME_DOTS, side - 2 * FRAME_DOTS, side - 2 * FRAME_DOTS, PANEL_COLOUR);
  const int top = (side - textHeight) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int left = (side - static_cast<int>(lines[i].size()) * GLYPH_WIDTH) / 2;
    drawText(icon, font, lines[i], left, top + static_cast<int>(i) * GLYPH_HEIGHT);
  }
  return icon;
}

// Each dot as a square of dots, so the icon is at least SMALLEST_ICON_SIDE.
Frame enlarged(const Frame& frame) {
  // Rounded up, so the result does not fall short: a side of 92 gives 3 and an icon of 276, where
  // 2 would give 184. The frame must be square and at least one dot wide.
  const int scale = (SMALLEST_ICON_SIDE + frame.width - 1) / frame.width;
  if (scale <= 1) return frame;
  Frame large = blankSquare(frame.width * scale, BLACK);
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) {
      large.pixels[static_cast<std::size_t>(y) * large.width + x] =
          frame.pixels[static_cast<std::size_t>(y / scale) * frame.width + x / scale];
    }
  }
  return large;
}

}  // namespace

Frame siteIcon(const book::Book& book, std::span<const std::uint8_t> bookFile) {
  if (std::optional<Frame> picture = pictureIcon(book)) return enlarged(*picture);
  return enlarged(titleIcon(book, bookFile));
}

}  // namespace korven::compiler
