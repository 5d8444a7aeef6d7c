/*
 * Lets the user edit five reading colours while the screen shows each change at once. editColours
 * reads the DAC into settingsColours, saves the page, draws a ColoursPanel and passes keys to it
 * through runChoice. The panel edits its own copy, working_, and writes each change to the DAC as
 * well, so the two must stay equal. On acceptance the DAC is read back into settingsColours; on
 * cancelling, settingsColours still holds the opening colours and is written to the DAC.
 */
#include "settings/ColoursPanel.h"

#include <array>
#include <string_view>

#include "common/KeyCodes.h"
#include "settings/ColourSchemes.h"
#include "ui/SavedScreen.h"
#include "ui/VerticalChoice.h"

namespace korven::settings {
namespace {

constexpr int PANEL_ROW = 13;
constexpr int PANEL_COLUMN = 1;
constexpr int PANEL_WIDTH = 25;
constexpr int SAVED_HEIGHT = 11;
constexpr int DIVIDER_COLUMN = 14;
constexpr int LABEL_COLUMN = 16;
constexpr int VALUE_COLUMN = 22;
constexpr int NUMBER_COLUMN = 18;
// Six digits are enough: the greatest number is 63 x 4096 + 63 x 64 + 63 = 262143.
constexpr int NUMBER_DIGITS = 6;
constexpr int FIRST_ITEM_ROW = PANEL_ROW + 1;
constexpr int BOTTOM_ROW = PANEL_ROW + 7;
constexpr int NUMBER_ROW = BOTTOM_ROW - 1;  // the Defaults row
constexpr int BAR_CELLS = 9;
constexpr std::uint8_t MAX_INTENSITY = 63;
constexpr int RED_WEIGHT = 4096;
constexpr int GREEN_WEIGHT = 64;
constexpr int COMPONENT_COUNT = 3;
constexpr int DECIMAL = 10;

struct ColourItem {
  std::string_view name;
  std::uint8_t scanCode;
  int dacRegister;
};
// Registers 11, 13 and 14 have no item here, so in this panel only a scheme loaded with D can
// change them.
constexpr std::array<ColourItem, 5> COLOUR_ITEMS = {{
    {"Text", SCAN_T, 9},
    {"Italics", SCAN_I, 8},
    {"Poetry", SCAN_P, 10},
    {"Notes", SCAN_N, 12},
    {"Background", SCAN_B, 7},
}};
constexpr int TEXT_ITEM = 0;

struct ComponentLabel {
  std::string_view text;
  std::uint8_t attribute;  // drawn in the colour it names
};
constexpr std::array<ComponentLabel, COMPONENT_COUNT> COMPONENT_LABELS = {{
    {"Red", 0x04},
    {"Green", 0x03},
    {"Blue", 0x01},
}};
constexpr std::uint8_t GREEN_LABEL_MONOCHROME = 0x06;
constexpr int GREEN = 1;

// The panel's items are chosen by their letters; UP and DOWN choose among
// the red, green and blue of the item, the shared choice of three.
class ColoursPanel : public ui::ChoiceMarks {
 public:
  ColoursPanel(platform::Platform& platform, ui::DialogLine& line, const ui::TextPage& page,
               const SettingsColours& opening)
      : platform_(platform), line_(line), page_(page), working_(opening), components_(*this, COMPONENT_COUNT, 0) {}

  void draw(bool monochromeFlag) {
    // The box is drawn whole first, because the divider then overwrites cells of its top and
    // bottom frame.
    ui::Box box = ui::drawBoxTop(line_, page_, PANEL_WIDTH, PANEL_ROW, PANEL_COLUMN);
    ui::useHotLetters(line_);
    ui::drawBoxRow(box, COLOUR_ITEMS[0].name, PANEL_WIDTH);
    for (std::size_t i = 1; i < COLOUR_ITEMS.size(); ++i) ui::drawBoxRow(box, COLOUR_ITEMS[i].name);
    ui::drawBoxRow(box, "Defaults");
    ui::drawBoxBottom(box);
    page_.at(PANEL_ROW, DIVIDER_COLUMN) = makeCell(ui::FRAME_TOP_DIVIDER, ATTR_DIALOG);
    for (int row = FIRST_ITEM_ROW; row < BOTTOM_ROW; ++row)
      page_.at(row, DIVIDER_COLUMN) = makeCell(ui::FRAME_DIVIDER, ATTR_DIALOG);
    page_.at(BOTTOM_ROW, DIVIDER_COLUMN) = makeCell(ui::FRAME_BOTTOM_DIVIDER, ATTR_DIALOG);
    for (int c = 0; c < COMPONENT_COUNT; ++c) {
      const ComponentLabel& label = COMPONENT_LABELS[static_cast<std::size_t>(c)];
      const std::uint8_t attribute = c == GREEN && monochromeFlag ? GREEN_LABEL_MONOCHROME : label.attribute;
      ui::putText(page_, FIRST_ITEM_ROW + c, LABEL_COLUMN, label.text, attribute);
    }
    ui::markHotItem(page_, PANEL_ROW, item_, BAR_CELLS, true);
    showItem();
  }

  // Reads the value from working_ through item_, so both must be up to date before a redraw.
  void markItem(int component, bool selected) override {
    ui::putTwoDigits(page_, componentOf(itemColour(), component), FIRST_ITEM_ROW + component, VALUE_COLUMN,
                     selected ? ATTR_SELECTED : ATTR_VALUE);
  }

  ui::VerticalChoice& components() { return components_; }

  // The item letters, the value keys and D; false for any other key.
  bool handleKey(std::uint8_t scanCode, bool monochromeFlag) {
    // Item letters are tried first; D is not one of them and so reaches the switch.
    if (selectItemOf(scanCode)) return true;
    switch (scanCode) {
      case SCAN_RIGHT:
        // At 63 this asks for 64, which setComponent ignores. The key still counts as handled.
        setComponent(componentValue() + 1);
        return true;
      case SCAN_LEFT:
        setComponent(componentValue() - 1);
        return true;
      case SCAN_HOME:
        setComponent(0);
        return true;
      case SCAN_END:
        setComponent(MAX_INTENSITY);
        return true;
      case SCAN_D:
        loadNextScheme(monochromeFlag);
        return true;
      default:
        return false;
    }
  }

 private:
  // Selects the item of a letter, or nothing for a key that is none.
  bool selectItemOf(std::uint8_t scanCode) {
    for (int i = 0; i < static_cast<int>(COLOUR_ITEMS.size()); ++i) {
      if (COLOUR_ITEMS[static_cast<std::size_t>(i)].scanCode != scanCode) continue;
      selectItem(i);
      return true;
    }
    return false;
  }

  // Sets the selected component (kept within 0 to 63) and the DAC register.
  void setComponent(int value) {
    // A value out of range is dropped, not clamped. It is tested as an int, since -1 narrowed to a
    // byte would become 255.
    if (value < 0 || value > MAX_INTENSITY || value == componentValue()) return;
    platform::Rgb6& colour = itemColour();
    const auto intensity = static_cast<std::uint8_t>(value);
    const int component = components_.selected();
    if (component == 0) colour.red = intensity;
    if (component == 1) colour.green = intensity;
    if (component == 2) colour.blue = intensity;
    // The whole colour is written to its register at once. Without this the screen would not
    // follow the edit, and ENTER, which reads the DAC, would lose it.
    platform_.setDacRegister(COLOUR_ITEMS[static_cast<std::size_t>(item_)].dacRegister, colour);
    showItem();
  }
  int componentValue() { return componentOf(itemColour(), components_.selected()); }

  void loadNextScheme(bool monochromeFlag) {
    const int count = monochromeFlag ? MONOCHROME_SCHEME_COUNT : COLOUR_SCHEME_COUNT;
    // Steps round the schemes offered: with ten, 9 is followed by 0; on a monochrome display 0 and
    // 1 alternate.
    schemeIndex_ = (schemeIndex_ + 1) % count;
    // Replaces all eight colours, so edits made since the opening or the last scheme are gone.
    // selectItem comes last because it draws from working_.
    working_ = colourScheme(schemeIndex_, monochromeFlag);
    platform_.setDacBlock(FIRST_SETTINGS_COLOUR, working_);
    selectItem(TEXT_ITEM);
  }

  // The order red, green, blue must match COMPONENT_LABELS and the component tests in
  // setComponent.
  static int componentOf(const platform::Rgb6& colour, int component) {
    const std::array<int, COMPONENT_COUNT> values = {colour.red, colour.green, colour.blue};
    return values[static_cast<std::size_t>(component)];
  }

  platform::Rgb6& itemColour() {
    const int dacRegister = COLOUR_ITEMS[static_cast<std::size_t>(item_)].dacRegister;
    // Register 9 (Text) is element 9 - 7 = 2. The registers in COLOUR_ITEMS must lie in 7 to 14
    // for this index to be valid.
    return working_[static_cast<std::size_t>(dacRegister - FIRST_SETTINGS_COLOUR)];
  }

  void selectItem(int item) {
    // The old item's bar has to be cleared while item_ still names it.
    ui::markHotItem(page_, PANEL_ROW, item_, BAR_CELLS, false);
    item_ = item;
    ui::markHotItem(page_, PANEL_ROW, item_, BAR_CELLS, true);
    // A newly chosen item starts at red. showItem follows because all three values and the number
    // now belong to another colour.
    components_.select(0);
    showItem();
  }

  // The values and the colourNumber: red x 4096 + green x 64 + blue, six
  // decimal digits.
  void showItem() {
    for (int c = 0; c < COMPONENT_COUNT; ++c) markItem(c, c == components_.selected());
    const platform::Rgb6& colour = itemColour();
    // The default Italics colour 48, 39, 26 gives 196608 + 2496 + 26 = 199130.
    int colourNumber = colour.red * RED_WEIGHT + colour.green * GREEN_WEIGHT + colour.blue;
    std::array<char, NUMBER_DIGITS> digits{};
    // Digits are taken from the right, so a small number gets leading zeros: 26 is shown as
    // 000026.
    for (int i = NUMBER_DIGITS - 1; i >= 0; --i, colourNumber /= DECIMAL)
      digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + colourNumber % DECIMAL);
    ui::putCharacters(page_, NUMBER_ROW, NUMBER_COLUMN, std::string_view(digits.data(), digits.size()));
  }

  platform::Platform& platform_;
  ui::DialogLine& line_;
  ui::TextPage page_;
  // The colours being edited, element i standing for DAC register 7 + i.
  SettingsColours working_;
  ui::VerticalChoice components_;
  int item_ = TEXT_ITEM;
  // Starts at 0 whatever colours the panel opens with, so the first D loads scheme 1.
  int schemeIndex_ = 0;
};

}  // namespace

bool editColours(platform::Platform& platform, ui::DialogState& dialog, const ui::TextPage& page, ui::Input& input,
                 SettingsColours& settingsColours, bool monochromeFlag) {
  // Takes the colours actually showing, replacing what the caller passed in, even if the panel is
  // then cancelled. They serve both as the panel's start and as the copy to restore.
  platform.readDacBlock(FIRST_SETTINGS_COLOUR, settingsColours);
  // Must come before the drawing, while the page is still uncovered.
  const ui::SavedScreen saved(dialog, page, input, ui::ScreenRect{PANEL_ROW, PANEL_COLUMN, PANEL_WIDTH, SAVED_HEIGHT});
  ColoursPanel panel(platform, dialog.line, page, settingsColours);
  panel.draw(monochromeFlag);
  const std::optional<ui::ChoiceEnd> end = ui::runChoice(input, ui::KeyRead::plain, panel.components(), [&](Key key) {
    return ui::takenIf(panel.handleKey(key.scanCode, monochromeFlag));
  });
  // The program is ending: the DAC keeps the edited colours, while settingsColours keeps those of
  // the opening.
  if (!end) return false;
  if (end == ui::ChoiceEnd::accepted) {
    platform.readDacBlock(FIRST_SETTINGS_COLOUR, settingsColours);
    return true;
  }
  platform.setDacBlock(FIRST_SETTINGS_COLOUR, settingsColours);
  return false;
}

}  // namespace korven::settings
