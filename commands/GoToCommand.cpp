#include <string_view>

#include "commands/Bookmarks.h"
#include "commands/Commands.h"
#include "commands/Reader.h"
#include "common/KeyCodes.h"
#include "ui/Dialog.h"

namespace korven::commands {
namespace {

constexpr std::string_view GO_TO_TEXT = "Go to Chapter ";
constexpr std::string_view BOOKMARK_TEXT = "a Bookmark";
constexpr std::string_view UNTITLED_TEXT = "Chapter ";
constexpr int BOX_ROW = 1;
constexpr int BOX_COLUMN = 1;
constexpr int BOX_WIDTH = 60;
constexpr int BOX_HEIGHT = 4;
constexpr int CHAPTER_ROW = 2;
constexpr int BOOKMARK_ROW = 3;
constexpr int NAME_COLUMN = 9;  // over the word "Chapter"
constexpr int BOOKMARK_TEXT_CELL = 8;
constexpr int BAR_FIRST_COLUMN = 3;
constexpr int BAR_CELLS = 56;

void showChapterName(Reader& reader, int chapter, bool selected) {
  const ui::TextPage page = reader.drawingPage();
  const std::uint8_t attribute = selected ? ATTR_SELECTED : ATTR_VALUE;
  const book::ChapterTable& chapters = reader.book.fixedData.chapters;
  const std::string_view title = chapters.titleOf(chapter);
  const int cells = static_cast<int>(book::CHAPTER_NAME_CELLS);
  if (!title.empty()) {
    for (int i = 0; i < cells; ++i) {
      page.at(CHAPTER_ROW, NAME_COLUMN + i) =
          i < static_cast<int>(title.size())
              ? makeCell(static_cast<std::uint8_t>(title[static_cast<std::size_t>(i)]), attribute)
              : ui::DIALOG_BLANK;
    }
    return;
  }
  for (int i = 0; i < cells; ++i) {
    page.at(CHAPTER_ROW, NAME_COLUMN + i) =
        i < static_cast<int>(UNTITLED_TEXT.size())
            ? makeCell(static_cast<std::uint8_t>(UNTITLED_TEXT[static_cast<std::size_t>(i)]), ATTR_DIALOG)
            : ui::DIALOG_BLANK;
  }
  reader.dialog.numberAttribute = attribute;
  ui::putTwoDigits(reader.dialog, page, chapters.untitledNumberOf(chapter), CHAPTER_ROW,
                   NAME_COLUMN + static_cast<int>(UNTITLED_TEXT.size()));
}

void markBookmarkRow(const ui::TextPage& page, bool selected) {
  for (int i = 0; i < BAR_CELLS; ++i) {
    ScreenCell& cell = page.at(BOOKMARK_ROW, BAR_FIRST_COLUMN + i);
    cell = makeCell(cellCharacter(cell), selected ? ATTR_SELECTED : ATTR_DIALOG);
  }
}

}  // namespace

// The key that opened the box has no effect inside it. The bookmark row is
// offered only when bookmarks exist, so its list is never empty.
HandlerResult goToCommand(Reader& reader, Key) {
  ui::DialogState& dialog = reader.dialog;
  const ui::TextPage page = reader.drawingPage();
  const bool withBookmarks = reader.bookmarks.count > 0;
  ui::saveScreenRect(dialog, page, BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_HEIGHT);
  ui::drawBoxTop(dialog, page, BOX_WIDTH, ui::BoxPlace::topLeft);
  ui::drawBoxRow(dialog, page, GO_TO_TEXT, BOX_WIDTH);
  if (withBookmarks) {
    ui::putLineText(dialog.line, BOOKMARK_TEXT, BOOKMARK_TEXT_CELL);
    ui::showDialogLine(dialog, page, BOX_WIDTH, true);
  }
  ui::drawBoxBottom(dialog, page);

  const book::ChapterTable& chapterTable = reader.book.fixedData.chapters;
  const int chapters = chapterTable.chapterCount;
  int chapter = chapterOfPage(reader);
  bool bookmarkRow = false;
  showChapterName(reader, chapter, true);
  for (;;) {
    const std::optional<Key> read = reader.input.waitInput();
    if (!read) return HandlerResult::runEnded();
    const Key key = *read;
    switch (key.scanCode) {
      case SCAN_LEFT:
      case SCAN_RIGHT:
      case SCAN_HOME:
      case SCAN_END:
        if (bookmarkRow) {
          reader.input.beep();
          break;
        }
        if (key.scanCode == SCAN_LEFT) chapter = chapter == 1 ? chapters : chapter - 1;
        if (key.scanCode == SCAN_RIGHT) chapter = chapter == chapters ? 1 : chapter + 1;
        if (key.scanCode == SCAN_HOME) chapter = 1;
        if (key.scanCode == SCAN_END) chapter = chapters;
        showChapterName(reader, chapter, true);
        break;
      case SCAN_UP:
      case SCAN_DOWN:
        if (!withBookmarks) {
          reader.input.beep();
          break;
        }
        bookmarkRow = !bookmarkRow;
        showChapterName(reader, chapter, !bookmarkRow);
        markBookmarkRow(page, bookmarkRow);
        break;
      case SCAN_ENTER:
        if (bookmarkRow) {
          ui::restoreScreenRect(dialog, page);
          return openBookmarkList(reader, ListMode::go);
        }
        format::rememberPosition(reader.formatter, reader.positions);
        reader.formatter.positionAtCheckpoint(chapterTable.firstCheckpointOf(chapter), true);
        reader.formatter.state().outputRow = 0;
        ui::restoreScreenRect(dialog, page);
        return HandlerResult::carryOn();
      case SCAN_ESCAPE:
        ui::restoreScreenRect(dialog, page);
        return HandlerResult::stay();
      default:
        reader.input.beep();
    }
  }
}

}  // namespace korven::commands
