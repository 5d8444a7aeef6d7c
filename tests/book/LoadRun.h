// Loads a book from the current directory through the platform, as start-up
// does, over a headless machine whose only key is ENTER.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "book/BookLoader.h"
#include "hosts/headless/ScriptedHost.h"

namespace korven::book::test {

struct LoadRun {
  machine::Machine machine;
  hosts::ScriptedHost host = hosts::ScriptedHost::fromScript("ENTER");
  platform::Platform platform{machine, host};
  Book book;
  std::optional<int> endedWith;  // the exit code when the load ended the program

  void load() {
    if (!loadBook(platform, book)) endedWith = platform.exitCode();
  }
  // The characters of a row of the visible page, without trailing blanks.
  std::string screenRow(int row) {
    std::string text;
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      text += static_cast<char>(cellCharacter(platform.textMemory()[row * SCREEN_COLUMNS + column]));
    }
    return text.substr(0, text.find_last_not_of(std::string(" \0", 2)) + 1);
  }
  std::string word(WordNumber w) const {
    const auto bytes = book.wordBytes(w);
    return {bytes.begin(), bytes.end()};
  }
};

inline std::unique_ptr<LoadRun> loadFromCurrentDirectory() {
  auto run = std::make_unique<LoadRun>();
  run->load();
  return run;
}

}  // namespace korven::book::test
