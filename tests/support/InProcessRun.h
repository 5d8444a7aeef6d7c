// The whole reader run in the test's own process on a scripted host, and
// the screen it left. Limits the test sets (a file size limit) then bound
// what the reader writes, and nothing else: no dump is written.
#pragma once

#include <string>

#include "machine/Machine.h"
#include "support/HeadlessRun.h"

namespace korven::test {

struct InProcessRun {
  int exitCode = -1;
  machine::VideoState video;
  bool mouseHooked = true;
  bool textEntryOpen = false;
};

inline InProcessRun runInProcess(const std::string& keys) {
  const HeadlessRun program = runHeadlessProgram({"--headless", "--keys", keys});
  InProcessRun run;
  run.exitCode = program.exitCode;
  run.video = program.machine->video;
  run.textEntryOpen = program.textEntryOpen;
  // The hook calls into the reader, which is gone now.
  run.mouseHooked = static_cast<bool>(program.machine->mouse.handler);
  return run;
}

// The characters of `row` on the visible page.
inline std::string visibleRow(const InProcessRun& run, int row) {
  std::string text;
  const auto first = static_cast<std::size_t>(run.video.visiblePage * machine::PAGE_CELLS + row * SCREEN_COLUMNS);
  for (std::size_t cell = first; cell < first + SCREEN_COLUMNS; ++cell)
    text += static_cast<char>(cellCharacter(run.video.text[cell]));
  return text;
}

}  // namespace korven::test
