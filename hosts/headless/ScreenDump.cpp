#include "hosts/headless/ScreenDump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/Hex.h"
#include "hosts/ScreenText.h"
#include "machine/Png.h"
#include "machine/Renderer.h"

namespace korven::hosts {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t DAC_TRIPLES_PER_LINE = 8;
constexpr const char* FIELD_INDENT = "  ";
constexpr const char* ITEM_INDENT = "    ";

template <typename RowValue>
Json rows(int count, RowValue valueOf) {
  Json out = Json::array();
  for (int row = 0; row < count; ++row) out.push_back(valueOf(row));
  return out;
}

Json screenDocument(const machine::Machine& machine, std::uint32_t ticks, const CodeCharacters& characters) {
  const machine::VideoState& video = machine.video;
  Json dump;
  dump["mode"] = video.mode;  // the BIOS mode number: 3, or 18 for 12h
  dump["visiblePage"] = video.visiblePage;
  dump["text"] = rows(SCREEN_ROWS, [&](int row) { return rowText(video, row, characters); });
  dump["chars"] = rows(SCREEN_ROWS, [&](int row) {
    std::string hex;
    for (int column = 0; column < SCREEN_COLUMNS; ++column)
      appendHexByte(hex, cellCharacter(cellOnView(video, row, column)));
    return hex;
  });
  dump["attrs"] = rows(SCREEN_ROWS, [&](int row) {
    std::string hex;
    for (int column = 0; column < SCREEN_COLUMNS; ++column)
      appendHexByte(hex, cellAttribute(cellOnView(video, row, column)));
    return hex;
  });
  dump["presetRowScan"] = video.presetRowScan;
  dump["startAddress"] = video.startAddress;
  const auto page = static_cast<std::size_t>(video.visiblePage);
  dump["cursor"] = {{"visible", video.cursor.visible()},
                    {"row", video.cursor.row[page]},
                    {"col", video.cursor.column[page]},
                    {"start", video.cursor.startLine},
                    {"end", video.cursor.endLine}};
  Json& dac = dump["dac"] = Json::array();
  for (const machine::Rgb6& colour : video.dac) dac.push_back({colour.red, colour.green, colour.blue});
  dump["palette"] = video.palette;
  dump["ticks"] = ticks;
  if (video.mode == machine::MODE_GRAPHICS) {
    dump["pixels"] = rows(machine::GRAPHICS_HEIGHT, [&](int y) {
      std::string hex;
      for (int x = 0; x < machine::GRAPHICS_WIDTH; ++x) hex += hexDigit(machine::graphicsPixel(video, x, y));
      return hex;
    });
  }
  dump["beeps"] = machine.beepCount;
  return dump;
}

// A value on one line, with a blank after each comma and colon.
std::string inlineText(const Json& value) {
  if (!value.is_structured()) return value.dump();
  std::string out = value.is_array() ? "[" : "{";
  for (auto item = value.begin(); item != value.end(); ++item) {
    if (item != value.begin()) out += ", ";
    if (value.is_object()) out += Json(item.key()).dump() + ": ";
    out += inlineText(*item);
  }
  return out + (value.is_array() ? "]" : "}");
}

// How many items of a field's array share a line: rows of text and pixels
// stand one to a line, the DAC's triples eight to a line, and a list of
// numbers (the palette) stays on the field's line.
std::size_t itemsPerLine(const Json& array) {
  if (array.empty() || array.front().is_number()) return 0;
  return array.front().is_string() ? 1 : DAC_TRIPLES_PER_LINE;
}

std::string fieldValueText(const Json& value) {
  const std::size_t perLine = value.is_array() ? itemsPerLine(value) : 0;
  if (perLine == 0) return inlineText(value);
  std::string out = "[";
  for (std::size_t index = 0; index < value.size(); ++index) {
    if (index > 0) out += ",";
    out += index % perLine == 0 ? std::string("\n") + ITEM_INDENT : " ";
    out += inlineText(value[index]);
  }
  return out + "\n" + FIELD_INDENT + "]";
}

// The dump is read by people and by line-minded tools as well as by JSON
// parsers, so it keeps a layout of its own: a field to a line, long arrays
// broken into lines of their items.
std::string layOut(const Json& dump) {
  std::string out = "{\n";
  for (auto field = dump.begin(); field != dump.end(); ++field) {
    if (field != dump.begin()) out += ",\n";
    out += FIELD_INDENT + Json(field.key()).dump() + ": " + fieldValueText(*field);
  }
  return out + "\n}\n";
}

}  // namespace

std::string screenDumpJson(const machine::Machine& machine, std::uint32_t ticks, const CodeCharacters& characters) {
  return layOut(screenDocument(machine, ticks, characters));
}

std::string screenDumpJson(const machine::Machine& machine, std::uint32_t ticks) {
  return screenDumpJson(machine, ticks, charactersFor(machine.video));
}

bool writeScreenDump(const machine::Machine& machine, std::uint32_t ticks, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << screenDumpJson(machine, ticks);
  return static_cast<bool>(file.flush());
}

bool writeScreenShot(const machine::Machine& machine, const std::string& path) {
  machine::Frame frame;
  machine::renderFrame(machine, frame);
  return machine::writePng(frame, path);
}

}  // namespace korven::hosts
