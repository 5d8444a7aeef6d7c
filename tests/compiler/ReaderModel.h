// A model of how the reader writes the bytes of a section: the case rules,
// the automatic blank between two words, the sentence flag kept across a
// note. Rendering a decoded book with it must give back the bytes the
// source parser made, which is the compiler's round trip.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "book/Book.h"
#include "book/BookFormat.h"
#include "book/TokenDecoder.h"

namespace korven::compiler::testing {

struct RenderFlags {
  bool sentenceStart = true;
  bool invertCase = false;
  bool allCaps = false;
};

inline std::uint8_t flipCase(std::uint8_t b) {
  if (b >= 'a' && b <= 'z') return static_cast<std::uint8_t>(b - 'a' + 'A');
  if (b >= 'A' && b <= 'Z') return static_cast<std::uint8_t>(b - 'A' + 'a');
  return b;
}

enum class NoteDisplay { Shown, Hidden };

// The section's bytes without its notes: what the reader lays out with the
// notes hidden or marked.
inline std::vector<std::uint8_t> withoutNotes(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> out;
  bool inNote = false;
  for (std::uint8_t b : bytes) {
    if (b == book::CODE_NOTE) {
      inNote = !inNote;
    } else if (!inNote) {
      out.push_back(b);
    }
  }
  return out;
}

// With notes hidden, a note code drops the rest of its token and the reader
// fetches tokens, looking only for the closing code, and goes on after it.
inline std::vector<std::uint8_t> renderSection(const book::Book& book, int section,
                                               NoteDisplay notes = NoteDisplay::Shown) {
  using namespace korven::book;
  TokenDecoder decoder(book);
  decoder.seekCheckpoint(section);
  RenderFlags flags;
  RenderFlags savedAtNote;
  bool inNote = false;
  bool noSpaceBefore = true;
  bool skipping = false;
  std::vector<std::uint8_t> out;
  const auto s = static_cast<std::size_t>(section);
  for (TextPosition p = book.sections.sectionStart[s]; p < book.sections.sectionStart[s + 1]; ++p) {
    std::span<const std::uint8_t> word = book.wordBytes(decoder.wordNumber(decoder.fetchToken()));
    if (skipping) {
      const auto close = std::find(word.begin(), word.end(), CODE_NOTE);
      if (close == word.end()) continue;
      skipping = false;
      flags = savedAtNote;
      inNote = false;
      noSpaceBefore = true;
      word = word.subspan(static_cast<std::size_t>(close - word.begin()) + 1);
      if (word.empty()) continue;
    }
    const std::uint8_t first = word[0];
    if (isWordCharacter(first)) {
      if (!noSpaceBefore) out.push_back(' ');
      for (std::size_t i = 0; i < word.size(); ++i) {
        std::uint8_t b = word[i];
        if (flags.allCaps && b >= 'a' && b <= 'z') b = flipCase(b);
        if (!flags.allCaps && i == 0 && flags.sentenceStart != flags.invertCase) b = flipCase(b);
        out.push_back(b);
      }
      flags.sentenceStart = flags.invertCase = flags.allCaps = false;
      noSpaceBefore = false;
    } else if (word.size() == 1 && first == CODE_INVERT_CASE) {
      flags.invertCase = true;
    } else if (word.size() == 1 && first == CODE_ALL_CAPS) {
      flags.invertCase = flags.allCaps = true;
    } else if (word.size() == 1 && first == CODE_END_OF_BOOK) {
      break;
    } else {
      for (std::uint8_t b : word) {
        if (b == CODE_NOTE && notes == NoteDisplay::Hidden) {
          savedAtNote = flags;
          skipping = true;
          break;
        }
        if (b == '.' || b == '?' || b == '!') flags.sentenceStart = true;
        if (b == CODE_RESET) {
          flags = RenderFlags{};
        } else {
          out.push_back(b);
        }
        if (b == CODE_NOTE) {
          if (inNote) {
            flags = savedAtNote;
          } else {
            savedAtNote = flags;
          }
          inNote = !inNote;
        }
        noSpaceBefore = true;
      }
    }
  }
  return out;
}

}  // namespace korven::compiler::testing
