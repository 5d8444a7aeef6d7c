// Picture coding. The pixels (16 levels, row after row, the decoder's extra
// last row repeating the one before) are cut into runs of one colour. A
// run starts with a colour difference code and goes on with run codes; the
// 26 table entries are the differences that occur and as many run lengths
// as are left, picked greedily to need the fewest codes. The most used
// entries get the shortest table indexes.
#include "compiler/Picture.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

#include "book/BookFormat.h"
#include "compiler/ByteWriter.h"
#include "compiler/CompileError.h"
#include "machine/Machine.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

// What the reader's picture view shows: the graphics screen, whose last
// line is the largest row field, in four bit planes.
constexpr int SCREEN_WIDTH = machine::GRAPHICS_WIDTH;
constexpr int MAX_ROW_FIELD = machine::GRAPHICS_HEIGHT - 1;
constexpr int PLANES = machine::PLANE_COUNT;
constexpr int LEVELS = 16;
constexpr int LEVEL_SHIFT = 4;  // 256 grey values to 16 levels
constexpr int MAX_RUN_VALUE = 255;
// Up to this many pixels a run gets the fewest codes by search; from a longer one the largest run
// value is taken off until the rest is within the limit.
constexpr int DIRECT_RUN_LIMIT = 2048;
constexpr unsigned SHORT_CODE_ESCAPE = PICTURE_SHORT_CODES;    // 2 bits all set: a longer code follows
constexpr unsigned MIDDLE_CODE_ESCAPE = PICTURE_MIDDLE_CODES;  // 3 bits all set: the longest code
constexpr unsigned LONG_CODE_PART_MASK = (1U << PICTURE_LONG_CODE_PART_BITS) - 1;
constexpr int BYTE_BITS = 8;

struct Run {
  int colour;
  int length;
};

// Packs values highest bit first: put(3, 2) and then put(1, 3) give 11001000, or 0xC8. The unused
// low bits of the last byte stay 0.
class BitWriter {
 public:
  void put(unsigned value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (count_ % BYTE_BITS == 0) bytes_.push_back(0);
      if ((value >> i) & 1U) bytes_.back() |= static_cast<std::uint8_t>(0x80U >> (count_ % BYTE_BITS));
      ++count_;
    }
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t count_ = 0;
};

// Lower indexes get shorter codes, which is why the table is sorted by use. With 3 short codes,
// index 5 becomes 11 and then 010, since 5 - 3 = 2. An index past the middle codes gets both
// escapes and then its rest in two parts of equal width, the high one first.
void putTableIndex(BitWriter& out, int k) {
  if (k < PICTURE_SHORT_CODES) {
    out.put(static_cast<unsigned>(k), PICTURE_SHORT_CODE_BITS);
  } else if (k < PICTURE_SHORT_CODES + PICTURE_MIDDLE_CODES) {
    out.put(SHORT_CODE_ESCAPE, PICTURE_SHORT_CODE_BITS);
    out.put(static_cast<unsigned>(k - PICTURE_SHORT_CODES), PICTURE_MIDDLE_CODE_BITS);
  } else {
    const int rest = k - PICTURE_SHORT_CODES - PICTURE_MIDDLE_CODES;
    out.put(SHORT_CODE_ESCAPE, PICTURE_SHORT_CODE_BITS);
    out.put(MIDDLE_CODE_ESCAPE, PICTURE_MIDDLE_CODE_BITS);
    out.put(static_cast<unsigned>(rest) >> PICTURE_LONG_CODE_PART_BITS, PICTURE_LONG_CODE_PART_BITS);
    out.put(static_cast<unsigned>(rest) & LONG_CODE_PART_MASK, PICTURE_LONG_CODE_PART_BITS);
  }
}

// The fewest run codes for every run length, with the chosen run values.
class RunCover {
 public:
  // The values must not be empty and should include 1, so that no length is out of reach. The best
  // for r is one code more than the best for r less some value: with values 1, 10 and 14, a run of
  // 20 becomes 10 + 10, two codes, where taking 14 first would need seven. On a tie the value
  // earlier in the list stays.
  explicit RunCover(const std::vector<int>& values) : values_(values) {
    largest_ = *std::max_element(values.begin(), values.end());
    // Half the maximum stands for a length not reached yet and leaves room for the + 1 below.
    codes_.assign(DIRECT_RUN_LIMIT + 1, std::numeric_limits<int>::max() / 2);
    last_.assign(DIRECT_RUN_LIMIT + 1, 1);
    codes_[0] = 0;
    for (int r = 1; r <= DIRECT_RUN_LIMIT; ++r) {
      for (int v : values_) {
        const int covered = std::max(v, 1);
        if (covered <= r && codes_[static_cast<std::size_t>(r - covered)] + 1 < codes_[static_cast<std::size_t>(r)]) {
          codes_[static_cast<std::size_t>(r)] = codes_[static_cast<std::size_t>(r - covered)] + 1;
          last_[static_cast<std::size_t>(r)] = v;
        }
      }
    }
  }
  // The run values that cover r pixels.
  std::vector<int> cover(int r) const {
    std::vector<int> parts;
    while (r > DIRECT_RUN_LIMIT) {
      parts.push_back(largest_);
      r -= largest_;
    }
    while (r > 0) {
      const int v = last_[static_cast<std::size_t>(r)];
      parts.push_back(v);
      r -= std::max(v, 1);
    }
    return parts;
  }
  // The number of parts cover(r) would return, without building them; the two must agree. For r =
  // 5000 and a largest value of 255, q is 12 and 1940 pixels are left for the table, just where
  // the first loop in cover stops.
  long long count(int r) const {
    long long n = 0;
    if (r > DIRECT_RUN_LIMIT) {
      const int q = (r - DIRECT_RUN_LIMIT + largest_ - 1) / largest_;
      n = q;
      r -= q * largest_;
    }
    return n + codes_[static_cast<std::size_t>(r)];
  }

 private:
  std::vector<int> values_;
  int largest_ = 1;
  std::vector<int> codes_;
  std::vector<int> last_;
};

std::vector<int> pixelLevels(const GreyImage& image) {
  std::vector<int> levels;
  const auto w = static_cast<std::size_t>(image.width);
  // The loop runs one row past the image, and std::min sends that row back to the last real one;
  // the height must therefore be at least 1.
  for (int row = 0; row <= image.height; ++row) {
    const std::size_t source = static_cast<std::size_t>(std::min(row, image.height - 1)) * w;
    for (std::size_t x = 0; x < w; ++x) levels.push_back(image.pixels[source + x] >> LEVEL_SHIFT);
  }
  return levels;
}

// Row ends are not marked, so a run may go on from one row into the next.
std::vector<Run> runsOf(const std::vector<int>& levels) {
  std::vector<Run> runs;
  for (int level : levels) {
    if (runs.empty() || runs.back().colour != level) {
      runs.push_back({level, 1});
    } else {
      ++runs.back().length;
    }
  }
  return runs;
}

}  // namespace

void refusePictureSize(long long width, long long height) {
  if (width < 1 || width > SCREEN_WIDTH || height < 1 || height > MAX_ROW_FIELD) {
    throw CompileError("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels; it must be at most " + std::to_string(SCREEN_WIDTH) + " x " +
                       std::to_string(MAX_ROW_FIELD));
  }
  // The store holds whole bytes per row and plane, and one row more than the height. A width of
  // 100 takes 13 bytes, so 200 rows in four planes need 201 * 4 * 13 = 10452 bytes.
  const std::size_t bytesPerRow = (static_cast<std::size_t>(width) + BYTE_BITS - 1) / BYTE_BITS;
  const std::size_t decoded = (static_cast<std::size_t>(height) + 1) * PLANES * bytesPerRow;
  if (decoded > PICTURE_STORE_CAPACITY) {
    const std::size_t maxHeight = PICTURE_STORE_CAPACITY / (PLANES * bytesPerRow) - 1;
    throw CompileError("the picture does not fit the reader's picture store: " + std::to_string(decoded) +
                       " bytes decoded, at most " + std::to_string(PICTURE_STORE_CAPACITY) + "; at width " +
                       std::to_string(width) + " it may be at most " + std::to_string(maxHeight) + " rows high");
  }
}

// Goes over the runs twice: once to count what the code table has to serve, and once to write the
// codes. Both passes start at colour 0 and split a run in the same way, so the second finds a
// table entry for each difference and length it meets. A change to the split in one pass has to be
// made in the other too.
std::vector<std::uint8_t> encodePicture(const GreyImage& image) {
  refusePictureSize(image.width, image.height);
  const std::vector<Run> runs = runsOf(pixelLevels(image));

  // Differences that occur, and the run lengths left after each.
  std::array<long long, LEVELS> differenceUses{};
  std::map<int, long long> remainders;
  int colour = 0;
  for (const Run& run : runs) {
    int rest = run.length;
    if (run.colour != colour) {
      // Differences wrap around the 16 levels: from 14 to 3 is (3 - 14 + 16) % 16 = 5. The
      // difference code covers the first pixel of the run itself, so a run of one pixel in a new
      // colour needs no run code.
      ++differenceUses[static_cast<std::size_t>((run.colour - colour + LEVELS) % LEVELS)];
      --rest;
      colour = run.colour;
    }
    if (rest > 0) ++remainders[rest];
  }
  std::vector<int> differences;
  for (int d = 1; d < LEVELS; ++d) {
    if (differenceUses[static_cast<std::size_t>(d)] > 0) differences.push_back(d);
  }
  const int runSlots = PICTURE_CODES - static_cast<int>(differences.size());
  // Length 1 has a fixed place in the table: with it any remainder can be covered, whatever the
  // search below adds.
  std::vector<int> runValues = {1};
  auto totalCodes = [&](const std::vector<int>& values) {
    const RunCover cover(values);
    long long total = 0;
    for (const auto& [length, uses] : remainders) total += uses * cover.count(length);
    return total;
  };
  long long best = totalCodes(runValues);
  // Each round tries every unused length together with those already chosen and keeps the one with
  // the lowest total; the smallest wins a tie. The total counts codes, not bits, as the indexes
  // are not given out yet. The search ends early when no length saves a code.
  while (static_cast<int>(runValues.size()) < runSlots && !remainders.empty()) {
    int bestValue = 0;
    for (int v = 2; v <= MAX_RUN_VALUE; ++v) {
      if (std::find(runValues.begin(), runValues.end(), v) != runValues.end()) continue;
      std::vector<int> trial = runValues;
      trial.push_back(v);
      const long long total = totalCodes(trial);
      if (total < best) {
        best = total;
        bestValue = v;
      }
    }
    if (bestValue == 0) break;
    runValues.push_back(bestValue);
  }

  // Count the uses of every entry, then give the busiest the short indexes.
  struct Entry {
    // Keeps apart a run length and a colour difference of the same number, which are two entries
    // with two indexes.
    bool run;
    int value;
    long long uses;
  };
  std::vector<Entry> entries;
  entries.reserve(differences.size());
  for (int d : differences) entries.push_back({false, d, differenceUses[static_cast<std::size_t>(d)]});
  const RunCover cover(runValues);
  std::map<int, long long> runUses;
  for (const auto& [length, uses] : remainders) {
    for (int v : cover.cover(length)) runUses[v] += uses;
  }
  // A length chosen in an early round may have lost its uses to later ones; it then counts 0 and
  // sorts towards the end.
  for (int v : runValues) entries.push_back({true, v, runUses[v]});
  // The stable sort leaves equal counts in the order of insertion, differences before run lengths,
  // so the same image gives the same file.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.uses > b.uses; });
  std::array<int, LEVELS> differenceIndex{};
  std::map<int, int> runIndex;
  std::array<std::uint8_t, PICTURE_CODES> codeValues{};
  // Bit k is set when entry k is a run length and clear when it is a colour difference; codeValues
  // alone does not tell which.
  std::uint32_t runMask = 0;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    codeValues[k] = static_cast<std::uint8_t>(entries[k].value);
    if (entries[k].run) {
      runMask |= 1U << k;
      runIndex[entries[k].value] = static_cast<int>(k);
    } else {
      differenceIndex[static_cast<std::size_t>(entries[k].value)] = static_cast<int>(k);
    }
  }

  BitWriter out;
  colour = 0;
  for (const Run& run : runs) {
    int rest = run.length;
    if (run.colour != colour) {
      putTableIndex(out, differenceIndex[static_cast<std::size_t>((run.colour - colour + LEVELS) % LEVELS)]);
      --rest;
      colour = run.colour;
    }
    if (rest > 0) {
      for (int v : cover.cover(rest)) putTableIndex(out, runIndex[v]);
    }
  }
  // The packed size depends on the image's content, so unlike the dimensions it can be checked
  // only after coding. The limit applies to the code bits alone, without the sizes, table and mask
  // written ahead of them.
  if (out.bytes().size() > PICTURE_DATA_SIZE) {
    throw CompileError("the picture packs to " + std::to_string(out.bytes().size()) +
                       " bytes; the reader reads at most " + std::to_string(PICTURE_DATA_SIZE) +
                       " (use fewer rows or a plainer image)");
  }

  ByteWriter file;
  file.put16(static_cast<std::size_t>(image.width));
  file.put16(static_cast<std::size_t>(image.height));
  file.put(codeValues);
  file.put32(runMask);
  file.put(out.bytes());
  return file.bytes;
}

}  // namespace korven::compiler
