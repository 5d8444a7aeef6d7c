// korven-pack: compiles a book source into the reader's three book files,
// and decodes compiled books back. Usage in USAGE below.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "compiler/Dump.h"

namespace {

using namespace korven::compiler;

constexpr char USAGE[] =
    "usage:\n"
    "  korven-pack build SOURCE [--glyphs GLYPHS] [--picture IMAGE] [-o DIR]\n"
    "                    [--no-front-coding] [--fragments N]\n"
    "      compile SOURCE (UTF-8 book source) into DIR (default .): KORVEN.DCO,\n"
    "      KORVEN.TCO and, with a PNG or PGM picture, KORVEN.PCO\n"
    "  korven-pack dump [--json] DIR\n"
    "      decode the book in DIR: classes, checkpoints, section starts, words\n"
    "  korven-pack bench SOURCE [--glyphs GLYPHS]\n"
    "      compiled sizes of the lexicon and the stream beside gzip -9 and xz -9\n"
    "  korven-pack glyphs\n"
    "      print a complete glyph source of plain boxes, a start for your own\n";

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CompileError("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Arguments {
  std::vector<std::string> positional;
  std::optional<std::string> glyphs;
  std::optional<std::string> picture;
  std::string output = ".";
  bool json = false;
  CompileOptions options;
};

std::optional<Arguments> parseArguments(int argc, char** argv) {
  Arguments arguments;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> given;
    if (argument == "--glyphs") {
      if (!(arguments.glyphs = value())) return std::nullopt;
    } else if (argument == "--picture") {
      if (!(arguments.picture = value())) return std::nullopt;
    } else if (argument == "-o") {
      if (!(given = value())) return std::nullopt;
      arguments.output = *given;
    } else if (argument == "--json") {
      arguments.json = true;
    } else if (argument == "--no-front-coding") {
      arguments.options.frontCoding = false;
    } else if (argument == "--fragments") {
      if (!(given = value())) return std::nullopt;
      arguments.options.maxFragments = std::stoi(*given);
      if (arguments.options.maxFragments < 0 || arguments.options.maxFragments > korven::book::FRAGMENT_COUNT) {
        return std::nullopt;
      }
    } else if (argument.starts_with("-") && argument != "-") {
      return std::nullopt;
    } else {
      arguments.positional.push_back(argument);
    }
  }
  return arguments;
}

BookFiles compileFrom(const Arguments& arguments) {
  const std::string& sourcePath = arguments.positional[0];
  CompileOptions options = arguments.options;
  options.sourceName = sourcePath;
  std::string glyphs;
  if (arguments.glyphs) {
    options.glyphName = *arguments.glyphs;
    glyphs = readText(*arguments.glyphs);
  } else {
    std::cerr << "korven-pack: no --glyphs given; the book's own glyphs are plain boxes\n";
    glyphs = defaultGlyphSource();
  }
  std::optional<GreyImage> picture;
  if (arguments.picture) picture = readGreyImage(*arguments.picture);
  return compileBook(readText(sourcePath), glyphs, picture, options);
}

std::string quoted(const std::string& path) {
  std::string text = "'";
  for (char c : path) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

// Size of the source file compressed by an external tool; 0 if it fails.
long compressedSize(const std::string& tool, const std::string& path) {
  const std::string command = tool + " -9 -c " + quoted(path) + " 2>/dev/null | wc -c";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return 0;
  long size = 0;
  if (std::fscanf(pipe, "%ld", &size) != 1) size = 0;
  pclose(pipe);
  return size;
}

int bench(const Arguments& arguments) {
  const auto started = std::chrono::steady_clock::now();
  const BookFiles files = compileFrom(arguments);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const BookFigures& f = files.figures;
  const std::size_t lexicon = f.lengthCodeBytes + f.fragmentBytes + f.packedTextBytes;
  const std::string& source = arguments.positional[0];
  std::printf("source                %10zu bytes\n", readText(source).size());
  std::printf("words                 %10u (classes", f.entryCount - 1);
  for (std::uint32_t size : f.classSizes) std::printf(" %u", size);
  std::printf(")\n");
  std::printf("tokens                %10zu\n", f.tokenCount);
  std::printf("word text             %10zu bytes (raw %zu)\n", f.wordTextBytes, f.rawTextBytes);
  std::printf("lexicon               %10zu bytes (lengths %zu, fragments %zu [%d], text %zu)\n", lexicon,
              f.lengthCodeBytes, f.fragmentBytes, f.fragmentCount, f.packedTextBytes);
  std::printf("token stream          %10zu bytes\n", f.streamBytes);
  std::printf("lexicon + stream      %10zu bytes\n", lexicon + f.streamBytes);
  std::printf("gzip -9 of the source %10ld bytes\n", compressedSize("gzip", source));
  std::printf("xz -9 of the source   %10ld bytes\n", compressedSize("xz", source));
  std::printf("compile time          %10.3f s\n", seconds);
  return 0;
}

int run(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << USAGE;
    return EXIT_USAGE;
  }
  const std::string command = argv[1];
  const std::optional<Arguments> arguments = parseArguments(argc, argv);
  if (!arguments) {
    std::cerr << USAGE;
    return EXIT_USAGE;
  }
  const std::size_t wanted = command == "glyphs" ? 0 : 1;
  if (arguments->positional.size() != wanted) {
    std::cerr << USAGE;
    return EXIT_USAGE;
  }
  if (command == "build") {
    writeBookFiles(compileFrom(*arguments), arguments->output);
  } else if (command == "dump") {
    const auto book = readBook(readBookFiles(arguments->positional[0]));
    std::cout << (arguments->json ? dumpJson(*book) : dumpListing(*book));
  } else if (command == "bench") {
    return bench(*arguments);
  } else if (command == "glyphs") {
    std::cout << defaultGlyphSource();
  } else {
    std::cerr << USAGE;
    return EXIT_USAGE;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const CompileError& error) {
    std::cerr << "korven-pack: " << error.what() << "\n";
    return EXIT_REFUSED;
  } catch (const std::exception& error) {
    std::cerr << "korven-pack: " << error.what() << "\n";
    return EXIT_REFUSED;
  }
}
