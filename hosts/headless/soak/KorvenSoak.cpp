// korven-soak: random key scripts against the whole reader on the headless
// host, from random places of the default book and of a book that fills
// the reader's stores, with random margins, note modes and scroll speeds.
// At the place, PAGE DOWN then PAGE UP and UP then DOWN must bring back the
// first row (unless the first key of the pair changes nothing at an end of
// the book); after the random items the run must have ended with 0 or 3 on
// a screen of 25 rows.
//
//   korven-soak ITEMS DEFAULT_BOOK_DIR [SEED]
//
// runs scripts until ITEMS random items (keys, mouse items, waits) have
// been made; prints the first failing script and ends with 1, or a summary
// (with how many items the reader took before a quit ended it) and 0.
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/Utf8.h"
#include "compiler/Compiler.h"
#include "compiler/GlyphSource.h"
#include "format/FormatterState.h"
#include "hosts/headless/KeyScript.h"
#include "hosts/headless/ScriptedHost.h"
#include "hosts/headless/soak/SoakRun.h"
#include "hosts/headless/soak/SoakScript.h"
#include "settings/ConfigFile.h"
#include "settings/ConfigRecords.h"
#include "settings/Settings.h"
#include "tests/book/LargeBookSource.h"

namespace {

using namespace korven;
namespace soak = korven::hosts::soak;
namespace fs = std::filesystem;

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr int MOST_ITEMS = 120;
constexpr int MARGIN_CHOICES = format::MAX_MARGIN + 1;
constexpr int SPEED_CHOICES = settings::SLOWEST_SCROLL_SPEED + 1;
constexpr int NOTE_MODES = format::LAST_STORED_NOTE_MODE + 1;
// One script in GREY_ODDS runs with the grey colours switch.
constexpr int GREY_ODDS = 8;

struct SoakBook {
  std::string name;
  fs::path folder;
  bool hasPicture = false;
};

struct Script {
  const SoakBook* book = nullptr;
  settings::Settings settings;
  std::string commandTail;
  std::string place;
  std::string items;
};

int below(std::mt19937& random, int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }

// A folder for what the reader writes, holding only a KORVEN.CNF of the
// script's settings.
void prepareState(const fs::path& folder, const settings::Settings& chosen) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::vector<std::uint8_t> bytes = settings::encodeConfigRecords(chosen, settings::BookmarkStore{});
  std::ofstream(folder / settings::CONFIG_FILE_NAME, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A copy to a printer goes to a file beside the settings, never to paper.
platform::PrinterSetup printersIn(const fs::path& folder) {
  platform::PrinterSetup printers;
  for (int port = 0; port < platform::PRINTER_PORTS; ++port) {
    printers.portPaths[static_cast<std::size_t>(port)] =
        (folder / ("lpt" + std::to_string(port + 1) + ".out")).string();
  }
  printers.spoolerCommand = "cat > '" + (folder / "prn.out").string() + "'";
  return printers;
}

[[noreturn]] void fail(const Script& script, const std::string& what, const soak::SoakRun& run) {
  const settings::Settings& chosen = script.settings;
  std::string report =
      "FAILED: " + what + "\n  book: " + script.book->name + " (" + script.book->folder.string() +
      ")\n  settings: margins " + std::to_string(chosen.leftMargin) + "," + std::to_string(chosen.rightMargin) +
      ", scroll speed " + std::to_string(chosen.scrollSpeed) + ", note mode " + std::to_string(chosen.noteMode) +
      (script.commandTail.empty() ? "" : ", switch /m") + "\n  place: " + script.place + "\n  items:" + script.items +
      "\n  exit " + std::to_string(run.exitCode) + ", mode " + std::to_string(run.mode) + ", " +
      std::to_string(run.rows.size()) + " rows" + (run.failure.empty() ? "" : ", " + run.failure) + "\n";
  for (const std::string& row : run.rows) report += "  |" + row + "|\n";
  std::fputs(report.c_str(), stderr);
  std::exit(EXIT_FAILED);
}

// The dump's rows are UTF-8: a cell is a character, not a byte.
std::size_t charactersIn(std::string_view row) {
  std::size_t count = 0;
  while (nextUtf8(row)) ++count;
  return count;
}

bool wholeScreen(const soak::SoakRun& run) {
  if (!run.failure.empty() || run.rows.size() != static_cast<std::size_t>(SCREEN_ROWS)) return false;
  for (const std::string& row : run.rows) {
    if (charactersIn(row) != static_cast<std::size_t>(SCREEN_COLUMNS)) return false;
  }
  return true;
}

std::size_t countItems(const std::string& script) {
  const hosts::KeyScript parsed = hosts::parseKeyScript(script);
  return parsed.items.size();
}

struct Dump {
  bool found = false;
  int mode = 0;
  std::vector<std::string> rows;
};

Dump readDump(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return {};
  const nlohmann::json dump = nlohmann::json::parse(in);
  return {true, dump["mode"], dump["text"].get<std::vector<std::string>>()};
}

// The checks typed at the place, before the random items: a dump after
// each of PGDN, PGUP, UP and DOWN.
constexpr std::array<const char*, 4> CHECK_KEYS = {"PGDN", "PGUP", "UP", "DOWN"};

std::string checkItems(const fs::path& state) {
  std::string items = " DUMP:" + (state / "dump0.json").string();
  for (std::size_t i = 0; i < CHECK_KEYS.size(); ++i) {
    items +=
        std::string(" ") + CHECK_KEYS[i] + " DUMP:" + (state / ("dump" + std::to_string(i + 1) + ".json")).string();
  }
  return items;
}

// Away from the book's ends (where the first key changes nothing) the
// second key of each pair must bring back the first row.
void expectComesBack(const Script& script, const soak::SoakRun& run, const std::array<Dump, 5>& dumps) {
  for (const Dump& dump : dumps) {
    if (!dump.found || dump.mode != machine::MODE_TEXT || dump.rows.size() != static_cast<std::size_t>(SCREEN_ROWS)) {
      fail(script, "the place is no reading page", run);
    }
  }
  for (std::size_t pair = 0; pair < CHECK_KEYS.size(); pair += 2) {
    const Dump& before = dumps[pair];
    const bool moved = dumps[pair + 1].rows != before.rows;
    if (moved && dumps[pair + 2].rows.front() != before.rows.front()) {
      fail(script,
           std::string(CHECK_KEYS[pair]) + " then " + CHECK_KEYS[pair + 1] + " did not bring back the first row |" +
               before.rows.front() + "|, it shows |" + dumps[pair + 2].rows.front() + "|",
           run);
    }
  }
}

// Returns how many of the random items the reader took before it ended.
std::size_t soakOnce(const Script& script, const fs::path& state) {
  const platform::FileFolders folders{script.book->folder.string(), state.string()};
  prepareState(state, script.settings);
  std::array<Dump, 5> dumps;
  const soak::SoakRun run =
      soak::runReader(script.place + checkItems(state) + script.items, script.commandTail, folders, printersIn(state));
  if (run.exitCode != 0 && run.exitCode != hosts::SCRIPT_USED_UP_EXIT_CODE) fail(script, "exit code", run);
  if (!wholeScreen(run)) fail(script, "no whole screen at the end", run);
  for (std::size_t i = 0; i < dumps.size(); ++i) dumps[i] = readDump(state / ("dump" + std::to_string(i) + ".json"));
  expectComesBack(script, run, dumps);
  const std::size_t before = countItems(script.place + checkItems(state));
  return run.itemsTaken > before ? run.itemsTaken - before : 0;
}

SoakBook largestBook(const fs::path& folder) {
  compiler::writeBookFiles(compiler::compileBook(book::test::largeBookSource(), compiler::defaultGlyphSource()),
                           folder);
  return {"a book that fills the stores", folder, false};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: korven-soak ITEMS DEFAULT_BOOK_DIR [SEED]\n");
    return EXIT_USAGE;
  }
  const long long wanted = std::atoll(argv[1]);
  const fs::path defaultBook = fs::absolute(argv[2]);
  const unsigned seed = argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : std::random_device{}();
  if (wanted <= 0 || !fs::exists(defaultBook / "KORVEN.DCO")) {
    std::fprintf(stderr, "korven-soak: needs a positive ITEMS and the folder of a compiled book\n");
    return EXIT_USAGE;
  }
  std::string scratch = (fs::temp_directory_path() / "korven-soak-XXXXXX").string();
  if (mkdtemp(scratch.data()) == nullptr) return EXIT_FAILED;
  const fs::path state = fs::path(scratch) / "state";
  const std::vector<SoakBook> books = {{"the default book", defaultBook, fs::exists(defaultBook / "KORVEN.PCO")},
                                       largestBook(fs::path(scratch) / "largest")};

  std::mt19937 random(seed);
  const auto start = std::chrono::steady_clock::now();
  long long typed = 0;
  long long generated = 0;
  long long scripts = 0;
  while (generated < wanted) {
    Script script;
    script.book = &books[static_cast<std::size_t>(scripts % static_cast<long long>(books.size()))];
    script.settings.leftMargin = static_cast<std::uint8_t>(below(random, MARGIN_CHOICES));
    script.settings.rightMargin = static_cast<std::uint8_t>(below(random, MARGIN_CHOICES));
    script.settings.scrollSpeed = static_cast<std::uint16_t>(below(random, SPEED_CHOICES));
    script.settings.noteMode = static_cast<std::uint8_t>(below(random, NOTE_MODES));
    script.commandTail = below(random, GREY_ODDS) == 0 ? "/m" : "";
    script.place = soak::placementKeys(random, script.book->hasPicture);
    const int count = 1 + below(random, MOST_ITEMS);
    script.items = soak::randomItems(random, count);
    typed += static_cast<long long>(soakOnce(script, state));
    generated += count;
    ++scripts;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "soak: %lld scripts of %lld random items (seed %u), %lld of them taken before the reader ended, in %.1f s "
      "(%.0f items taken a second): no failure\n",
      scripts, generated, seed, typed, seconds, static_cast<double>(typed) / seconds);
  fs::remove_all(scratch);
  return 0;
}
