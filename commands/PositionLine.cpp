/*
 * Shows on the bottom row which chapter the page lies in and how far into it the page starts, then
 * waits for a key. The distance comes from the start positions of this chapter and the next. The
 * text is built up in the dialogs' shared line record and put on the screen in one go.
 */
#include <string_view>

#include "commands/CommandTable.h"
#include "commands/Commands.h"
#include "common/KeyCodes.h"
#include "ui/Dialog.h"
#include "ui/SavedScreen.h"

namespace korven::commands {
namespace {

constexpr std::string_view PER_CENT_TEXT = "per cent";
constexpr std::string_view UNTITLED_TEXT = "Chapter";
constexpr int LINE_ROW = 24;
constexpr int LINE_COLUMN = 2;
constexpr int LINE_WIDTH = 78;
constexpr int LINE_CELLS = 64;
// Sixty-four bits wide, so that the product with a 32-bit distance cannot overflow before the
// division.
constexpr std::uint64_t HUNDRED = 100;

}  // namespace

// "Title; 25 per cent" centred on the bottom row until the next key; any key
// but ESCAPE or W is then run as a command.
HandlerResult showPositionLine(const ui::DialogContext& dialogs, const format::Formatter& formatter,
                               const book::Book& book) {
  ui::DialogState& dialog = dialogs.dialog;
  const ui::TextPage& page = dialogs.page;
  const ui::SavedScreen saved(dialog, page, dialogs.input, ui::ScreenRect{LINE_ROW, LINE_COLUMN, LINE_WIDTH, 1});

  const book::ChapterTable& chapters = book.fixedData.chapters;
  const int chapter = chapterOfPage(formatter, book);
  const auto& starts = book.sections.sectionStart;
  const std::uint32_t first = starts[static_cast<std::size_t>(chapters.firstCheckpointOf(chapter))];
  // The chapter ends where the next one begins, so the last chapter too needs a start after it in
  // the table.
  const std::uint32_t next = starts[static_cast<std::size_t>(chapters.firstCheckpointOf(chapter + 1))];
  const std::uint32_t position = formatter.state().lineStarts[0].position;
  // Unsigned 32-bit arithmetic as the chapter's own numbers give it, kept
  // within 0 to 100 for a page outside its chapter's range.
  const std::uint32_t span = next - first;
  const std::uint32_t into = position - first;
  // A chapter from 1000 to 5000 and a page at 2000 give 100 * 1000 / 4000 = 25. A page at 900
  // wraps round to a huge distance, larger than the span, and gives 0.
  const int percent = span == 0 || into > span ? 0 : static_cast<int>(HUNDRED * into / span);

  for (int i = 0; i < LINE_CELLS; ++i)
    dialog.line.cells[static_cast<std::size_t>(i)] = makeCell(ui::BLANK, ATTR_SELECTED);
  // Counts the cells used so far, blanks included, and so ends as the width to centre: 18 for
  // "Title; 25 per cent".
  int cell = 0;
  const std::string_view title = chapters.titleOf(chapter);
  if (!title.empty()) {
    cell = ui::putLineText(dialog.line, title, cell);
  } else {
    cell = ui::putLineText(dialog.line, UNTITLED_TEXT, cell) + 1;
    cell = ui::putSmallNumber(dialog.line, chapters.untitledNumberOf(chapter), cell);
  }
  cell = ui::putLineText(dialog.line, ";", cell) + 1;
  cell = ui::putSmallNumber(dialog.line, percent, cell) + 1;
  cell = ui::putLineText(dialog.line, PER_CENT_TEXT, cell);
  ui::showDialogLine(dialog.line, page, LINE_ROW, (SCREEN_COLUMNS - cell) / 2, cell);

  const std::optional<Key> key = dialogs.input.waitInput();
  if (!key) return HandlerResult::runEnded();
  if (key->scanCode == SCAN_ESCAPE || key->scanCode == SCAN_W) return HandlerResult::stay();
  return HandlerResult::handBack(*key);
}

}  // namespace korven::commands
