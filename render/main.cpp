// korven-render DIR [--margins L,R] [--notes 0|1|2] [--pages N] [--attrs]
// korven-render --help, --version
//
// Reads the book files in DIR and prints the reading pages as the formatter
// lays them out (see PageRenderer.h for the output form).
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "common/NumberOption.h"
#include "compiler/BookReader.h"
#include "render/PageRenderer.h"

namespace {

using namespace korven;

constexpr int USAGE_ERROR = 2;
constexpr int MAX_PAGES = 1 << 20;
constexpr char USAGE[] =
    "usage: korven-render DIR [--margins L,R] [--notes 0|1|2] [--pages N] [--attrs]\n"
    "       korven-render --help, --version\n";

// The options start from the defaults of RenderOptions, so one not given on the command line keeps
// its default, such as margins of 12.
struct Arguments {
  render::RenderOptions options;
  std::string directory;
  bool help = false;     // --help, -h: the usage and nothing else
  bool version = false;  // --version, -V
};

// Throws korven::OptionError naming the option and the value it cannot use.
Arguments parseArguments(int argc, char** argv) {
  Arguments arguments;
  render::RenderOptions& options = arguments.options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Takes the argument after the option and moves i onto it, so the loop does not read the value
    // again as an option or a DIR. For --pages at index 2, i becomes 3 and the loop goes on at 4.
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) throw OptionError(std::string(argument) + " needs a value");
      return argv[++i];
    };
    if (argument == "--help" || argument == "-h") {
      arguments.help = true;
    } else if (argument == "--version" || argument == "-V") {
      arguments.version = true;
    } else if (argument == "--attrs") {
      options.attributes = true;
    } else if (argument == "--margins") {
      const std::string_view pair = value();
      // Splits at the first comma: "10,14" gives left 10 and right 14. Any further comma stays in
      // the right part and goes to numberOption with it.
      const auto comma = pair.find(',');
      if (comma == std::string_view::npos) throw OptionError("--margins: '" + std::string(pair) + "' is not L,R");
      options.leftMargin =
          static_cast<std::uint8_t>(numberOption("--margins", pair.substr(0, comma), 0, format::MAX_MARGIN));
      options.rightMargin =
          static_cast<std::uint8_t>(numberOption("--margins", pair.substr(comma + 1), 0, format::MAX_MARGIN));
    } else if (argument == "--notes") {
      options.noteMode = static_cast<std::uint8_t>(numberOption(argument, value(), 0, format::LAST_STORED_NOTE_MODE));
    } else if (argument == "--pages") {
      // The lower bound is 1 because 0 stands for the whole book in RenderOptions; that is had by
      // leaving the option out.
      options.pages = static_cast<int>(numberOption(argument, value(), 1, MAX_PAGES));
    } else if (argument.starts_with("-")) {
      // Reached after the known options have been tried, so a leading dash here is an error and
      // not a directory. A directory named that way has to be given as ./-name.
      throw OptionError("unknown option " + std::string(argument));
    } else if (!arguments.directory.empty()) {
      throw OptionError("one DIR only, not also '" + std::string(argument) + "'");
    } else {
      arguments.directory = argument;
    }
  }
  // Checked after the loop, so --help or --version excuses a missing DIR wherever it stands. A bad
  // option beside them still throws.
  if (arguments.directory.empty() && !arguments.help && !arguments.version) {
    throw OptionError("needs the DIR of a compiled book");
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Arguments arguments = parseArguments(argc, argv);
    // Help is tested first and so wins when both flags are given; neither reads a book.
    if (arguments.help) {
      std::cout << USAGE;
      return 0;
    }
    if (arguments.version) {
      std::cout << "korven-render " << KORVEN_VERSION << '\n';
      return 0;
    }
    const compiler::BookFolder folder = compiler::readBookFolder(arguments.directory);
    render::renderBook(*folder.book, arguments.options, std::cout);
  } catch (const OptionError& error) {
    // A bad command line gets the usage text and status 2; another standard exception gets its
    // message alone and status 1.
    std::cerr << "korven-render: " << error.what() << '\n' << USAGE;
    return USAGE_ERROR;
  } catch (const std::exception& error) {
    std::cerr << "korven-render: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
