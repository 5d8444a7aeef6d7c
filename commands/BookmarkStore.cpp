/*
 * An entry's size is the fixed header plus the label length stored in the entry at offset.
 */
#include "commands/BookmarkStore.h"

namespace korven::commands {

std::size_t bookmarkEntrySize(const BookmarkStore& store, std::size_t offset) {
  return BOOKMARK_HEADER_BYTES + store.bytes[offset + BOOKMARK_LABEL_LENGTH_BYTE];
}

}  // namespace korven::commands
