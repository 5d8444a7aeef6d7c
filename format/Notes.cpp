// Notes: the text between two note codes is skipped (hidden), skipped behind
// a marker, or laid out inline between brackets. A hidden note's tokens are
// consumed here, so the seek checks for them are made here as well.
#include <algorithm>
#include <optional>
#include <string_view>

#include "book/BookFormat.h"
#include "format/Formatter.h"

namespace korven::format {

namespace {
constexpr std::string_view NOTE_MARKER = "<Note>";
constexpr std::string_view NOTE_OPENING = "<Note:";
constexpr std::uint8_t NOTE_CLOSING = '>';
}  // namespace

Formatter::Flow Formatter::toggleNote() {
  FormatterState& s = state_;
  s.noSpaceBefore = true;
  if (s.styleFlags & STYLE_NOTE) {
    closeNote(s.noteMode == NoteMode::shownInline);
    return Flow::goOn;
  }
  s.savedNoteFlags = makeFlagsWord(s.renderFlags, s.styleFlags);
  s.styleFlags =
      static_cast<std::uint8_t>((s.styleFlags | STYLE_NOTE) & ~(STYLE_ITALICS | STYLE_POETRY | STYLE_UNUSED));
  styleAttribute();
  switch (s.noteMode) {
    case NoteMode::marker:
      for (const char c : NOTE_MARKER) writeCell(static_cast<std::uint8_t>(c), ATTR_FOUND);
      return skipHiddenNote();
    case NoteMode::shownInline:
      // A line holding an inline note is not centred, also after the note.
      s.renderFlags &= static_cast<std::uint8_t>(~CENTRE_LINE);
      s.savedNoteFlags &= static_cast<std::uint16_t>(~CENTRE_LINE);
      for (const char c : NOTE_OPENING) writeCell(static_cast<std::uint8_t>(c), ATTR_NOTE_BRACKET);
      s.noSpaceBefore = false;
      return appendNoteBlank();
    default:
      return skipHiddenNote();
  }
}

Formatter::Flow Formatter::appendNoteBlank() {
  FormatterState& s = state_;
  s.noteSpacePending = true;
  if (const Flow flow = appendBlank(); flow != Flow::goOn) return flow;
  if (!s.noteSpacePending) s.noteBreakPosition = s.currentPosition;
  s.noteSpacePending = false;
  s.noSpaceBefore = true;
  return Flow::goOn;
}

void Formatter::closeNote(bool writeBracket) {
  if (writeBracket) writeCell(NOTE_CLOSING, ATTR_NOTE_BRACKET);
  state_.renderFlags = renderFlagsOf(state_.savedNoteFlags);
  state_.styleFlags = styleFlagsOf(state_.savedNoteFlags);
  styleAttribute();
}

Formatter::Flow Formatter::skipHiddenNote() {
  // A note made only of marks may close in the very token that opened it.
  const auto rest = std::find(cursor_.byte + 1, cursor_.byte + cursor_.remaining, book::CODE_NOTE);
  if (rest != cursor_.byte + cursor_.remaining) {
    closeNote(false);
    cursor_.remaining -= static_cast<int>(rest - cursor_.byte);
    cursor_.byte = rest;
    return Flow::goOn;
  }
  for (;;) {
    const std::span<const std::uint8_t> text = fetchTokenText();
    if (const Flow flow = hiddenNoteSeekChecks(); flow != Flow::goOn) return flow;
    const int length = static_cast<int>(text.size());
    if (length == 1 && text[0] == book::CODE_END_OF_BOOK) {
      // A note left open by a damaged book must not run past the text.
      closeNote(false);
      cursor_ = {text.data(), length};
      return endOfBook();
    }
    const auto code = std::find(text.begin(), text.end(), book::CODE_NOTE);
    if (code != text.end()) {
      closeNote(false);
      const int offset = static_cast<int>(code - text.begin());
      cursor_ = {text.data() + offset, length - offset};
      return Flow::goOn;
    }
  }
}

Formatter::Flow Formatter::hiddenNoteSeekChecks() {
  FormatterState& s = state_;
  if (seek_.approachEndsAt(s.currentPosition)) s.renderFlags &= static_cast<std::uint8_t>(~CONTINUATION_LINE);
  if (const std::optional<std::uint8_t> checkpoint = seek_.foundInHiddenNote(s.currentPosition)) {
    // The found word is inside a note that is not shown: show the notes
    // inline and run the found-word seek again.
    s.noteMode = NoteMode::shownInline;
    positionAtCheckpoint(*checkpoint, true);
    s.outputRow = 0;
    s.restartRequested = false;
    s.outputPosition = s.textStartCell;
    return Flow::restart;
  }
  seek_.meetTargetInHiddenNote(s.currentPosition);
  return Flow::goOn;
}

}  // namespace korven::format
