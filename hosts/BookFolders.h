// Which book the reader opens and where its KORVEN.CNF lives: the folder
// named by --book, else the current folder when it holds a book, else the
// installed default book. Only the installed book, when its folder cannot
// be written, keeps what the reader writes in the user's state folder.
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

// Whether `path` names a folder (or a link to one).
bool namesFolder(const std::string& path);

// Throws std::runtime_error when --book names no folder.
platform::FileFolders chooseBookFolders(const BookPlaces& places);

// The line the host writes on its error stream when the program could not
// read its book: the program's own message (`report`), the folder it read,
// made whole, and how to name another.
std::string bookFailureLine(const std::string& report, const std::string& bookFolder);

// The installed book's folder: `fromProgram` taken from the folder of the
// running program.
std::string installedBookFolder(const std::string& fromProgram);

}  // namespace korven::hosts
