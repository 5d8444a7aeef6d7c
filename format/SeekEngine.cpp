#include "format/SeekEngine.h"

namespace korven::format {

void SeekEngine::startBack(std::uint8_t checkpoint, const LineStart& target) {
  targetPosition = target.position;
  targetRemaining = target.remaining;
  targetFlags = target.flags;
  backSeekCheckpoint = checkpoint;
  seekMode = SeekMode::none;
  pageBack = false;
  seekState = SeekState::awaitTarget;
  linesToSkip = UNLIMITED_LINES;
}

void SeekEngine::startFound(std::uint8_t checkpoint, TextPosition approach, TextPosition found) {
  foundPosition = found;
  targetPosition = approach;
  findCheckpointIndex = checkpoint;
  seekMode = SeekMode::none;
  pageBack = false;
  seekState = SeekState::approachFound;
  linesToSkip = UNLIMITED_LINES;
}

bool SeekEngine::beginsBeforeTarget(const LineStart& next) const {
  return next.position < targetPosition || (next.position == targetPosition && next.remaining > targetRemaining);
}

void SeekEngine::stopBefore(std::uint16_t lines) {
  seekState = SeekState::off;
  seekMode = SeekMode::none;
  pageBack = false;
  linesToSkip = lines;
}

void SeekEngine::showTargetLine() {
  seekMode = SeekMode::toTargetLine;
  linesToSkip = 0;
  if (redrawSameLine) {
    redrawSameLine = false;
    linesToSkip = keepExtraLine ? 0 : 1;
    keepExtraLine = false;
  }
}

void SeekEngine::takeLineBackRedrawOptions(bool inNote) {
  if (inNote) noteSeek = true;
  if (!redrawExactToken) redrawSameLine = true;
}

void SeekEngine::takeMarginRedrawOptions(std::uint16_t firstLineFlags) {
  if (renderFlagsOf(firstLineFlags) & CONTINUATION_LINE) keepExtraLine = true;
  if (styleFlagsOf(firstLineFlags) & STYLE_NOTE) redrawExactToken = true;
}

void SeekEngine::dropRedrawOptions() {
  redrawExactToken = false;
  keepExtraLine = false;
}

}  // namespace korven::format
