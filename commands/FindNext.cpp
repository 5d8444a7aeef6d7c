#include "book/WordSearch.h"
#include "commands/Commands.h"
#include "commands/Reader.h"
#include "commands/SearchResult.h"

namespace korven::commands {
namespace {

constexpr ui::MessageRecord NO_FURTHER = ui::makeMessage("No further occurrences.");

}  // namespace

// The matches of the last find stay until the next, so A can follow any
// number of other commands; once the end of the book was met it fails at
// once.
HandlerResult findNextCommand(Reader& reader, Key) {
  format::rememberPosition(reader.formatter, reader.positions);
  const std::optional<TextPosition> found =
      book::searchOnward(reader.book, reader.decoder, reader.search, reader.editor.searchStart);
  return showSearchResult(reader, found, NO_FURTHER, ui::MessageBeep::no);
}

}  // namespace korven::commands
