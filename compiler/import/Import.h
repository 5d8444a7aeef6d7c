// `korven-pack import FILE -o DIR`: a book as people have it (plain text,
// Markdown or EPUB) made a compiled book in one step:
//
//   read       PlainTextReader / MarkdownReader / EpubReader -> Document
//   characters CharacterMapping: the book's own characters, with a summary
//   volumes    Volumes: as many books as the files' capacities need,
//              each of at most 17 chapters (ChapterGroups)
//   source     SourceWriter: each volume as a book source
//   compile    the compiler, as `korven-pack build` does
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/Compiler.h"
#include "compiler/import/Document.h"

namespace korven::compiler::import {

enum class ImportFormat { PlainText, Markdown, Epub };

struct ImportOptions {
  bool single = false;  // refuse a text that needs more than one book
};

// The name of the book source writeImportedBook keeps beside a volume's files.
constexpr const char* IMPORTED_SOURCE_FILE = "book.txt";

struct ImportedVolume {
  std::string title;
  std::string source;  // the book source it was compiled from
  BookFiles files;
  int brokenRuns = 0;   // runs too wide for a line, given a blank (SourceText)
  int underscores = 0;  // underscores after a word written as '-' (SourceText)
};

struct ImportedBook {
  std::string title;
  std::string author;
  std::vector<ImportedVolume> volumes;
  std::string report;  // for standard error: what was read, replaced, left out
};

// By the file's extension (.md, .markdown, .epub, else plain text), or an
// EPUB by its zip signature whatever its name.
ImportFormat importFormatOf(const std::filesystem::path& file, std::string_view bytes);

// Reads the file (bounded) in its format. Throws CompileError naming the
// file when it cannot be read.
Document readImportFile(const std::filesystem::path& file);

ImportedBook importBook(const std::filesystem::path& file, const ImportOptions& options = {});
// The same from a document already read; `name` stands for the file in messages.
ImportedBook importDocument(Document document, const std::string& name, const ImportOptions& options = {});

// One volume into `directory`; several into `directory`/1, `directory`/2, ...
// With `keepSource`, each with the book source it was compiled from.
void writeImportedBook(const ImportedBook& book, const std::filesystem::path& directory, bool keepSource = false);
std::filesystem::path volumeFolder(const std::filesystem::path& directory, std::size_t volume);

}  // namespace korven::compiler::import
