// `korven-pack web FILE`: any file `import` takes, published. One volume is
// one site, as a compiled book's; several are a site each in SITE/1/,
// SITE/2/, ..., and SITE/index.html links them.
#pragma once

#include <filesystem>

#include "compiler/import/Import.h"

namespace korven::compiler::import {

constexpr const char* VOLUME_INDEX_FILE = "index.html";

void writeImportedSite(const ImportedBook& book, const std::filesystem::path& pageFiles,
                       const std::filesystem::path& site);

// The index page of a book in volumes: its title, author and a link to each volume.
std::string volumeIndexPage(const ImportedBook& book);

}  // namespace korven::compiler::import
