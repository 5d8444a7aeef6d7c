// loadBook: reads the three book files once, front to back, into the stores
// of the Book. Start-up runs its four phases in order with other steps in
// between; the BookFile stays open from the first phase to the third.
//
// The stores have fixed capacities. A size or count field beyond one, and
// any other fault BookFieldParser finds, ends the program with "Error
// reading KORVEN.DCO" (or KORVEN.TCO for a token file longer than the
// StreamStore): the phase shows the message, records the end in the
// platform and answers false, and start-up returns. Damaged contents within
// the capacities decode to something harmless; the decoders say what.
//
// The book's fixed data, KORVEN.FCO, is read whole in the first phase,
// before the font that shows its characters: a missing file leaves the
// built-in data, one that cannot be opened or breaks a rule of its layout
// ends the program with "Cannot open KORVEN.FCO" or "Error reading
// KORVEN.FCO".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "book/Book.h"
#include "book/BookFields.h"
#include "ui/platform/Platform.h"

namespace korven::book {

struct LoadScratch;

class BookLoader {
 public:
  BookLoader(platform::Platform& platform, Book& book);
  ~BookLoader();
  BookLoader(const BookLoader&) = delete;
  BookLoader& operator=(const BookLoader&) = delete;

  // Each phase answers false when it has ended the program.
  // Phase 1: opens the BookFile, reads the fixed data and builds and loads
  // the screen font.
  [[nodiscard]] bool openBookAndBuildFont();
  // Phase 2: the picture, when there is a PictureFile.
  [[nodiscard]] bool loadPicture();
  // Phase 3: the class table, the SectionTable and the lexicon; closes the BookFile.
  [[nodiscard]] bool loadLexicon();
  // Phase 4: the whole TokenFile into the StreamStore.
  [[nodiscard]] bool loadTokenStream();

 private:
  // Nothing when the read failed and the book has been refused.
  std::optional<std::size_t> readBookBytes(std::span<std::uint8_t> bytes);
  std::optional<std::size_t> readBookInPieces(std::span<std::uint8_t> bytes);
  void closeBookFile();
  // False when the fixed data has ended the program.
  bool loadFixedData();
  // Ends the program with "Error reading KORVEN.DCO"; always false.
  bool refuseBook();
  // False, after refusing the book, unless there is no fault.
  bool accepted(BookFault fault);

  platform::Platform& platform_;
  Book& book_;
  std::unique_ptr<LoadScratch> scratch_;
  std::uint16_t bookHandle_ = 0;
  bool bookOpen_ = false;
};

// All four phases in order; false when one ended the program.
bool loadBook(platform::Platform& platform, Book& book);

}  // namespace korven::book
