// Folders found from where the running program lies, so that an install
// into any prefix, and a package unpacked anywhere, finds its own files.
#pragma once

#include <string>

namespace korven {

// `fromProgram` (a path relative to the program's folder) made whole, or
// empty when the program cannot tell where it lies.
std::string folderFromProgram(const std::string& fromProgram);

}  // namespace korven
