// korven-render DIR [--margins L,R] [--notes 0|1|2] [--pages N] [--attrs]
//
// Reads the book files in DIR and prints the reading pages as the formatter
// lays them out (see PageRenderer.h for the output form).
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "compiler/BookReader.h"
#include "render/PageRenderer.h"

namespace {

constexpr int USAGE_ERROR = 2;

int usage() {
  std::cerr << "usage: korven-render DIR [--margins L,R] [--notes 0|1|2] [--pages N] [--attrs]\n";
  return USAGE_ERROR;
}

bool parseNumber(std::string_view text, int low, int high, int& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc{} && result.ptr == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korven;
  render::RenderOptions options;
  std::string directory;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    int value = 0;
    if (argument == "--attrs") {
      options.attributes = true;
    } else if (argument == "--margins" && hasValue) {
      const std::string_view pair = argv[++i];
      const auto comma = pair.find(',');
      int right = 0;
      if (comma == std::string_view::npos || !parseNumber(pair.substr(0, comma), 0, format::MAX_MARGIN, value) ||
          !parseNumber(pair.substr(comma + 1), 0, format::MAX_MARGIN, right))
        return usage();
      options.leftMargin = static_cast<std::uint8_t>(value);
      options.rightMargin = static_cast<std::uint8_t>(right);
    } else if (argument == "--notes" && hasValue) {
      if (!parseNumber(argv[++i], 0, 2, value)) return usage();
      options.noteMode = static_cast<std::uint8_t>(value);
    } else if (argument == "--pages" && hasValue) {
      if (!parseNumber(argv[++i], 1, 1 << 20, value)) return usage();
      options.pages = value;
    } else if (!argument.starts_with("--") && directory.empty()) {
      directory = argument;
    } else {
      return usage();
    }
  }
  if (directory.empty()) return usage();
  try {
    const auto book = compiler::readBook(compiler::readBookFiles(directory));
    render::renderBook(*book, options, std::cout);
  } catch (const std::exception& error) {
    std::cerr << "korven-render: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
