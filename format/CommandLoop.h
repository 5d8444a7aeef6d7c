// The seam between the page formatter, which is the program's main loop, and
// the command loop that reads keys. The formatter calls commandLoop when a
// page is full, after every row in continuous scroll, when a copy has ended
// and while it waits at the end of the book, and acts on the answer.
#pragma once

#include <cstdint>

namespace korven::format {

enum class ExitKind : std::uint8_t {
  quitWithoutSaving,
  exitSaving,
  exitSavingKeepingColours,
  // The program has ended while it waited (see Platform::programEnded):
  // nothing more is shown or saved.
  runEnded,
};

struct LoopResult {
  enum class Ending : std::uint8_t { continueLayout, exitProgram };
  Ending ending = Ending::continueLayout;
  ExitKind exitKind = ExitKind::quitWithoutSaving;

  static constexpr LoopResult carryOn() { return {}; }
  static constexpr LoopResult exit(ExitKind kind) { return {Ending::exitProgram, kind}; }
  static constexpr LoopResult runEnded() { return exit(ExitKind::runEnded); }
};

// Before answering continue, a handler has done one of: set a new reading
// position through the positioning operations (which set restartRequested),
// prepared a continuation (outputRow and the LineStartTable adjusted for what
// is on the screen), or nothing that concerns the formatter.
class CommandLoop {
 public:
  virtual ~CommandLoop() = default;
  virtual LoopResult commandLoop() = 0;
};

}  // namespace korven::format
