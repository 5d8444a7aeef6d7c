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
  bool active() const { return seekState != SeekState::off; }
  // The seek is over: layout skips `lines` more lines and shows the rest.
  void stopBefore(std::uint16_t lines);
  // A line back has met its target token: the line that ends there shows,
  // or for a redraw the line after it (two after, keeping the extra line).
  void showTargetLine();

  // The options of the redraw after a margin change, from the flags of the
  // page's first line: a verse continuation keeps the line before it, a line
  // inside a note resumes at its very byte.
  void takeMarginRedrawOptions(std::uint16_t firstLineFlags);
  // The options of a redraw laid out from the line before the page: the
  // line itself shows, unless the exact token is asked for; `inNote`: the
  // page begins inside a hidden note.
  void takeLineBackRedrawOptions(bool inNote);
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
