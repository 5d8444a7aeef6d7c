// Loading KORVEN.CNF through the platform: a full file (the settings and a
// bookmark store of the shortest entries) and a 10 MiB one, which the load
// reads no further than a full one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "hosts/headless/ScriptedHost.h"
#include "settings/ConfigFile.h"
#include "tests/platform/TempDirectory.h"
#include "ui/platform/Platform.h"

namespace {

using namespace korven;

constexpr std::size_t HUGE_FILE_BYTES = std::size_t{10} << 20;

void writeConfig(std::size_t size) {
  std::vector<std::uint8_t> bytes(size, 0);
  std::ofstream(settings::CONFIG_FILE_NAME, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void loadConfig(benchmark::State& state, std::size_t size) {
  testing::TempDirectory directory;
  writeConfig(size);
  machine::Machine machine;
  hosts::ScriptedHost host = hosts::ScriptedHost::fromScript("");
  platform::Platform platform(machine, host);
  for (auto _ : state) {
    settings::ConfigFile file;
    settings::Settings loaded;
    settings::BookmarkStore bookmarks;
    std::uint16_t speedMarker = 0;
    settings::findConfigFile(platform, file);
    benchmark::DoNotOptimize(settings::readConfigFile(platform, file, loaded, bookmarks, speedMarker));
  }
}

void BM_LoadFullConfigFile(benchmark::State& state) { loadConfig(state, settings::CONFIG_FILE_CAPACITY); }
void BM_LoadHugeConfigFile(benchmark::State& state) { loadConfig(state, HUGE_FILE_BYTES); }

}  // namespace

BENCHMARK(BM_LoadFullConfigFile);
BENCHMARK(BM_LoadHugeConfigFile);
