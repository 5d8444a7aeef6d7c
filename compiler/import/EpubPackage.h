// What an EPUB's package says: where its package document is
// (META-INF/container.xml), the book's title and author, the spine in
// reading order, its table of contents (the EPUB 3 navigation document or
// the EPUB 2 NCX), and whether its content is encrypted by a DRM scheme.
#pragma once

#include <string>
#include <vector>

#include "compiler/import/EpubArchive.h"

namespace korven::compiler::import {

struct ContentsEntry {
  std::string path;      // the archive entry the chapter starts in
  std::string fragment;  // the id it starts at; empty: the document's start
  std::string title;
};

struct EpubPackage {
  std::string title;
  std::string author;
  std::vector<std::string> spine;       // archive entries of the content documents, in order
  std::vector<ContentsEntry> contents;  // the top level of the table of contents
};

// Throws CompileError naming the file: a missing container or package
// document, or content protected by DRM.
EpubPackage readEpubPackage(const EpubArchive& archive, const std::string& fileName);

// `href` of a document in `base` (an archive entry) as an archive entry:
// its folder joined, "." and ".." resolved, %-escapes decoded, the
// fragment taken off into `fragment`.
std::string resolveHref(const std::string& base, const std::string& href, std::string* fragment = nullptr);

}  // namespace korven::compiler::import
