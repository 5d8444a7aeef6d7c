#include "commands/HelpLayout.h"

#include "common/Version.h"
#include "ui/TextPage.h"

namespace korven::commands {
namespace {

constexpr int VERSION_ROW = 24;
constexpr int VERSION_COLUMN = 69;

}  // namespace

void HelpLayout::drawOnReadingPage() {
  formatter_.setDrawingPage(READING_PAGE);
  helpPage_ = HELP_PAGE;
}

void HelpLayout::swapDrawingPage() {
  const int drawn = formatter_.state().drawingPage;
  formatter_.setDrawingPage(helpPage_);
  helpPage_ = drawn;
}

void HelpLayout::begin(TitleState state) {
  titleState_ = state;
  const format::FormatterState& formatter = formatter_.state();
  savedLeftMargin_ = formatter.leftMargin;
  savedRightMargin_ = formatter.rightMargin;
  // The drawing page is swapped first so that the blanking of the new
  // margins falls on the help page, not on the screen in view.
  swapDrawingPage();
  formatter_.applyMargins(0, 0);
}

void HelpLayout::finishHelpPage() {
  ui::putCharacters(ui::textPage(platform_, formatter_.state().drawingPage), VERSION_ROW, VERSION_COLUMN, VERSION_TEXT);
  swapDrawingPage();
  titleState_ = TitleState::reading;
}

void HelpLayout::restoreReadingMargins() { formatter_.applyMargins(savedLeftMargin_, savedRightMargin_); }

void HelpLayout::end() {
  finishHelpPage();
  restoreReadingMargins();
}

std::optional<Key> HelpLayout::show() {
  platform_.selectDisplayPage(helpPage_);
  const std::optional<Key> key = input_.waitInput();
  if (!key) return std::nullopt;
  platform_.selectDisplayPage(READING_PAGE);
  return key;
}

}  // namespace korven::commands
