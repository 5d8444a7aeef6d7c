// Runs the korven program headless, in the test's process, in the current
// directory, on a book compiled by the test, and reads back the final
// screen dump.
//
//   testing::TempDirectory directory;
//   writeFixtureBook({{3, "Some text."}});
//   const ReaderRun run = runReader("ENTER PGDN");
//   EXPECT_EQ(run.screen.text(0, 12, 4), "Some");
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/Compiler.h"
#include "compiler/GlyphSource.h"
#include "support/HeadlessRun.h"

namespace korven::test {

constexpr int DUMP_ROWS = 25;
constexpr int DUMP_COLUMNS = 80;
constexpr int BEEP_TICKS = 5;

// The final screen as the dump has it: character codes and attributes.
struct Screen {
  std::array<std::string, DUMP_ROWS> chars;  // the character codes, one byte a cell
  std::array<std::string, DUMP_ROWS> attrs;  // two hex digits a cell
  int mode = 0;
  int visiblePage = 0;
  int beeps = 0;
  int ticks = 0;
  bool cursorVisible = false;
  int cursorRow = 0;
  int cursorColumn = 0;
  int cursorStart = 0;  // scan lines of the cursor shape
  int cursorEnd = 0;
  std::vector<std::array<int, 3>> dac;

  std::string text(int row, int column, int count) const { return chars[row].substr(column, count); }
  std::string row(int r) const { return chars[r]; }
  std::string attributes(int row, int column, int count) const { return attrs[row].substr(2 * column, 2 * count); }
  bool operator==(const Screen& other) const { return chars == other.chars && attrs == other.attrs; }
};

struct ReaderRun {
  int exitCode = -1;
  Screen screen;
};

// `hex` written `count` times: a run of equal cells in a dump row.
inline std::string repeated(const std::string& hex, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += hex;
  return out;
}

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace detail {

inline std::string hexToBytes(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

}  // namespace detail

// Throws when the file is missing or is not a whole dump.
inline Screen readDump(const std::filesystem::path& path) {
  const nlohmann::json dump = nlohmann::json::parse(fileText(path));
  Screen screen;
  for (int r = 0; r < DUMP_ROWS; ++r) {
    screen.chars[r] = detail::hexToBytes(dump.at("chars").at(r).get<std::string>());
    screen.attrs[r] = dump.at("attrs").at(r).get<std::string>();
  }
  screen.mode = dump.at("mode").get<int>();
  screen.visiblePage = dump.at("visiblePage").get<int>();
  screen.beeps = dump.at("beeps").get<int>();
  screen.ticks = dump.at("ticks").get<int>();
  const nlohmann::json& cursor = dump.at("cursor");
  screen.cursorVisible = cursor.at("visible").get<bool>();
  screen.cursorRow = cursor.at("row").get<int>();
  screen.cursorColumn = cursor.at("col").get<int>();
  screen.cursorStart = cursor.at("start").get<int>();
  screen.cursorEnd = cursor.at("end").get<int>();
  screen.dac = dump.at("dac").get<std::vector<std::array<int, 3>>>();
  return screen;
}

// Runs korven headless, in-process, with the key script and the arguments
// after it (a DOS switch, host options), the final screen dumped to
// final.json, and reads that back.
inline ReaderRun runReader(const std::string& keys, const Arguments& after = {}) {
  std::filesystem::remove("final.json");
  Arguments arguments = {"--headless", "--keys", keys, "--dump", "final.json"};
  arguments.insert(arguments.end(), after.begin(), after.end());
  ReaderRun run;
  run.exitCode = runHeadless(arguments);
  run.screen = readDump("final.json");
  return run;
}

// As runReader, with the key script read from a file (--script).
inline ReaderRun runScript(const std::string& script) {
  std::ofstream("keys.txt", std::ios::trunc) << script;
  return runReader("", {"--script", "keys.txt"});
}

// A help section of exactly one screen: 25 lines of their own.
inline std::string helpSection() {
  std::string text;
  for (int line = 1; line <= DUMP_ROWS; ++line) text += "Help line " + std::to_string(line) + ".|\n";
  return text;
}

// Compiles a book of the given sections (filler for the others, the help
// section of one screen unless given) into the current directory: its
// three files, without KORVEN.FCO, so that the reader reads it with the
// built-in fixed data (the default book's title screen and seven chapters).
inline void writeFixtureBook(std::map<int, std::string> sections, bool withPicture = false) {
  if (!sections.contains(0)) sections[0] = helpSection();
  std::optional<compiler::GreyImage> picture;
  if (withPicture) {
    // A small grey ramp, darker to the right.
    picture = compiler::GreyImage{64, 40, {}};
    for (int y = 0; y < picture->height; ++y)
      for (int x = 0; x < picture->width; ++x) picture->pixels.push_back(static_cast<std::uint8_t>(255 - 4 * x));
  }
  compiler::BookFiles files =
      compiler::compileBook(compiler::fixtureBook(sections), compiler::defaultGlyphSource(), picture);
  files.fco.reset();
  compiler::writeBookFiles(files, std::filesystem::current_path());
}

// Compiles a whole source, its fixed data with it, into the current
// directory; `glyphs` default to the boxes of the default glyph source.
inline void writeBook(const std::string& source, const std::string& glyphs = compiler::defaultGlyphSource()) {
  compiler::CompileOptions options;
  options.sourceName = "book.txt";
  compiler::writeBookFiles(compiler::compileBook(source, glyphs, std::nullopt, options),
                           std::filesystem::current_path());
}

}  // namespace korven::test
