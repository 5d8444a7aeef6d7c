/*
 * Opens a zip archive held in memory and hands out its entries by name. The constructor either
 * leaves an open archive or throws, so the other methods need no check of their own. A missing
 * entry is an ordinary answer, while one that is present but unreadable, too large or damaged is a
 * CompileError.
 */
#include "compiler/import/EpubArchive.h"

#include "common/BoundedFile.h"
#include "compiler/CompileError.h"

namespace korven::compiler::import {
namespace {

// No text, page or table of contents of a book comes near it; a larger
// entry is a damaged or hostile archive, refused before it is inflated.
constexpr zip_uint64_t LARGEST_ENTRY = 64u << 20;

struct FileClose {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

EpubArchive::EpubArchive(std::string bytes, const std::string& fileName)
    : bytes_(std::move(bytes)), fileName_(fileName) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer, which stays with bytes_. That member is declared
  // before archive_ and so outlives it on destruction.
  zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
  if (source) {
    archive_.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    // A successful open takes the source over; after a failed one it still belongs to the caller
    // and must be freed here.
    if (!archive_) zip_source_free(source);
  }
  if (!archive_) {
    // The reason is copied first, because the text belongs to the error that zip_error_fini
    // clears.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw CompileError(fileName_ + ": not an EPUB (the zip archive cannot be read: " + reason + ")");
  }
  zip_error_fini(&error);
}

bool EpubArchive::has(const std::string& entry) const { return zip_name_locate(archive_.get(), entry.c_str(), 0) >= 0; }

std::optional<std::string> EpubArchive::read(const std::string& entry) const {
  const zip_int64_t index = zip_name_locate(archive_.get(), entry.c_str(), 0);
  if (index < 0) return std::nullopt;
  zip_stat_t stat;
  zip_stat_init(&stat);
  const auto at = static_cast<zip_uint64_t>(index);
  if (zip_stat_index(archive_.get(), at, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    throw CompileError(fileName_ + ": cannot read " + entry + " in the archive");
  }
  // The size is checked before the string is allocated, so the archive's own figure cannot ask for
  // more than 64 MiB.
  if (stat.size > LARGEST_ENTRY) {
    throw CompileError(fileName_ + ": " + entry + " is larger than " + describeSize(LARGEST_ENTRY) + " unpacked");
  }
  const std::unique_ptr<zip_file_t, FileClose> file(zip_fopen_index(archive_.get(), at, 0));
  if (!file) throw CompileError(fileName_ + ": cannot read " + entry + " in the archive");
  std::string bytes(static_cast<std::size_t>(stat.size), '\0');
  const zip_int64_t got = zip_fread(file.get(), bytes.data(), stat.size);
  // A short read counts as damage, so a returned string has its full size. An empty entry gives an
  // empty string, unlike a missing one, which gives nothing.
  if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
    throw CompileError(fileName_ + ": " + entry + " in the archive is damaged");
  }
  return bytes;
}

}  // namespace korven::compiler::import
