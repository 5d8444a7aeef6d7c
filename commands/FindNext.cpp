#include "book/WordSearch.h"
#include "commands/Commands.h"
#include "commands/SearchResult.h"

namespace korven::commands {
namespace {

constexpr ui::MessageRecord NO_FURTHER = ui::makeMessage("No further occurrences.");

}  // namespace

// The matches of the last find stay until the next, so A can follow any
// number of other commands; once the end of the book was met it fails at
// once.
HandlerResult findNextCommand(const FindView& view) {
  format::rememberPosition(view.reading.formatter, view.reading.positions);
  const std::optional<TextPosition> found =
      book::searchOnward(view.reading.book, view.decoder, view.search, view.editor.searchStart);
  return showSearchResult(view, found, NO_FURTHER, ui::MessageBeep::no);
}

}  // namespace korven::commands
