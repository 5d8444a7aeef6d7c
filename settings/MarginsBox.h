// The margins box of the M key: the two margins edited with the arrow keys,
// HOME and END, ENTER keeping the pair and ESCAPE leaving them.
#pragma once

#include <cstdint>
#include <optional>

#include "ui/Dialog.h"
#include "ui/Input.h"
#include "ui/TextPage.h"

namespace korven::settings {

struct Margins {
  std::uint8_t left = 0;
  std::uint8_t right = 0;
  friend bool operator==(const Margins&, const Margins&) = default;
};

// Nothing when cancelled. The page under the box is put back either way and
// is otherwise not touched. Nothing too, with the box left standing, when
// the program ends while it waits.
std::optional<Margins> editMargins(ui::DialogState& dialog, const ui::TextPage& page, ui::Input& input,
                                   Margins current);

}  // namespace korven::settings
