/*
 * Edits a pair of margins in a modal box, working on a local copy so that the caller learns of a
 * change only through the returned pair. The page under the box is saved before the first drawing
 * and restored on ENTER and ESCAPE. One key is handled per turn of the loop, and the selected
 * field is marked by the attribute its number is drawn in.
 */
#include "settings/MarginsBox.h"

#include <array>

#include "common/KeyCodes.h"
#include "format/FormatterState.h"

namespace korven::settings {
namespace {

constexpr int BOX_ROW = 1;
constexpr int BOX_COLUMN = 1;
constexpr int BOX_WIDTH = 29;
constexpr int BOX_HEIGHT = 4;
// The two digits take columns 26 and 27, inside a box that spans columns 1 to 29.
constexpr int VALUE_COLUMN = 26;
constexpr int FIRST_FIELD_ROW = BOX_ROW + 1;
constexpr int FIELD_COUNT = 2;

void showValue(ui::DialogState& dialog, const ui::TextPage& page, const std::array<std::uint8_t, FIELD_COUNT>& values,
               int field, std::uint8_t attribute) {
  dialog.numberAttribute = attribute;
  ui::putTwoDigits(dialog, page, values[static_cast<std::size_t>(field)], FIRST_FIELD_ROW + field, VALUE_COLUMN);
}

}  // namespace

std::optional<Margins> editMargins(ui::DialogState& dialog, const ui::TextPage& page, ui::Input& input,
                                   Margins current) {
  std::array<std::uint8_t, FIELD_COUNT> values = {current.left, current.right};
  ui::saveScreenRect(dialog, page, BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_HEIGHT);
  ui::drawBoxTop(dialog, page, BOX_WIDTH, ui::BoxPlace::topLeft);
  ui::drawBoxRow(dialog, page, "Width of left margin :", BOX_WIDTH);
  ui::drawBoxRow(dialog, page, "Width of right margin:");
  ui::drawBoxBottom(dialog, page);
  int field = 0;
  showValue(dialog, page, values, 1, ATTR_VALUE);
  showValue(dialog, page, values, 0, ATTR_SELECTED);
  for (;;) {
    const std::optional<Key> read = input.readKey();
    if (!read) return std::nullopt;
    const Key key = *read;
    // Bound to the field selected when the key came. UP and DOWN switch fields without touching
    // this value, so the comparison after the switch draws nothing more for them.
    std::uint8_t& value = values[static_cast<std::size_t>(field)];
    const std::uint8_t before = value;
    switch (key.scanCode) {
      case SCAN_DOWN:
      case SCAN_UP:
        showValue(dialog, page, values, field, ATTR_VALUE);
        // With two fields both arrows make the same move: 0 becomes 1 and 1 becomes 0.
        field = 1 - field;
        showValue(dialog, page, values, field, ATTR_SELECTED);
        break;
      case SCAN_LEFT:
        if (value > 0) --value;
        break;
      case SCAN_RIGHT:
        if (value < format::MAX_MARGIN) ++value;
        break;
      case SCAN_HOME:
        value = 0;
        break;
      case SCAN_END:
        value = format::MAX_MARGIN;
        break;
      case SCAN_ENTER:
        ui::restoreScreenRect(dialog, page);
        return Margins{values[0], values[1]};
      case SCAN_ESCAPE:
        ui::restoreScreenRect(dialog, page);
        return std::nullopt;
      default:
        input.beep();
    }
    // LEFT at 0 or RIGHT at the maximum ends here with no redraw and no beep.
    if (value != before) showValue(dialog, page, values, field, ATTR_SELECTED);
  }
}

}  // namespace korven::settings
