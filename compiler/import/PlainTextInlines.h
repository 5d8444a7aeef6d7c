// The markup plain texts carry inside a paragraph: _italics_ between
// underscores at the edges of words, and note references such as [1] or [A]
// whose note stands elsewhere in the text.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "compiler/import/Document.h"

namespace korven::compiler::import {

// The note a reference's label names, asked in the order of the text;
// nothing when the label is no reference (it is then kept as text).
using NoteLookup = std::function<std::optional<Inlines>(std::string_view label)>;

// Whether `[label]` is written like a note reference: one to three digits,
// a capital letter or an asterisk.
bool isNoteLabel(std::string_view label);

Inlines parsePlainInlines(std::string_view text, const NoteLookup& noteFor);

}  // namespace korven::compiler::import
