// The command loop: the formatter calls it with a page on the screen; it
// reads keys and runs each key's command, looked up by scan code in the
// CommandTable, until a command wants the formatter to go on or the program
// to end.
#pragma once

#include <optional>

#include "common/Types.h"
#include "format/CommandLoop.h"

namespace korven::commands {

struct Reader;

// How a command handler ends.
struct HandlerResult {
  enum class Ending { stay, continueLayout, exitProgram, handBack };
  Ending ending = Ending::stay;
  format::ExitKind exitKind = format::ExitKind::quitWithoutSaving;
  Key handedBack;  // handBack: the key the handler read, to be run as a command

  static HandlerResult stay() { return {}; }
  static HandlerResult carryOn() { return {Ending::continueLayout, format::ExitKind::quitWithoutSaving, Key{}}; }
  static HandlerResult exit(format::ExitKind kind) { return {Ending::exitProgram, kind, Key{}}; }
  // A key read gave nothing: the program has ended.
  static HandlerResult runEnded() { return exit(format::ExitKind::runEnded); }
  static HandlerResult handBack(Key key) { return {Ending::handBack, format::ExitKind::quitWithoutSaving, key}; }
};

// A CommandTable entry: gives its handler the parts of the reader it works
// with and runs it.
using CommandHandler = HandlerResult (*)(Reader& reader, Key key);

// Whether the scan code has a command.
bool hasCommand(std::uint8_t scanCode);

class ReaderCommandLoop : public format::CommandLoop {
 public:
  explicit ReaderCommandLoop(Reader& reader) : reader_(reader) {}
  format::LoopResult commandLoop() override;

 private:
  // Runs keys as commands from `key` on until one ends the loop.
  format::LoopResult runCommands(std::optional<Key> key);
  // Runs the key's command; nothing (after the beep) for a key without one.
  std::optional<HandlerResult> dispatchKey(Key key);

  Reader& reader_;
};

}  // namespace korven::commands
