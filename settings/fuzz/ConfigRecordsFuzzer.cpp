// Fuzzes the KORVEN.CNF loader: any bytes are read as the file's records;
// what they load must save to a complete file (one a save through a link
// may replace) that loads, without a bookmark dropped, to the same settings
// and bookmarks, and saving that again must give the same bytes.
#include <cstdint>
#include <span>
#include <vector>

#include "settings/ConfigRecords.h"
#include "settings/WellFormedRecords.h"

namespace {

using namespace korven::settings;

struct Loaded {
  Settings settings;
  BookmarkStore bookmarks;
  std::uint16_t speedMarker = 0;
  bool bookmarksDropped = false;
};

Loaded load(std::span<const std::uint8_t> bytes) {
  Loaded loaded;
  loaded.bookmarksDropped =
      parseConfigRecords(bytes, loaded.settings, loaded.bookmarks, loaded.speedMarker).bookmarksDropped;
  return loaded;
}

bool sameRecord(const Loaded& a, const Loaded& b) {
  return encodeSettings(a.settings) == encodeSettings(b.settings) && a.bookmarks.count == b.bookmarks.count &&
         a.bookmarks.fill == b.bookmarks.fill &&
         std::equal(a.bookmarks.bytes.begin(),
                    a.bookmarks.bytes.begin() + static_cast<std::ptrdiff_t>(a.bookmarks.fill),
                    b.bookmarks.bytes.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Loaded first = load({data, size});
  const std::vector<std::uint8_t> saved = encodeConfigRecords(first.settings, first.bookmarks);
  if (saved.size() > CONFIG_FILE_CAPACITY || !isCompleteConfigFile(saved)) __builtin_trap();
  const Loaded second = load(saved);
  if (second.bookmarksDropped || !sameRecord(first, second)) __builtin_trap();
  if (encodeConfigRecords(second.settings, second.bookmarks) != saved) __builtin_trap();
  return 0;
}
