// The word pointer's keys: the mouse-aware read and the beep.
#pragma once

#include "commands/PointerInput.h"
#include "ui/Input.h"

namespace korven::commands {

class ReaderPointerInput final : public PointerInput {
 public:
  explicit ReaderPointerInput(ui::Input& input) : input_(input) {}
  std::optional<Key> readKey() override { return input_.waitInput(); }
  void beep() override { input_.beep(); }

 private:
  ui::Input& input_;
};

}  // namespace korven::commands
