/*
 * Lets the user change the two margins in a small box and returns the new pair only when accepted.
 * editMargins saves the page, draws the box and runs a VerticalChoice over the two fields; other
 * keys go to MarginFields, which changes its own copy and redraws it. The caller's margins are
 * passed by value and so stay as they were.
 */
#include "settings/MarginsBox.h"

#include <array>

#include "common/KeyCodes.h"
#include "format/FormatterState.h"
#include "ui/SavedScreen.h"
#include "ui/VerticalChoice.h"

namespace korven::settings {
namespace {

constexpr int BOX_ROW = 1;
constexpr int BOX_COLUMN = 1;
constexpr int BOX_WIDTH = 29;
// The frame's top and bottom and the two field rows.
constexpr int BOX_HEIGHT = 4;
constexpr int VALUE_COLUMN = 26;
constexpr int FIRST_FIELD_ROW = BOX_ROW + 1;
constexpr int FIELD_COUNT = 2;

// The two values; the selected one in the selected colour, and LEFT,
// RIGHT, HOME and END change it.
class MarginFields : public ui::ChoiceMarks {
 public:
  MarginFields(const ui::TextPage& page, Margins current) : page_(page), values_{current.left, current.right} {}

  void markItem(int field, bool selected) override { showValue(field, selected ? ATTR_SELECTED : ATTR_VALUE); }

  // True means the key was handled, even when the value is already at its limit; false leaves the
  // key to the caller.
  bool changeValue(int field, std::uint8_t scanCode) {
    std::uint8_t& value = values_[static_cast<std::size_t>(field)];
    const std::uint8_t before = value;
    switch (scanCode) {
      case SCAN_LEFT:
        // The value is unsigned: one step below 0 would give 255.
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
      default:
        return false;
    }
    // The field passed in is the selected one, hence the colour.
    if (value != before) showValue(field, ATTR_SELECTED);
    return true;
  }

  Margins margins() const { return Margins{values_[0], values_[1]}; }

 private:
  void showValue(int field, std::uint8_t attribute) {
    ui::putTwoDigits(page_, values_[static_cast<std::size_t>(field)], FIRST_FIELD_ROW + field, VALUE_COLUMN, attribute);
  }

  ui::TextPage page_;
  std::array<std::uint8_t, FIELD_COUNT> values_;
};

}  // namespace

std::optional<Margins> editMargins(ui::DialogState& dialog, const ui::TextPage& page, ui::Input& input,
                                   Margins current) {
  const ui::SavedScreen saved(dialog, page, input, ui::ScreenRect{BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_HEIGHT});
  ui::Box box = ui::drawBoxTop(dialog.line, page, BOX_WIDTH, ui::BoxPlace::topLeft);
  ui::drawBoxRow(box, "Width of left margin :", BOX_WIDTH);
  ui::drawBoxRow(box, "Width of right margin:");
  ui::drawBoxBottom(box);
  MarginFields fields(page, current);
  // The choice starts on field 0, so the right margin gets its first, unselected drawing here.
  fields.markItem(1, false);
  ui::VerticalChoice choice(fields, FIELD_COUNT, 0);
  choice.show();
  const std::optional<ui::ChoiceEnd> end = ui::runChoice(input, ui::KeyRead::plain, choice, [&](Key key) {
    return ui::takenIf(fields.changeValue(choice.selected(), key.scanCode));
  });
  // An empty `end`, when the program is ending, also differs from accepted and returns nothing.
  if (end != ui::ChoiceEnd::accepted) return std::nullopt;
  return fields.margins();
}

}  // namespace korven::settings
