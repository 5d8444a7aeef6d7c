// The seek engine: where a seek is going, how far it has come and what it
// decides on the way. A seek lays text out invisibly from a checkpoint until
// its target: a back seek (a line or a page before a line start) waits for
// the target token and then shows the line that ends there or counts the 25
// lines before it; a found-word seek approaches the found token from 40
// tokens before it and highlights it.
//
// The layout loop tells the engine what it meets (each token, each completed
// line, a hidden note at the target, the end of the count) and carries out
// the answer on the layout: the attribute to lay out in, whether the line is
// skipped, where the page is laid out from. Of the layout's state the
// engine changes only the attribute a token step is handed (the found
// word's highlight and its end).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "common/Types.h"
#include "format/FormatterState.h"
#include "format/LineStartCache.h"

namespace korven::format {

class SeekEngine {
 public:
  // What a token means to the seek, beyond the attribute it is laid out in.
  enum class TokenEvent : std::uint8_t {
    none,
    foundLineBegins,  // the found word's line begins: no verse continuation
    targetReached,    // a line back has met its target token
  };
  // Where a redraw asked for the exact token resumes, inside the target token.
  struct ExactTarget {
    std::uint8_t remaining;
    std::uint16_t flags;
    bool passesNoteCode;  // a note opens before the target byte: its flags are saved
  };
  // How a page back ends once its lines are counted.
  enum class PageBackEnding : std::uint8_t {
    pageFound,          // the page is laid out from `checkpoint`, skipping `linesBefore`
    bookStart,          // too few lines before the first checkpoint: the book's start shows
    earlierCheckpoint,  // too few lines here: counted again from `checkpoint`
  };
  struct PageBackEnd {
    PageBackEnding ending;
    std::uint8_t checkpoint;
    std::uint16_t linesBefore;
  };

  // --- Starting ---
  // Where a back seek goes; kept even when the seek is then refused.
  void aimAt(const LineStart& target);
  // A back seek from `checkpoint` to the target aimed at; what an earlier
  // seek left (one that ran to the end of the book) does not steer it.
  void startBack(std::uint8_t checkpoint, bool pageBack);
  // A found-word seek from `checkpoint`, approaching from `approach`.
  void startFound(std::uint8_t checkpoint, TextPosition approach, TextPosition found);
  // The seek is over: layout skips `lines` more lines and shows the rest.
  void stopBefore(std::uint16_t lines);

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

  // --- What the layout asks ---
  // Whether the token at `position` can change anything of the seek: none
  // does when there is none, nor one before a back seek's target.
  bool watches(TextPosition position) const {
    return state_ != State::off && (state_ != State::awaitTarget || position >= targetPosition_);
  }
  // A back seek still lays out towards its target.
  bool awaitsTarget() const { return state_ == State::awaitTarget; }
  bool pageBack() const { return pageBack_; }
  // The checkpoint the back seek lays out from.
  std::uint8_t checkpoint() const { return backSeekCheckpoint_; }
  // The lines completed now are counted for the page back.
  bool countsPageBack() const { return mode_ == Mode::pageBackCheck; }
  // Whether a line beginning at `next` begins before the target: in an
  // earlier token, or with more of the target's token still to come.
  bool beginsBeforeTarget(const LineStart& next) const;
  // Whether the line-start index may answer this seek: a line back for a
  // redraw, or one that must watch an inline note's blank at the target
  // (`inlineNotes`), is left to the layout.
  bool indexMayAnswer(bool inlineNotes) const;

  // --- What the layout meets ---
  // The token at `position` begins to be laid out, `controlCode` when it
  // opens with a control code; `attribute` is the one layout goes on in,
  // turned to the found word's highlight and back.
  TokenEvent stepToken(TextPosition position, bool controlCode, std::uint8_t& attribute);
  // The line back's target token `token` has come: the line that ends
  // there shows, or for a redraw asked for the exact token, the page
  // resumes inside it.
  std::optional<ExactTarget> reachTarget(std::span<const std::uint8_t> token);
  // A line is complete and the next begins at `next`: whether it is skipped.
  bool skipsLine(const LineStart& next);
  // The line ends with the blank after an inline note's opening marker, the
  // token having `remaining` bytes left; a target recorded just after the
  // note code denotes this same break.
  void lineEndsAtNoteBlank(int remaining);
  // The page back has counted `linesFormatted` lines up to its target.
  PageBackEnd endPageBack(int linesFormatted);
  // A hidden note is skipped at `position`. The found word's approach may
  // end there (true: its line begins afresh).
  bool approachEndsAt(TextPosition position);
  // The found word lies inside the hidden note at `position`: the seek runs
  // again from the checkpoint returned, with the notes shown inline.
  std::optional<std::uint8_t> foundInHiddenNote(TextPosition position);
  // A back seek's target lies inside the hidden note at `position`.
  void meetTargetInHiddenNote(TextPosition position);
  // The lines a back seek has met before from its checkpoint: when they
  // reach the target, the seek stops there and the number of lines to skip
  // before the page is returned.
  std::optional<std::uint16_t> showFromIndex(std::span<const SkippedLine> lines);

 private:
  // Where a seek stands: approaching the found word, waiting for the target
  // token, waiting for the found word, highlighting it.
  enum class State : std::uint8_t { off, approachFound, awaitTarget, awaitFound, highlight };
  // What a line completed during a seek is tested for: the target line, or
  // the page-back count.
  enum class Mode : std::uint8_t { none, toTargetLine, pageBackCheck };
  // An unlimited count stays unlimited: counted up it would wrap to 0 in the
  // middle of a page-back seek and show a line before the page is found.
  static constexpr std::uint16_t UNLIMITED_LINES = 0xFFFF;

  void showTargetLine();
  void countSkippedLine();

  State state_ = State::off;
  Mode mode_ = Mode::none;
  TextPosition targetPosition_ = 0;
  std::uint8_t targetRemaining_ = 0;
  std::uint16_t targetFlags_ = 0;
  TextPosition foundPosition_ = 0;
  std::uint8_t savedAttribute_ = ATTR_TEXT;
  std::uint16_t linesToSkip_ = 0;
  bool pageBack_ = false;
  std::uint8_t backSeekCheckpoint_ = 0;
  std::uint8_t findCheckpoint_ = 0;
  bool redrawSameLine_ = false;
  bool keepExtraLine_ = false;
  bool redrawExactToken_ = false;
  bool noteSeek_ = false;  // the target lies inside a hidden note
};

}  // namespace korven::format
