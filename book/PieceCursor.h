// Takes the pieces of a file held whole, front to back: nothing once a
// piece would run past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "book/LittleEndian.h"

namespace korven::book {

class PieceCursor {
 public:
  explicit PieceCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<std::span<const std::uint8_t>> take(std::size_t count) {
    if (count > bytes_.size()) return std::nullopt;
    const auto piece = bytes_.first(count);
    bytes_ = bytes_.subspan(count);
    return piece;
  }
  std::optional<std::uint8_t> takeByte() {
    const auto piece = take(1);
    if (!piece) return std::nullopt;
    return (*piece)[0];
  }
  std::optional<std::uint32_t> takeLittle32() {
    const auto piece = take(sizeof(std::uint32_t));
    if (!piece) return std::nullopt;
    return readLittle32(*piece, 0);
  }
  bool atEnd() const { return bytes_.empty(); }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace korven::book
