// Word rendering: one token's bytes become cells of the LineBuffer, with the
// automatic blank before a word, the case changes at sentence starts, the
// styles and the control codes of mark tokens.
#include <algorithm>
#include <array>

#include "book/BookFormat.h"
#include "book/TokenDecoder.h"
#include "format/Formatter.h"

namespace korven::format {

namespace {

// Indexed by the number of the highest set bit of styleFlags.
constexpr std::array<std::uint8_t, 5> styleAttributeTable = {ATTR_TEXT, ATTR_NOTES, ATTR_POETRY, ATTR_STYLE3,
                                                             ATTR_ITALICS};
constexpr std::uint8_t STYLE_BITS = 0x1F;

constexpr bool isSmallLetter(std::uint8_t c) { return c >= 'a' && c <= 'z'; }
constexpr bool isCapitalLetter(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }
constexpr std::uint8_t LETTER_CASE_BIT = 0x20;

// The book's test of a word's first byte as a table: every token is tested.
constexpr std::size_t BYTE_VALUES = 256;
constexpr std::array<bool, BYTE_VALUES> WORD_FIRST_BYTES = [] {
  std::array<bool, BYTE_VALUES> table{};
  for (std::size_t c = 0; c < BYTE_VALUES; ++c) table[c] = book::isWordCharacter(static_cast<std::uint8_t>(c));
  return table;
}();

constexpr std::uint8_t invertedCase(std::uint8_t c) {
  return (isSmallLetter(c) || isCapitalLetter(c)) ? static_cast<std::uint8_t>(c ^ LETTER_CASE_BIT) : c;
}

}  // namespace

void Formatter::styleAttribute() {
  std::uint8_t style = state_.styleFlags & STYLE_BITS;
  std::uint8_t attribute = ATTR_TEXT;
  for (int bit = static_cast<int>(styleAttributeTable.size()) - 1; bit >= 0; --bit) {
    if (style & (1u << bit)) {
      attribute = styleAttributeTable[static_cast<std::size_t>(bit)];
      break;
    }
  }
  state_.currentAttribute = attribute;
}

std::span<const std::uint8_t> Formatter::fetchTokenText() {
  placeBeforeToken_ = decoder_.place();
  const book::Token token = decoder_.fetchToken();
  ++state_.currentPosition;
  currentToken_ = book_.wordBytes(decoder_.wordNumber(token));
  return currentToken_;
}

Formatter::Flow Formatter::layOutToken() {
  const std::span<const std::uint8_t> text = fetchTokenText();
  const int length = static_cast<int>(text.size());
  if (seek_.watches(state_.currentPosition)) {
    if (const Flow flow = seekStep(length > 0 ? text[0] : 0); flow != Flow::goOn) return flow;
  }
  if (length == 0) return Flow::goOn;
  const std::uint8_t first = text[0];
  cursor_ = {text.data(), length};
  if (WORD_FIRST_BYTES[first]) {
    if (state_.outputPosition != state_.textStartCell && !state_.noSpaceBefore) {
      if (const Flow flow = appendBlank(); flow != Flow::goOn) return flow;
    }
    layOutWordBytes(text.data(), length);
    return Flow::goOn;
  }
  if (length == 1 && first == book::CODE_INVERT_CASE) {
    state_.renderFlags |= INVERT_CASE;
    return Flow::goOn;
  }
  if (length == 1 && first == book::CODE_ALL_CAPS) {
    state_.renderFlags |= INVERT_CASE | ALL_CAPS;
    return Flow::goOn;
  }
  if (length == 1 && first == book::CODE_END_OF_BOOK) return endOfBook();
  return layOutMarkBytes(text.data(), length);
}

// The word's cells are written as one run, as writeCell would write them
// one by one: up to the end of the LineBuffer and no further.
void Formatter::layOutWordBytes(const std::uint8_t* bytes, int count) {
  if (count <= 0) return;
  std::uint8_t& flags = state_.renderFlags;
  const bool allCaps = flags & ALL_CAPS;
  // The two causes of a change of case cancel each other.
  const bool changeFirst = !allCaps && ((flags & SENTENCE_START) != 0) != ((flags & INVERT_CASE) != 0);
  flags &= static_cast<std::uint8_t>(~(SENTENCE_START | INVERT_CASE | ALL_CAPS));
  state_.noSpaceBefore = false;
  const int position = state_.outputPosition;
  if (position < 0 || position >= LINE_BUFFER_CELLS) return;
  const int written = std::min(count, LINE_BUFFER_CELLS - position);
  ScreenCell* cells = state_.lineBuffer.data() + position;
  const std::uint8_t attribute = state_.currentAttribute;
  if (allCaps) {
    for (int k = 0; k < written; ++k) {
      const std::uint8_t c = bytes[k];
      cells[k] = makeCell(isSmallLetter(c) ? static_cast<std::uint8_t>(c ^ LETTER_CASE_BIT) : c, attribute);
    }
  } else {
    for (int k = 0; k < written; ++k) cells[k] = makeCell(bytes[k], attribute);
    if (changeFirst) cells[0] = makeCell(invertedCase(bytes[0]), attribute);
  }
  state_.outputPosition = position + written;
}

Formatter::Flow Formatter::layOutMarkBytes(const std::uint8_t* bytes, int count) {
  cursor_ = {bytes, count};
  while (cursor_.remaining > 0) {
    if (const Flow flow = layOutMarkByte(*cursor_.byte); flow != Flow::goOn) return flow;
    // A hidden note may have moved the cursor on to the closing note code
    // in a later token; layout goes on after it.
    ++cursor_.byte;
    --cursor_.remaining;
    state_.noSpaceBefore = true;
  }
  return Flow::goOn;
}

Formatter::Flow Formatter::layOutMarkByte(std::uint8_t byte) {
  switch (byte) {
    case '.':
    case '?':
    case '!':
      writeCell(byte, state_.currentAttribute);
      state_.renderFlags |= SENTENCE_START;
      break;
    case ' ':
      return appendBlank();
    case book::CODE_CENTRE:
      state_.renderFlags |= CENTRE_LINE;
      break;
    case book::CODE_RIGHT:
      state_.renderFlags |= RIGHT_ALIGN_LINE;
      break;
    case '-':
      writeCell('-', state_.currentAttribute);
      return appendHyphen();
    case book::CODE_ITALICS:
      state_.styleFlags ^= STYLE_ITALICS;
      styleAttribute();
      break;
    case book::CODE_RESET:
      state_.renderFlags = SENTENCE_START;
      state_.styleFlags = 0;
      state_.currentAttribute = ATTR_TEXT;
      break;
    case book::CODE_POETRY:
      state_.styleFlags ^= STYLE_POETRY;
      styleAttribute();
      break;
    case book::CODE_NOTE:
      return toggleNote();
    case book::CODE_RULE:
      return writeRuledLine(false);
    case book::CODE_STARS:
      return writeRuledLine(true);
    case book::LINE_END_MARK:
      return endLine(false);
    case book::PARAGRAPH_MARK:
      return endLine(true);
    case book::CODE_TAB:
      for (int k = 0; k < TAB_CELLS; ++k) writeCell(' ', state_.currentAttribute);
      break;
    case book::CODE_DASH:
      writeDash();
      break;
    default:
      writeCell(byte, state_.currentAttribute);
      break;
  }
  return Flow::goOn;
}

void Formatter::writeDash() {
  const int dashCell = state_.outputPosition;
  if (dashCell > 0 && dashCell <= LINE_BUFFER_CELLS) {
    ScreenCell& before = state_.lineBuffer[static_cast<std::size_t>(dashCell - 1)];
    if (cellCharacter(before) == book::DASH_RIGHT_HALF) before = makeCell(book::DASH_LEFT_HALF, cellAttribute(before));
  }
  writeCell(book::DASH_LEFT_HALF, state_.currentAttribute);
  writeCell(book::DASH_RIGHT_HALF, state_.currentAttribute);
  offerDashBreaks(dashCell);
}

namespace {

// Whether text cell k (0 to width - 1) of an asterisk line holds a star: the
// pattern is symmetric about the middle, which lies in a gap.
bool isStarCell(int k, int width) {
  if (width % 2 == 1) {
    const int half = (width - 1) / 2;
    const int distance = k < half ? half - k : k - half;
    return distance >= 5 && (distance - 5) % 10 == 0;
  }
  const int half = width / 2;
  if (k < half) return (half - k) >= 5 && (half - k - 5) % 9 == 0;
  return (k - half) >= 4 && (k - half - 4) % 9 == 0;
}

}  // namespace

Formatter::Flow Formatter::writeRuledLine(bool stars) {
  state_.outputPosition = state_.textStartCell;
  for (int k = 0; k < state_.textWidth; ++k) {
    const std::uint8_t character = stars ? (isStarCell(k, state_.textWidth) ? '*' : ' ') : book::DASH_LEFT_HALF;
    writeCell(character, ATTR_ITALICS);
  }
  state_.renderFlags &= static_cast<std::uint8_t>(~ALIGNMENT_FLAGS);
  return completeLine(Completion::direct, false);
}

}  // namespace korven::format
