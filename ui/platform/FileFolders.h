// Where DOS's current directory lies on the host. Most books sit in a folder
// of their own that the reader may write; an installed book's folder is
// shared and read-only, so what the reader writes beside it goes to a
// folder of the user's, laid over the book's: a file there hides the book
// folder's file of the same name.
#pragma once

#include <string>

namespace korven::platform {

struct FileFolders {
  std::string bookFolder;      // empty: the process's current directory
  std::string writableFolder;  // empty: files are written to the book folder
};

}  // namespace korven::platform
