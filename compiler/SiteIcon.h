// The published book's icon, drawn from the book: its picture as the
// picture view shows it, centred on black in a square; a book without one
// shows its title in its own font, in the title screen's colours.
#pragma once

#include <cstdint>
#include <span>

#include "book/Book.h"
#include "machine/Renderer.h"

namespace korven::compiler {

// `bookFile` is the book's KORVEN.DCO, whose font patch draws the title.
machine::Frame siteIcon(const book::Book& book, std::span<const std::uint8_t> bookFile);

}  // namespace korven::compiler
