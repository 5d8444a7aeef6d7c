// korven-pack: compiles a book source into the reader's three book files,
// and decodes compiled books back. Usage in COMMANDS below.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/BoundedFile.h"
#include "common/NumberOption.h"
#include "common/ProgramFolder.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "compiler/Dump.h"
#include "compiler/WebSite.h"
#include "compiler/import/Import.h"
#include "compiler/import/ImportedSite.h"

namespace {

using namespace korven::compiler;

// Each command with its usage, which `korven-pack COMMAND --help` shows
// alone and `korven-pack --help` shows with all the others.
struct Command {
  std::string_view name;
  std::string_view operand;  // what it needs one of; empty for none
  std::string_view usage;
};

// A command's name must also have its branch in run: an entry without one would fall through to
// the last branch and print the glyph source. The order here is the order of the full usage text.
constexpr Command COMMANDS[] = {
    {"build", "SOURCE",
     "  korven-pack build SOURCE [--glyphs GLYPHS] [--picture IMAGE] [-o DIR]\n"
     "                    [--no-front-coding] [--fragments N]\n"
     "      compile SOURCE (UTF-8 book source) into DIR (default .): KORVEN.DCO,\n"
     "      KORVEN.TCO and, with a PNG or PGM picture, KORVEN.PCO; without\n"
     "      --glyphs the built-in glyphs, the default book's\n"},
    {"dump", "DIR",
     "  korven-pack dump [--json] DIR\n"
     "      decode the book in DIR: classes, checkpoints, section starts, words\n"},
    {"bench", "SOURCE",
     "  korven-pack bench SOURCE [--glyphs GLYPHS]\n"
     "      compiled sizes of the lexicon and the stream beside gzip -9 and xz -9\n"},
    {"import", "FILE",
     "  korven-pack import FILE [-o DIR] [--single] [--keep-source]\n"
     "      make a compiled book of FILE: plain text (UTF-8 or Latin-1), Markdown\n"
     "      (.md) or EPUB (.epub); a text too large for one book becomes volumes\n"
     "      DIR/1, DIR/2, ... (--single refuses it instead); --keep-source writes\n"
     "      the book source made of it beside the files, as book.txt\n"},
    {"web", "BOOKDIR or FILE",
     "  korven-pack web BOOKDIR|FILE [-o SITE] [--web-files DIR]\n"
     "      publish the book compiled in BOOKDIR, or any FILE import takes, as a\n"
     "      web page: SITE (default .) gets index.html, the reader (korven.wasm\n"
     "      and its scripts) and the book's files, for any static web server\n"
     "      (scripts/serve-web.sh SITE); a book in volumes gets a site for each\n"
     "      and an index.html that links them\n"},
    {"glyphs", "",
     "  korven-pack glyphs\n"
     "      print the built-in glyph source, a start for your own\n"},
};

constexpr std::string_view USAGE_HEAD = "usage:\n";
constexpr std::string_view USAGE_TAIL =
    "  korven-pack COMMAND --help\n"
    "      the usage of one command\n"
    "  korven-pack --help, --version\n"
    "      this text; the version\n";

std::string usage() {
  std::string text(USAGE_HEAD);
  for (const Command& command : COMMANDS) text += command.usage;
  return text += USAGE_TAIL;
}

const Command* commandNamed(std::string_view name) {
  for (const Command& command : COMMANDS) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// Exit status 1 is for input refused or work that failed, 2 for a command line that cannot be
// used.
constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;

// Far more than any source whose book the reader's stores hold, comments
// and all; and far more than a glyph source of the patched codes with its
// notes. A larger input is refused before it fills the memory.
constexpr std::size_t SOURCE_LIMIT = std::size_t{64} << 20;
constexpr std::size_t GLYPH_SOURCE_LIMIT = std::size_t{1} << 20;

// Turns the error text readBoundedFile reports into a CompileError, which main ends with
// EXIT_REFUSED. The bytes are moved out, as a source may run to 64 MiB.
std::string readText(const std::string& path, std::size_t limit) {
  korven::BoundedFile read = korven::readBoundedFile(path, limit);
  if (!read.error.empty()) throw CompileError(read.error);
  return std::move(read.bytes);
}

// What parseArguments found, whichever command it is for. An empty optional means the default: the
// built-in glyphs, no picture, or the page files beside the program.
struct Arguments {
  std::vector<std::string> positional;
  std::optional<std::string> glyphs;
  std::optional<std::string> picture;
  std::string output = ".";
  std::optional<std::string> webFiles;
  bool json = false;
  bool help = false;  // --help or -h after the command
  bool single = false;
  bool keepSource = false;
  CompileOptions options;
};

bool isHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }
// Asked only of the first argument: after a command, --version is an unknown option, while --help
// is accepted there.
bool isVersion(std::string_view argument) { return argument == "--version" || argument == "-V"; }

// Throws korven::OptionError naming the option and the value it cannot use.
Arguments parseArguments(int argc, char** argv) {
  Arguments arguments;
  // argv[0] is the program and argv[1] the command, which run has already looked up.
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    // Takes the next argument and steps i past it, so the loop does not read it again. It is taken
    // whatever it looks like: in "-o --json" the folder is "--json".
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw korven::OptionError(argument + " needs a value");
      return argv[++i];
    };
    if (argument == "--glyphs") {
      arguments.glyphs = value();
    } else if (argument == "--picture") {
      arguments.picture = value();
    } else if (argument == "-o") {
      arguments.output = value();
    } else if (argument == "--web-files") {
      arguments.webFiles = value();
    } else if (argument == "--json") {
      arguments.json = true;
    } else if (isHelp(argument)) {
      // Only noted, so the arguments after it are still checked and a bad option there is reported
      // instead of the help.
      arguments.help = true;
    } else if (argument == "--single") {
      arguments.single = true;
    } else if (argument == "--keep-source") {
      arguments.keepSource = true;
    } else if (argument == "--no-front-coding") {
      arguments.options.frontCoding = false;
    } else if (argument == "--fragments") {
      // argument is a copy, so it still names the option after value() has moved i on.
      arguments.options.maxFragments =
          static_cast<int>(korven::numberOption(argument, value(), 0, korven::book::FRAGMENT_COUNT));
    } else if (argument.starts_with("-") && argument != "-") {
      // A lone "-" does not reach this and counts as an operand.
      throw korven::OptionError("unknown option " + argument);
    } else {
      arguments.positional.push_back(argument);
    }
  }
  return arguments;
}

// Shared by build and bench. Needs the one positional argument, which run has checked. The glyph
// and picture files are read here, and a glyph file that cannot be read throws before anything is
// compiled.
BookFiles compileFrom(const Arguments& arguments, std::string_view source) {
  CompileOptions options = arguments.options;
  options.sourceName = arguments.positional[0];
  std::string glyphs;
  if (arguments.glyphs) {
    options.glyphName = *arguments.glyphs;
    glyphs = readText(*arguments.glyphs, GLYPH_SOURCE_LIMIT);
  } else {
    glyphs = defaultGlyphSource();
  }
  std::optional<GreyImage> picture;
  if (arguments.picture) {
    options.pictureName = *arguments.picture;
    picture = readGreyImage(*arguments.picture);
  }
  return compileBook(source, glyphs, picture, options);
}

std::string readSource(const Arguments& arguments) { return readText(arguments.positional[0], SOURCE_LIMIT); }

// Makes the path one shell word. A single quote cannot stand inside single quotes, so each one
// closes the string, adds an escaped quote and reopens it: it's turns into 'it'\''s'.
std::string quoted(const std::string& path) {
  std::string text = "'";
  for (char c : path) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

// Size of the source file compressed by an external tool; 0 if it fails.
long compressedSize(const std::string& tool, const std::string& path) {
  // wc counts the compressed bytes, so nothing is stored. A tool that is missing leaves wc no
  // input and it prints 0; the tool's own error text is dropped to keep the table whole.
  const std::string command = tool + " -9 -c " + quoted(path) + " 2>/dev/null | wc -c";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return 0;
  long size = 0;
  if (std::fscanf(pipe, "%ld", &size) != 1) size = 0;
  pclose(pipe);
  return size;
}

int bench(const Arguments& arguments) {
  const std::string sourceText = readSource(arguments);
  // The clock starts after the source is read, so the time covers compiling and the reading of a
  // glyph or picture file.
  const auto started = std::chrono::steady_clock::now();
  const BookFiles files = compileFrom(arguments, sourceText);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const BookFigures& f = files.figures;
  const std::size_t lexicon = f.lengthCodeBytes + f.fragmentBytes + f.packedTextBytes;
  const std::string& source = arguments.positional[0];
  std::printf("source                %10zu bytes\n", sourceText.size());
  std::printf("words                 %10u (classes", f.entryCount - 1);
  for (std::uint32_t size : f.classSizes) std::printf(" %u", size);
  std::printf(")\n");
  std::printf("tokens                %10zu\n", f.tokenCount);
  std::printf("word text             %10zu bytes (raw %zu)\n", f.wordTextBytes, f.rawTextBytes);
  std::printf("lexicon               %10zu bytes (lengths %zu, fragments %zu [%d], text %zu)\n", lexicon,
              f.lengthCodeBytes, f.fragmentBytes, f.fragmentCount, f.packedTextBytes);
  std::printf("token stream          %10zu bytes\n", f.streamBytes);
  std::printf("lexicon + stream      %10zu bytes\n", lexicon + f.streamBytes);
  // gzip and xz read the file at the path again, not the text in memory, so the path must name a
  // file that can be read more than once.
  std::printf("gzip -9 of the source %10ld bytes\n", compressedSize("gzip", source));
  std::printf("xz -9 of the source   %10ld bytes\n", compressedSize("xz", source));
  std::printf("compile time          %10.3f s\n", seconds);
  return 0;
}

// The page's files: those named, else those beside the program, where an
// install puts them (the build tree holds them at the same place from its
// korven-pack).
std::filesystem::path pageFilesFor(const Arguments& arguments) {
  if (arguments.webFiles) return *arguments.webFiles;
  return korven::folderFromProgram(KORVEN_WEB_FROM_PROGRAM);
}

// Whether the path names a folder; a path the system cannot look at names
// none.
bool namesFolder(const std::string& path) {
  std::error_code unknown;
  // With the error code is_directory returns false instead of throwing, so web hands a missing
  // path to the import.
  return std::filesystem::is_directory(path, unknown);
}

// What the tool left out and goes on without, on the error stream.
void note(const std::string& message) {
  // Callers pass their note without checking it, as an empty one prints nothing.
  if (!message.empty()) std::cerr << "korven-pack: " << message << "\n";
}

int run(int argc, char** argv) {
  // Without a command the usage goes to the error stream with status 2; asked for, it goes to
  // standard output with 0.
  if (argc < 2) {
    std::cerr << usage();
    return EXIT_USAGE;
  }
  const std::string name = argv[1];
  if (isHelp(name)) {
    std::cout << usage();
    return 0;
  }
  if (isVersion(name)) {
    std::cout << "korven-pack " << KORVEN_VERSION << "\n";
    return 0;
  }
  const Command* known = commandNamed(name);
  if (known == nullptr) throw korven::OptionError("unknown command '" + name + "'");
  // The command is looked up before its options are parsed, so a misspelled command is reported
  // ahead of a bad option.
  const Arguments arguments = parseArguments(argc, argv);
  // Comes before the operand count, so "korven-pack build --help" works without a SOURCE.
  if (arguments.help) {
    std::cout << USAGE_HEAD << known->usage;
    return 0;
  }
  // One operand or none; past this check positional[0] exists for each command but glyphs.
  const std::size_t wanted = known->operand.empty() ? 0 : 1;
  if (arguments.positional.size() != wanted) {
    throw korven::OptionError(wanted == 0 ? "korven-pack " + name + " takes no file"
                                          : "korven-pack " + name + " needs one " + std::string(known->operand));
  }
  if (name == "build") {
    // compileFrom finishes before writeBookFiles starts, so a refused source writes nothing. The
    // source string is a temporary that lives until the whole statement ends, which the
    // string_view made of it needs.
    writeBookFiles(compileFrom(arguments, readSource(arguments)), arguments.output);
  } else if (name == "dump") {
    const BookFolder folder = readBookFolder(arguments.positional[0]);
    // The note goes to the error stream, so standard output holds only the dump and --json can be
    // piped on.
    note(folder.pictureNote);
    const bool fixedDataFile = folder.files.fco.has_value();
    std::cout << (arguments.json ? dumpJson(*folder.book, fixedDataFile) : dumpListing(*folder.book, fixedDataFile));
  } else if (name == "bench") {
    return bench(arguments);
  } else if (name == "import") {
    const import::ImportedBook book = import::importBook(arguments.positional[0], {arguments.single});
    // The report is shown before writing, so it is seen even if writing fails.
    std::cerr << book.report;
    import::writeImportedBook(book, arguments.output, arguments.keepSource);
  } else if (name == "web" && !namesFolder(arguments.positional[0])) {
    const std::filesystem::path pageFiles = pageFilesFor(arguments);
    const import::ImportedBook book = import::importBook(arguments.positional[0], {arguments.single});
    std::cerr << book.report;
    import::writeImportedSite(book, pageFiles, arguments.output);
  } else if (name == "web") {
    // Reached only when the operand is a folder, since the branch above takes web with anything
    // else.
    note(writeWebSite(arguments.positional[0], pageFilesFor(arguments), arguments.output));
  } else {
    // Only glyphs is left: commandNamed has refused names outside the table.
    std::cout << defaultGlyphSource();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // At a file size limit a write fails and the build says so, instead of
  // the signal ending the tool half way.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return run(argc, argv);
  } catch (const korven::OptionError& error) {
    // A wrong command line is the one failure that repeats the usage.
    std::cerr << "korven-pack: " << error.what() << "\n" << usage();
    return EXIT_USAGE;
  } catch (const CompileError& error) {
    std::cerr << "korven-pack: " << error.what() << "\n";
    return EXIT_REFUSED;
  } catch (const std::exception& error) {
    std::cerr << "korven-pack: " << error.what() << "\n";
    return EXIT_REFUSED;
  }
}
