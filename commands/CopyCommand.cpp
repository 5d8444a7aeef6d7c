// C: the reader points at the first and the final word of a run of text
// (turning up to three pages on while choosing the final one) and picks a
// printer or a file; the formatter then lays the run out again from the
// first word's line, sending the lines to the output instead of the screen,
// and the command loop brings back the page on which C was pressed.
#include "commands/Commands.h"
#include "commands/Reader.h"
#include "copy/CopyTargetBox.h"
#include "ui/MessageBox.h"

namespace korven::commands {
namespace {

constexpr ui::MessageRecord FIRST_WORD_PROMPT = ui::makeMessage("Select the first word to be copied, and press ENTER");
constexpr ui::MessageRecord FINAL_WORD_PROMPT = ui::makeMessage("Now select the final word in the same way");
constexpr int PROMPT_COLUMN = 1;
constexpr int FIRST_WORD_PROMPT_ROW = 21;
// The final word's prompt keeps clear of the first word: at the top unless
// the first word lies in the rows it would cover.
constexpr int PROMPT_TOP_ROW = 1;
constexpr int PROMPT_BOTTOM_ROW = 21;
constexpr int LAST_ROW_FOR_BOTTOM_PROMPT = 6;

// The pointer's keys, mouse-aware; the prompt left open for the choice goes
// at the reader's first key, before that key takes effect.
class PromptedPointerInput final : public format::PointerInput {
 public:
  PromptedPointerInput(Reader& reader, bool promptOpen) : reader_(reader), promptOpen_(promptOpen) {}

  Key readKey() override {
    const Key key = reader_.input.waitInput();
    takeDownPrompt();
    return key;
  }
  void beep() override { reader_.input.beep(); }
  // A choice that ended without a key (a page with no word) leaves it too.
  void takeDownPrompt() {
    if (promptOpen_) ui::restoreScreenRect(reader_.dialog, reader_.drawingPage());
    promptOpen_ = false;
  }

 private:
  Reader& reader_;
  bool promptOpen_;
};

void showPrompt(Reader& reader, int row, const ui::MessageRecord& prompt) {
  ui::showMessage(reader.dialog, reader.drawingPage(), reader.input, row, PROMPT_COLUMN, prompt, ui::MessageBeep::no,
                  ui::MessageClose::stayOpen);
}

format::PointerResult pointCopyWord(Reader& reader, format::PointerTarget target, bool promptOpen,
                                    format::WordReference& chosen) {
  format::PointerState& pointer = reader.formatter.pointer();
  pointer.blanksOnly = true;
  const bool pageTurnAllowed = reader.copy.copyPageTurns < copy::MAX_COPY_PAGE_TURNS;
  PromptedPointerInput input(reader, promptOpen);
  const format::PointerResult result = reader.formatter.pointWord(input, target, pageTurnAllowed, chosen);
  input.takeDownPrompt();
  pointer.blanksOnly = false;
  return result;
}

bool chooseFirstWord(Reader& reader) {
  showPrompt(reader, FIRST_WORD_PROMPT_ROW, FIRST_WORD_PROMPT);
  reader.formatter.pointer().pointerAttribute =
      reader.monochromeFlag ? format::POINTER_FIRST_COPY_WORD_MONOCHROME : format::POINTER_FIRST_COPY_WORD;
  return pointCopyWord(reader, format::PointerTarget::firstWord, true, reader.formatter.state().copyStart) ==
         format::PointerResult::chosen;
}

format::PointerResult chooseFinalWord(Reader& reader, bool afterPageTurn) {
  format::PointerState& pointer = reader.formatter.pointer();
  if (!afterPageTurn) {
    const bool firstWordHigh = pointer.pointerRow <= LAST_ROW_FOR_BOTTOM_PROMPT;
    showPrompt(reader, firstWordHigh ? PROMPT_BOTTOM_ROW : PROMPT_TOP_ROW, FINAL_WORD_PROMPT);
  }
  pointer.pointerAttribute = format::POINTER_FINAL_COPY_WORD;
  const auto target = afterPageTurn ? format::PointerTarget::finalWordAfterPageTurn : format::PointerTarget::finalWord;
  return pointCopyWord(reader, target, !afterPageTurn, reader.formatter.state().copyEnd);
}

// The final word and the target; the run starts when both are chosen.
HandlerResult finishChoosing(Reader& reader, bool afterPageTurn) {
  format::Formatter& formatter = reader.formatter;
  format::FormatterState& state = formatter.state();
  switch (chooseFinalWord(reader, afterPageTurn)) {
    case format::PointerResult::cancelled:
      return HandlerResult::stay();
    case format::PointerResult::nextPage:
      ++reader.copy.copyPageTurns;
      state.scrollMode = format::SCROLL_COPY_NEXT_PAGE;
      // At the end of the book the same page comes again, laid out afresh
      // so that no highlight is left on it.
      if (state.endOfBook) {
        redrawPage(reader);
      } else {
        formatter.turnToNextPage();
      }
      return HandlerResult::carryOn();
    case format::PointerResult::chosen:
      break;
  }
  const copy::CopyDialogs dialogs{reader.platform, reader.input, reader.dialog, reader.drawingPage(),
                                  state.drawingPage};
  if (!copy::chooseCopyTarget(dialogs, reader.copy)) {
    formatter.removeHighlight();
    formatter.removeFirstCopyWordHighlight();
    return HandlerResult::stay();
  }
  format::storeView(formatter, reader.positions.spareSlot());
  const format::WordReference& start = state.copyStart;
  // The margins in force are used, not the ones the first word was seen with.
  state.lineStarts[0] = format::LineStart{start.position, start.remaining, start.flags};
  state.noteMode = start.noteMode;
  state.copyMode = true;
  state.copyFirstLine = true;
  redrawPage(reader);
  return HandlerResult::carryOn();
}

}  // namespace

HandlerResult copyCommand(Reader& reader, Key) {
  format::rememberPosition(reader.formatter, reader.positions);
  reader.copy.copyPageTurns = 0;
  if (!chooseFirstWord(reader)) return HandlerResult::stay();
  return finishChoosing(reader, false);
}

HandlerResult continueCopyAfterPageTurn(Reader& reader) {
  reader.formatter.state().scrollMode = format::SCROLL_PAGE;
  return finishChoosing(reader, true);
}

}  // namespace korven::commands
