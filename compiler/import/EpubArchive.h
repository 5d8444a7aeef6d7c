// The zip container of an EPUB, read through libzip from the file's bytes.
#pragma once

#include <zip.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace korven::compiler::import {

class EpubArchive {
 public:
  // Throws CompileError naming the file when the bytes are no zip archive.
  EpubArchive(std::string bytes, const std::string& fileName);

  bool has(const std::string& entry) const;
  // The entry's bytes; nothing when it is missing. Throws CompileError for
  // an entry that cannot be read or is larger than a book's part can be.
  std::optional<std::string> read(const std::string& entry) const;

 private:
  struct ArchiveClose {
    void operator()(zip_t* archive) const { zip_discard(archive); }
  };

  std::string bytes_;  // libzip reads from it for the archive's whole life
  std::string fileName_;
  std::unique_ptr<zip_t, ArchiveClose> archive_;
};

}  // namespace korven::compiler::import
