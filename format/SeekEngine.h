// The seek engine: where a seek is going and how far it has come. A seek
// lays text out invisibly from a checkpoint until its target: a back seek
// (a line or a page before a line start) waits for the target token and
// then shows the line that ends there or counts the 25 lines before it; a
// found-word seek approaches the found token from 40 tokens before it and
// highlights it. The layout loop drives it (Positioning.cpp, the skip
// decision in LineLayout.cpp, the hidden-note checks in Notes.cpp); this
// record keeps its state, the options a redraw gives it and the decisions
// that need nothing of the layout.
#pragma once

#include <cstdint>

#include "common/Types.h"
#include "format/FormatterState.h"

namespace korven::format {

class SeekEngine {
 public:
  // A back seek from `checkpoint` to `target`; what an earlier seek left (one
  // that ran to the end of the book) does not steer it.
  void startBack(std::uint8_t checkpoint, const LineStart& target);
  // A found-word seek from `checkpoint`, approaching from `approach`.
  void startFound(std::uint8_t checkpoint, TextPosition approach, TextPosition found);
  // Whether a line beginning at `next` begins before the target: in an
  // earlier token, or with more of the target's token still to come.
  bool beginsBeforeTarget(const LineStart& next) const;

  // The options of the redraw after a margin change, from the flags of the
  // page's first line: a verse continuation keeps the line before it, a line
  // inside a note resumes at its very byte.
  void takeMarginRedrawOptions(std::uint16_t firstLineFlags);
  // A refused seek leaves no option for the next one.
  void dropRedrawOptions();

  SeekState seekState = SeekState::off;
  SeekMode seekMode = SeekMode::none;
  TextPosition targetPosition = 0;
  std::uint8_t targetRemaining = 0;
  std::uint16_t targetFlags = 0;
  TextPosition foundPosition = 0;
  std::uint8_t savedAttribute = ATTR_TEXT;
  std::uint16_t linesToSkip = 0;
  bool pageBack = false;
  std::uint8_t backSeekCheckpoint = 0;
  std::uint8_t findCheckpointIndex = 0;
  bool redrawSameLine = false;
  bool keepExtraLine = false;
  bool redrawExactToken = false;
  bool noteSeek = false;  // the target lies inside a hidden note
};

}  // namespace korven::format
