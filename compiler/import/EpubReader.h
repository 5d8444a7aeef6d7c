// `korven-pack import` of an EPUB 2 or 3: the package's spine in order,
// its table of contents for the chapters, the content as XhtmlContent
// reads it. A book protected by DRM is refused.
#pragma once

#include <string>

#include "compiler/import/Document.h"

namespace korven::compiler::import {

// Throws CompileError naming the file for an archive that is no EPUB, or one
// protected by DRM.
Document readEpub(std::string bytes, const std::string& fileName, const std::string& fallbackTitle);

}  // namespace korven::compiler::import
