#include "hosts/headless/ScreenDump.h"

#include <fstream>

#include "common/Utf8.h"
#include "machine/Png.h"
#include "machine/Renderer.h"

namespace korven::hosts {
namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
constexpr int DUMP_MODE_GRAPHICS = 18;

void appendHexByte(std::string& out, std::uint8_t value) {
  out += HEX_DIGITS[value >> 4];
  out += HEX_DIGITS[value & 0x0F];
}

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\u00";
      appendHexByte(out, static_cast<std::uint8_t>(c));
    } else {
      out += c;
    }
  }
  out += '"';
}

ScreenCell cellOnView(const machine::VideoState& video, int row, int column) {
  const int address = video.startAddress + row * SCREEN_COLUMNS + column;
  return video.text[static_cast<std::size_t>(address % machine::TEXT_MEMORY_CELLS)];
}

template <typename RowText>
void appendRows(std::string& out, const char* name, int rows, RowText rowText) {
  out += "  \"";
  out += name;
  out += "\": [\n";
  for (int row = 0; row < rows; ++row) {
    out += "    ";
    appendJsonString(out, rowText(row));
    out += row + 1 < rows ? ",\n" : "\n";
  }
  out += "  ],\n";
}

void appendNumber(std::string& out, const char* name, long value) {
  out += "  \"";
  out += name;
  out += "\": " + std::to_string(value) + ",\n";
}

}  // namespace

std::string screenDumpJson(const machine::Machine& machine, std::uint32_t ticks, const CharacterTable& characters) {
  const machine::VideoState& video = machine.video;
  std::string out = "{\n";
  appendNumber(out, "mode", video.mode == machine::MODE_GRAPHICS ? DUMP_MODE_GRAPHICS : video.mode);
  appendNumber(out, "visiblePage", video.visiblePage);
  appendRows(out, "text", SCREEN_ROWS, [&](int row) {
    std::string text;
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      const std::uint8_t code = cellCharacter(cellOnView(video, row, column));
      // A cell of code 0 shows as a blank, as it does on the screen.
      appendUtf8(text, code == 0 ? U' ' : characters[code]);
    }
    return text;
  });
  appendRows(out, "chars", SCREEN_ROWS, [&](int row) {
    std::string hex;
    for (int column = 0; column < SCREEN_COLUMNS; ++column)
      appendHexByte(hex, cellCharacter(cellOnView(video, row, column)));
    return hex;
  });
  appendRows(out, "attrs", SCREEN_ROWS, [&](int row) {
    std::string hex;
    for (int column = 0; column < SCREEN_COLUMNS; ++column)
      appendHexByte(hex, cellAttribute(cellOnView(video, row, column)));
    return hex;
  });
  appendNumber(out, "presetRowScan", video.presetRowScan);
  appendNumber(out, "startAddress", video.startAddress);
  const auto page = static_cast<std::size_t>(video.visiblePage);
  out += "  \"cursor\": {\"visible\": ";
  out += video.cursor.visible() ? "true" : "false";
  out += ", \"row\": " + std::to_string(video.cursor.row[page]) +
         ", \"col\": " + std::to_string(video.cursor.column[page]) +
         ", \"start\": " + std::to_string(video.cursor.startLine) +
         ", \"end\": " + std::to_string(video.cursor.endLine) + "},\n";
  out += "  \"dac\": [";
  for (int index = 0; index < machine::DAC_REGISTERS; ++index) {
    const machine::Rgb6 colour = video.dac[static_cast<std::size_t>(index)];
    out += (index % 8 == 0 ? "\n    " : " ");
    out += "[" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " + std::to_string(colour.blue) +
           "]";
    if (index + 1 < machine::DAC_REGISTERS) out += ",";
  }
  out += "\n  ],\n  \"palette\": [";
  for (std::size_t index = 0; index < video.palette.size(); ++index) {
    out += std::to_string(video.palette[index]);
    if (index + 1 < video.palette.size()) out += ", ";
  }
  out += "],\n";
  appendNumber(out, "ticks", ticks);
  if (video.mode == machine::MODE_GRAPHICS) {
    appendRows(out, "pixels", machine::GRAPHICS_HEIGHT, [&](int y) {
      std::string hex;
      for (int x = 0; x < machine::GRAPHICS_WIDTH; ++x) hex += HEX_DIGITS[machine::graphicsPixel(video, x, y)];
      return hex;
    });
  }
  out += "  \"beeps\": " + std::to_string(machine.beepCount) + "\n}\n";
  return out;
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
