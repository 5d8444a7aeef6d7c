/*
 * Lets the reader pick a chapter or the bookmark list in a small box, then moves there.
 * goToCommand saves the screen under the box, draws it and runs a vertical choice of one or two
 * rows; GoToRows paints those rows and takes the keys that change the chapter. The reading
 * position stays put until the choice is confirmed. A chapter is then laid out from its first
 * checkpoint, while the bookmark row hands over to the bookmark list.
 */
#include <string_view>

#include "commands/Bookmarks.h"
#include "commands/Commands.h"
#include "common/KeyCodes.h"
#include "ui/Dialog.h"
#include "ui/SavedScreen.h"
#include "ui/VerticalChoice.h"

namespace korven::commands {
namespace {

constexpr std::string_view GO_TO_TEXT = "Go to Chapter ";
// Ten characters, enough to cover the eight of "Chapter " when written over them for the second
// row.
constexpr std::string_view BOOKMARK_TEXT = "a Bookmark";
constexpr std::string_view UNTITLED_TEXT = "Chapter ";
constexpr int BOX_ROW = 1;
constexpr int BOX_COLUMN = 1;
constexpr int BOX_WIDTH = 60;
constexpr int BOX_HEIGHT = 4;
constexpr int CHAPTER_ROW = 2;
constexpr int BOOKMARK_ROW = 3;
constexpr int NAME_COLUMN = 9;  // over the word "Chapter"
// Counted within the dialog line, not on the screen: the box starts at column 1, so cell 8 lands
// on column 9, the same as NAME_COLUMN.
constexpr int BOOKMARK_TEXT_CELL = 8;
// The bar runs over columns 3 to 58, two cells in from each side of a box on columns 1 to 60.
constexpr int BAR_FIRST_COLUMN = 3;
constexpr int BAR_CELLS = 56;

// Writes the full width of the name field, padding with blanks, so a short name leaves nothing of
// a longer one shown before it. A title longer than the field is cut.
void showChapterName(const ui::TextPage& page, const book::ChapterTable& chapters, int chapter, bool selected) {
  const std::uint8_t attribute = selected ? ATTR_SELECTED : ATTR_VALUE;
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
  // The number goes in after the padding, which would erase it, at column 9 + 8 = 17. Only the
  // number takes the selection colour; the word before it keeps the dialog's.
  ui::putTwoDigits(page, chapters.untitledNumberOf(chapter), CHAPTER_ROW,
                   NAME_COLUMN + static_cast<int>(UNTITLED_TEXT.size()), attribute);
}

// Changes colours only and keeps the characters, so the row's text must be on the page already.
void markBookmarkRow(const ui::TextPage& page, bool selected) {
  for (int i = 0; i < BAR_CELLS; ++i) {
    ScreenCell& cell = page.at(BOOKMARK_ROW, BAR_FIRST_COLUMN + i);
    cell = makeCell(cellCharacter(cell), selected ? ATTR_SELECTED : ATTR_DIALOG);
  }
}

void drawGoToBox(ui::DialogLine& line, const ui::TextPage& page, bool withBookmarks) {
  ui::Box box = ui::drawBoxTop(line, page, BOX_WIDTH, ui::BoxPlace::topLeft);
  ui::drawBoxRow(box, GO_TO_TEXT, BOX_WIDTH);
  if (withBookmarks) {
    // The chapter row with its words after "Go to" replaced.
    ui::putLineText(box.line, BOOKMARK_TEXT, BOOKMARK_TEXT_CELL);
    ui::showDialogLine(box, BOX_WIDTH);
  }
  ui::drawBoxBottom(box);
}

enum GoToRow { CHAPTER_ITEM = 0, BOOKMARK_ITEM = 1 };

// The chapter row shows the chapter's name, selected or not; LEFT, RIGHT,
// HOME and END choose the chapter while that row is selected.
class GoToRows : public ui::ChoiceMarks {
 public:
  GoToRows(const book::ChapterTable& chapters, const ui::TextPage& page, int chapter)
      : chapters_(chapters), page_(page), chapterCount_(chapters.chapterCount), chapter_(chapter) {}

  void markItem(int item, bool selected) override {
    if (item == CHAPTER_ITEM) {
      showChapterName(page_, chapters_, chapter_, selected);
    } else {
      markBookmarkRow(page_, selected);
    }
  }

  // Chapters count from 1 and wrap round: with 12 chapters, LEFT on 1 gives 12 and RIGHT on 12
  // gives 1. False means the key was not one of these four and nothing was redrawn.
  bool moveChapter(std::uint8_t scanCode) {
    switch (scanCode) {
      case SCAN_LEFT:
        chapter_ = chapter_ == 1 ? chapterCount_ : chapter_ - 1;
        break;
      case SCAN_RIGHT:
        chapter_ = chapter_ == chapterCount_ ? 1 : chapter_ + 1;
        break;
      case SCAN_HOME:
        chapter_ = 1;
        break;
      case SCAN_END:
        chapter_ = chapterCount_;
        break;
      default:
        return false;
    }
    showChapterName(page_, chapters_, chapter_, true);
    return true;
  }

  int chapter() const { return chapter_; }

 private:
  const book::ChapterTable& chapters_;
  ui::TextPage page_;
  int chapterCount_;
  int chapter_;
};

}  // namespace

// The key that opened the box has no effect inside it. The bookmark row is
// offered only when bookmarks exist, so its list is never empty.
HandlerResult goToCommand(const BookmarkView& view) {
  const ui::DialogContext& dialogs = view.dialogs;
  const PageView& reading = view.reading;
  const book::ChapterTable& chapters = reading.book.fixedData.chapters;
  const ui::TextPage& page = dialogs.page;
  const bool withBookmarks = view.bookmarks.count > 0;
  // The saved area has room for both rows even when the bookmark row is left out.
  ui::SavedScreen saved(dialogs.dialog, page, dialogs.input,
                        ui::ScreenRect{BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_HEIGHT});
  drawGoToBox(dialogs.dialog.line, page, withBookmarks);
  GoToRows rows(chapters, page, chapterOfPage(reading.formatter, reading.book));
  ui::VerticalChoice choice(rows, withBookmarks ? 2 : 1, CHAPTER_ITEM);
  choice.show();
  const std::optional<ui::ChoiceEnd> end = ui::runChoice(dialogs.input, ui::KeyRead::mouseAware, choice, [&](Key key) {
    // The row is tested first, so on the bookmark row these keys never reach moveChapter and the
    // chapter stays as chosen.
    return ui::takenIf(choice.selected() == CHAPTER_ITEM && rows.moveChapter(key.scanCode));
  });
  if (!end) return HandlerResult::runEnded();
  if (end == ui::ChoiceEnd::cancelled) return HandlerResult::stay();
  if (choice.selected() == BOOKMARK_ITEM) {
    // The box is taken down before the list opens, so the list does not start on top of it.
    saved.restore();
    return openBookmarkList(view, ListMode::go);
  }
  // Remembered only once a chapter is confirmed, so a cancelled box records nothing, and before
  // the layout replaces the page.
  format::rememberPosition(reading.formatter, reading.positions);
  reading.formatter.layOutFromCheckpoint(chapters.firstCheckpointOf(rows.chapter()));
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
