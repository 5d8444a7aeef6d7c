/*
 * Splits a run of text into inlines in one scan from left to right. Plain characters gather in a
 * pending string, flushed as one text inline before an italics span or a found note is added. The
 * inside of italics goes through the same scan, so note lookups keep the order of the text. A mark
 * or bracket that fails its test stays as text.
 */
#include "compiler/import/PlainTextInlines.h"

#include <algorithm>
#include <cctype>

namespace korven::compiler::import {
namespace {

constexpr std::size_t LONGEST_NUMBER_LABEL = 3;
constexpr char ITALICS_MARK = '_';

bool isBlank(char c) { return c == ' '; }

// An underscore opens italics at the start of a word: after a blank, an
// opening bracket or quote, or at the start.
bool opensItalics(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size() || isBlank(text[at + 1])) return false;
  if (at == 0) return true;
  const char before = text[at - 1];
  // Bytes from 0x80 up end a multi-byte UTF-8 character, such as a curly quote or a dash.
  return isBlank(before) || before == '(' || before == '[' || before == '"' || before == '\'' ||
         static_cast<unsigned char>(before) >= 0x80;
}

// An underscore closes italics at the end of a word: before a blank,
// punctuation, or the end.
bool closesItalics(std::string_view text, std::size_t at) {
  if (at == 0 || isBlank(text[at - 1])) return false;
  if (at + 1 >= text.size()) return true;
  const auto after = static_cast<unsigned char>(text[at + 1]);
  return !std::isalnum(after) && after != ITALICS_MARK;
}

// Underscores inside words are passed over: in "_snake_case_" the one at 6 has a letter after it,
// so 11 is returned.
std::size_t closingMark(std::string_view text, std::size_t open) {
  for (std::size_t at = open + 1; at < text.size(); ++at) {
    if (text[at] == ITALICS_MARK && closesItalics(text, at)) return at;
  }
  return std::string_view::npos;
}

class InlineBuilder {
 public:
  explicit InlineBuilder(const NoteLookup& noteFor) : noteFor_(noteFor) {}

  Inlines parse(std::string_view text) {
    Inlines out;
    std::string pending;
    auto flush = [&] {
      if (!pending.empty()) out.push_back(textInline(std::move(pending)));
      // A moved-from string has no specified content, so it is emptied before reuse.
      pending.clear();
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
      const char c = text[at];
      if (c == ITALICS_MARK && opensItalics(text, at)) {
        const std::size_t close = closingMark(text, at);
        if (close != std::string_view::npos) {
          flush();
          out.push_back(spanInline(Inline::Kind::Italics, parse(text.substr(at + 1, close - at - 1))));
          at = close;
          continue;
        }
      }
      if (c == '[') {
        const std::size_t close = text.find(']', at);
        if (close != std::string_view::npos && isNoteLabel(text.substr(at + 1, close - at - 1))) {
          // A lookup may count its calls to tell references apart, so each label is asked exactly
          // once, even when the answer is nothing.
          if (std::optional<Inlines> note = noteFor_(text.substr(at + 1, close - at - 1))) {
            // The note stands against the word before it.
            while (!pending.empty() && isBlank(pending.back())) pending.pop_back();
            flush();
            out.push_back(spanInline(Inline::Kind::Note, std::move(*note)));
            at = close;
            continue;
          }
        }
      }
      pending += c;
    }
    flush();
    return out;
  }

 private:
  // A reference, since a copy would keep its own count across the parses that share a lookup.
  const NoteLookup& noteFor_;
};

}  // namespace

bool isNoteLabel(std::string_view label) {
  if (label == "*") return true;
  if (label.size() == 1 && std::isupper(static_cast<unsigned char>(label[0]))) return true;
  // all_of holds for an empty range, so "[]" needs the explicit test.
  return !label.empty() && label.size() <= LONGEST_NUMBER_LABEL &&
         std::all_of(label.begin(), label.end(), [](unsigned char c) { return std::isdigit(c); });
}

Inlines parsePlainInlines(std::string_view text, const NoteLookup& noteFor) {
  return InlineBuilder(noteFor).parse(text);
}

}  // namespace korven::compiler::import
