// What `korven-pack web` writes into the page and beside it to say what
// the page is: its title, description, icon and manifest, and the book's
// files the page fetches at once, each with the most of it the reader reads.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "compiler/BookReader.h"

namespace korven::compiler {

struct BookFileLimit {
  std::string name;
  std::size_t limit = 0;
};

// The book's files as the site holds them.
std::vector<BookFileLimit> publishedBookFiles(const BookFiles& files);

// `html` with its <title> the book's title and author, followed by the
// description, the icon, the manifest and the list of the book's files; a
// page of other files without a <title> stays as it is.
std::string namedPage(std::string html, const book::BookFixedData& fixedData,
                      const std::vector<BookFileLimit>& bookFiles);

// The web app manifest that lets the book be installed as an app.
std::string webManifest(const book::BookFixedData& fixedData, int iconSide);

}  // namespace korven::compiler
