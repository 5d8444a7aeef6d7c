/*
 * Decides, each time the formatter hands over control, what has to happen next. A running scroll
 * or copy is served first, then a pending command, then the steps from the title screen to
 * reading; otherwise keys are read and run through the command table. The result tells the
 * formatter to go on laying out or to end the program.
 */
#include "commands/ReaderCommandLoop.h"

#include <algorithm>

#include "commands/CommandTable.h"
#include "commands/Commands.h"
#include "commands/ContinuousScroll.h"
#include "commands/HelpLayout.h"
#include "commands/Reader.h"
#include "common/KeyCodes.h"

namespace korven::commands {
namespace {

const CommandEntry* findCommand(std::uint8_t scanCode) {
  auto entry = std::find_if(COMMAND_TABLE.begin(), COMMAND_TABLE.end(),
                            [scanCode](const CommandEntry& e) { return e.scanCode == scanCode; });
  return entry == COMMAND_TABLE.end() ? nullptr : &*entry;
}

// The view is taken from the previous slot without swapping the slots, so that slot still holds
// the same place afterwards.
format::LoopResult finishCopy(const PageView& reading) {
  reading.formatter.endCopy();
  format::loadView(reading.formatter, reading.positions.previousSlot());
  redrawPage(reading.formatter);
  return format::LoopResult::carryOn();
}

}  // namespace

bool hasCommand(std::uint8_t scanCode) { return findCommand(scanCode) != nullptr; }

std::optional<HandlerResult> ReaderCommandLoop::dispatchKey(Key key) {
  const CommandEntry* entry = findCommand(key.scanCode);
  if (entry == nullptr) {
    reader_.input.beep();
    return std::nullopt;
  }
  return entry->handler(reader_, key);
}

format::LoopResult ReaderCommandLoop::commandLoop() {
  Reader& reader = reader_;
  if (reader.input.programEnded()) return format::LoopResult::runEnded();
  const format::FormatterState& state = reader.formatter.state();
  if (state.scrollMode == format::ScrollMode::continuous) {
    const std::optional<std::uint8_t> stopKey = reader.scroll.step();
    // A step gives no stop key both when a row is done and when the program has ended, so the end
    // has to be tested before going on.
    if (reader.input.programEnded()) return format::LoopResult::runEnded();
    if (!stopKey) return format::LoopResult::carryOn();
    reader.scroll.stop();
    // ESCAPE only stops the scroll; any other key runs as its command.
    return runCommands(*stopKey == SCAN_ESCAPE ? std::nullopt : std::optional<Key>(Key{*stopKey, 0}));
  }
  if (state.scrollMode == format::ScrollMode::copyFinished) return finishCopy(reader.page());
  if (state.scrollMode == format::ScrollMode::copyNextPage) {
    if (continueCopyAfterPageTurn(reader.copyView()).ending == HandlerResult::Ending::continueLayout)
      return format::LoopResult::carryOn();
    return runCommands(std::nullopt);
  }

  // Cleared before it is run, so that it runs only once and the command may leave a new one.
  // ESCAPE is dropped and the code below decides as usual.
  if (reader.pendingCommand != 0) {
    const std::uint8_t pending = reader.pendingCommand;
    reader.pendingCommand = 0;
    if (pending != SCAN_ESCAPE) return runCommands(Key{pending, 0});
  }

  switch (reader.help.titleState()) {
    case TitleState::titleScreen:
      // With a picture, P runs as if pressed; its command starts the help layout again, and the
      // next entry arrives at helpAfterPicture.
      if (!reader.help.leaveTitleScreen(reader.monochromeFlag)) return format::LoopResult::runEnded();
      // The picture is shown once before the first page of reading.
      if (reader.book.hasPicture) return runCommands(Key{SCAN_P, 0});
      return format::LoopResult::carryOn();
    case TitleState::helpAfterPicture:
      reader.help.end();
      // The previous slot holds the view remembered by P and must be loaded before the swap, which
      // puts another slot in its place.
      format::loadViewWithMargins(reader.formatter, reader.positions.previousSlot());
      format::swapSlots(reader.positions);
      redrawPage(reader.formatter);
      return format::LoopResult::carryOn();
    case TitleState::reading:
      break;
  }
  return runCommands(std::nullopt);
}

format::LoopResult ReaderCommandLoop::runCommands(std::optional<Key> key) {
  for (;;) {
    if (!key) key = reader_.input.waitInput();
    if (!key) return format::LoopResult::runEnded();
    const std::optional<HandlerResult> result = dispatchKey(*key);
    // Without this a command ending in stay would be run again with the same key. Only handBack
    // fills it anew: N pressed on the position line comes back here and runs as N without another
    // read.
    key.reset();
    if (!result) continue;
    switch (result->ending) {
      case HandlerResult::Ending::stay:
        break;
      case HandlerResult::Ending::continueLayout:
        return format::LoopResult::carryOn();
      case HandlerResult::Ending::exitProgram:
        return format::LoopResult::exit(result->exitKind);
      case HandlerResult::Ending::handBack:
        key = result->handedBack;
        break;
    }
  }
}

}  // namespace korven::commands
