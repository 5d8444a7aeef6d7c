/*
 * Turns the bytes of an EPUB into a Document: the package read from the archive gives the spine,
 * each spine entry found is parsed, and readContent makes the chapters from those documents and
 * the table of contents.
 */
#include "compiler/import/EpubReader.h"

#include "compiler/import/EpubArchive.h"
#include "compiler/import/EpubPackage.h"
#include "compiler/import/XhtmlContent.h"

namespace korven::compiler::import {

Document readEpub(std::string bytes, const std::string& fileName, const std::string& fallbackTitle) {
  const EpubArchive archive(std::move(bytes), fileName);
  const EpubPackage package = readEpubPackage(archive, fileName);
  std::vector<ContentDocument> documents;
  for (const std::string& path : package.spine) {
    const std::optional<std::string> content = archive.read(path);
    // A spine entry the archive does not give is passed over, not refused.
    if (content) documents.push_back({path, parseHtml(*content, path)});
  }
  Document document;
  document.title = package.title.empty() ? fallbackTitle : package.title;
  document.author = package.author;
  document.chapters = readContent(documents, package.contents, document.imagesLeftOut);
  return document;
}

}  // namespace korven::compiler::import
