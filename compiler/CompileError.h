// The one kind of failure of the compiler: a book it refuses, with a message
// that says why (and, for a source fault, where).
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
  explicit CompileError(const std::string& message) : std::runtime_error(message) {}
  CompileError(const SourceLocation& where, const std::string& message)
      : std::runtime_error(where.file + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) + ": " +
                           message) {}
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
