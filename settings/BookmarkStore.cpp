#include "settings/BookmarkStore.h"

#include <algorithm>

namespace korven::settings {

std::size_t bookmarkEntrySize(const BookmarkStore& store, std::size_t offset) {
  return BOOKMARK_HEADER_BYTES + store.bytes[offset + BOOKMARK_LABEL_LENGTH_BYTE];
}

std::span<const std::uint8_t> BookmarkLabels::label(int number) const {
  std::size_t offset = 0;
  for (int entry = 1; entry < number && offset < store_.fill; ++entry) offset += bookmarkEntrySize(store_, offset);
  if (offset >= store_.fill) return {};
  const std::size_t start = offset + BOOKMARK_HEADER_BYTES;
  if (start > store_.bytes.size()) return {};
  const std::size_t length = store_.bytes[offset + BOOKMARK_LABEL_LENGTH_BYTE];
  return std::span(store_.bytes).subspan(start, std::min(length, store_.bytes.size() - start));
}

}  // namespace korven::settings
