// The one kind of failure of the compiler: a book it refuses, with a message
// that says why and where: "book.txt:12:5: what" for a fault in the source,
// "book.txt: what" for one of the whole book, "title.png: what" for one of
// the picture.
#pragma once

#include <stdexcept>
#include <string>

namespace korven::compiler {

struct SourceLocation {
  std::string file;
  int line = 0;
  int column = 0;
};

class CompileError : public std::runtime_error {
 public:
  // A message that names its file itself, or one that `placeIn` will place.
  explicit CompileError(const std::string& message) : std::runtime_error(message), message_(message) {}
  CompileError(const SourceLocation& where, const std::string& message)
      : CompileError(where.file + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) + ": " +
                     message) {
    placed_ = true;
  }

  const char* what() const noexcept override { return message_.c_str(); }

  // Leads the message with the file the refusal is about, unless it names
  // its place already; the stage that refused did not know the file.
  void placeIn(const std::string& file) {
    if (placed_) return;
    message_ = file + ": " + message_;
    placed_ = true;
  }

 private:
  std::string message_;
  bool placed_ = false;
};

// A book larger than the reader's files hold (words, word text, the token
// stream): `korven-pack import` splits such a text into volumes.
class CapacityError : public CompileError {
 public:
  using CompileError::CompileError;
};

// A text without sections placed that is too short, or too little divided,
// for the book's 17 sections: `korven-pack import` gives such a volume more
// of the text.
class SectionPlacementError : public CompileError {
 public:
  explicit SectionPlacementError(const CompileError& error) : CompileError(error.what()) {}
};

}  // namespace korven::compiler
