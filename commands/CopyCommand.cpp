// C: the reader points at the first and the final word of a run of text
// (turning up to three pages on while choosing the final one) and picks a
// printer or a file; the formatter then lays the run out again from the
// first word's line, sending the lines to the output instead of the screen,
// and the command loop brings back the page on which C was pressed.
#include "commands/Commands.h"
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

// A prompt that asks for a copy word: where it stands and what it says.
struct WordPrompt {
  int row = 0;
  const ui::MessageRecord* message = nullptr;  // none after a page turn
};

// The pointer's keys, mouse-aware. The prompt goes up once the pointer has
// searched the page for its first word, and stays until the reader's first
// key, which it does not swallow.
class PromptedPointerInput final : public PointerInput {
 public:
  PromptedPointerInput(const ui::DialogContext& dialogs, const WordPrompt& prompt)
      : dialogs_(dialogs), prompt_(prompt) {}

  std::optional<Key> readKey() override {
    const std::optional<Key> key = dialogs_.input.waitInput();
    if (key && promptOpen_) ui::restoreScreenRect(dialogs_.dialog, dialogs_.page);
    promptOpen_ = false;
    return key;
  }
  void beep() override { dialogs_.input.beep(); }
  void pointerPlaced() override {
    if (prompt_.message == nullptr) return;
    ui::showMessage(dialogs_.dialog, dialogs_.page, dialogs_.input, prompt_.row, PROMPT_COLUMN, *prompt_.message,
                    ui::MessageBeep::no, ui::MessageClose::stayOpen);
    promptOpen_ = true;
  }

 private:
  ui::DialogContext dialogs_;
  WordPrompt prompt_;
  bool promptOpen_ = false;
};

// A copy word: a run of cells between blanks.
PointerResult pointCopyWord(const CopyView& view, PointerTarget target, std::uint8_t attribute,
                            const WordPrompt& prompt, format::WordReference& chosen) {
  const bool pageTurnAllowed = view.copy.copyPageTurns < copy::MAX_COPY_PAGE_TURNS;
  PromptedPointerInput input(view.dialogs, prompt);
  const PointerPage page = pointerPageOf(view.reading.formatter.state(), view.dialogs.page);
  return view.pointer.pointWord(page, input, WordChoice{target, attribute, true, pageTurnAllowed}, chosen);
}

bool chooseFirstWord(const CopyView& view) {
  const std::uint8_t attribute = view.monochrome ? POINTER_FIRST_COPY_WORD_MONOCHROME : POINTER_FIRST_COPY_WORD;
  return pointCopyWord(view, PointerTarget::firstWord, attribute, {FIRST_WORD_PROMPT_ROW, &FIRST_WORD_PROMPT},
                       view.copy.firstWord) == PointerResult::chosen;
}

PointerResult chooseFinalWord(const CopyView& view, bool afterPageTurn, format::WordReference& finalWord) {
  WordPrompt prompt;
  if (!afterPageTurn) {
    const bool firstWordHigh = view.pointer.state().pointerRow <= LAST_ROW_FOR_BOTTOM_PROMPT;
    prompt = {firstWordHigh ? PROMPT_BOTTOM_ROW : PROMPT_TOP_ROW, &FINAL_WORD_PROMPT};
  }
  const auto target = afterPageTurn ? PointerTarget::finalWordAfterPageTurn : PointerTarget::finalWord;
  return pointCopyWord(view, target, POINTER_FINAL_COPY_WORD, prompt, finalWord);
}

// The final word and the target; the run starts when both are chosen.
HandlerResult finishChoosing(const CopyView& view, bool afterPageTurn) {
  format::Formatter& formatter = view.reading.formatter;
  format::WordReference finalWord;
  switch (chooseFinalWord(view, afterPageTurn, finalWord)) {
    case PointerResult::cancelled:
      return HandlerResult::stay();
    case PointerResult::runEnded:
      return HandlerResult::runEnded();
    case PointerResult::nextPage:
      ++view.copy.copyPageTurns;
      formatter.turnPageForCopyChoice();
      return HandlerResult::carryOn();
    case PointerResult::chosen:
      break;
  }
  const ui::DialogContext& dialogs = view.dialogs;
  if (!copy::chooseCopyTarget(dialogs, view.copy)) {
    if (dialogs.input.programEnded()) return HandlerResult::runEnded();
    view.pointer.removeHighlight(dialogs.page);
    view.pointer.removeFirstCopyWordHighlight(dialogs.page);
    return HandlerResult::stay();
  }
  format::storeView(formatter, view.reading.positions.spareSlot());
  // The margins in force are used, not the ones the first word was seen with.
  formatter.beginCopy(view.copy.firstWord, finalWord);
  redrawPage(formatter);
  return HandlerResult::carryOn();
}

}  // namespace

HandlerResult copyCommand(const CopyView& view) {
  format::rememberPosition(view.reading.formatter, view.reading.positions);
  view.copy.copyPageTurns = 0;
  if (!chooseFirstWord(view)) return HandlerResult::stay();
  return finishChoosing(view, false);
}

HandlerResult continueCopyAfterPageTurn(const CopyView& view) {
  view.reading.formatter.finishCopyPageTurn();
  return finishChoosing(view, true);
}

}  // namespace korven::commands
