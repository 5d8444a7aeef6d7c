// Which book the reader opens and where its KORVEN.CNF lives: the folder
// named by --book, else the current folder when it holds a book, else the
// installed default book. Only the installed book keeps what the reader
// writes in the user's state folder.
#pragma once

#include <string>

#include "ui/platform/FileFolders.h"

namespace korven::hosts {

struct BookPlaces {
  std::string askedFolder;    // --book DIR, or empty
  std::string installedBook;  // the installed default book's folder
  std::string stateHome;      // $XDG_STATE_HOME, or empty
  std::string home;           // $HOME, or empty
};

// Throws std::runtime_error when --book names no folder.
platform::FileFolders chooseBookFolders(const BookPlaces& places);

// The installed book's folder: `fromProgram` taken from the folder of the
// running program.
std::string installedBookFolder(const std::string& fromProgram);

}  // namespace korven::hosts
