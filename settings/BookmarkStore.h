// The reader's bookmarks, back to back in one fixed store in list order:
// each entry is a 12-byte header (the bookmarked word's line start, note
// mode, margins, column and label length) followed by its label. Bookmark k
// (from 1) is found by walking from the start. Nothing is ever written past
// the store: a change that would not fit is refused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "book/BookFormat.h"
#include "format/FormatterState.h"
#include "ui/Dialog.h"
#include "ui/LineEditor.h"

namespace korven::settings {

constexpr std::size_t BOOKMARK_HEADER_BYTES = 12;
constexpr std::size_t BOOKMARK_LABEL_LENGTH_BYTE = BOOKMARK_HEADER_BYTES - 1;
constexpr std::size_t MAX_BOOKMARK_LABEL = ui::LABEL_MAX_LENGTH;

struct BookmarkStore {
  std::array<std::uint8_t, book::BOOKMARK_STORE_CAPACITY> bytes{};
  std::size_t fill = 0;  // first free byte
  int count = 0;

  void clear() {
    fill = 0;
    count = 0;
  }
  std::size_t freeBytes() const { return bytes.size() - fill; }
};

// Whether an entry could have been made by adding or editing a bookmark:
// its note mode, margins and column within their ranges, and a label of at
// most 77 characters the line editor accepts (`label` is the label as far as
// it is known). Bytes that fail it are damage, not a bookmark.
bool isDecodableBookmark(std::span<const std::uint8_t, BOOKMARK_HEADER_BYTES> header,
                         std::span<const std::uint8_t> label);

// Size of the entry that starts at `offset` (header plus label).
std::size_t bookmarkEntrySize(const BookmarkStore& store, std::size_t offset);
// Where bookmark `number` (1 to count) starts.
std::size_t bookmarkOffset(const BookmarkStore& store, int number);

// Appends a bookmark at the end of the list; false, with nothing changed,
// when it would not fit.
bool appendBookmark(BookmarkStore& store, const format::WordReference& word, std::span<const std::uint8_t> label);
format::WordReference bookmarkReference(const BookmarkStore& store, int number);
// The bookmarks after it move down into its place.
void deleteBookmark(BookmarkStore& store, int number);
// The bookmarks after it move by the difference in length; false, with
// nothing changed, when the longer label would not fit.
bool replaceBookmarkLabel(BookmarkStore& store, int number, std::span<const std::uint8_t> label);

// The bookmarks' labels as the list box shows them.
class BookmarkLabels final : public ui::ListLabels {
 public:
  explicit BookmarkLabels(const BookmarkStore& store) : store_(store) {}
  int labelCount() const override { return store_.count; }
  std::span<const std::uint8_t> label(int number) const override;

 private:
  const BookmarkStore& store_;
};

}  // namespace korven::settings
