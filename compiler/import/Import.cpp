/*
 * Turns one file into compiled volumes and a report on them. The format is chosen from the
 * extension and the first bytes, a reader gives a Document, its characters are mapped, and
 * planVolumes then cuts it up, asking a VolumeCompiler how candidate volumes fare. The same
 * VolumeCompiler compiles the volumes chosen, so what it kept from planning serves again. Mapping
 * has to come before planning, since the planner measures the text by compiling it. Writing to
 * disk is a separate step, taken by writeImportedBook.
 */
#include "compiler/import/Import.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "common/BoundedFile.h"
#include "compiler/import/CharacterMapping.h"
#include "compiler/import/DocumentText.h"
#include "compiler/import/EpubReader.h"
#include "compiler/import/MarkdownReader.h"
#include "compiler/import/PlainTextReader.h"
#include "compiler/import/SourceWriter.h"
#include "compiler/import/TextPieces.h"
#include "compiler/import/Volumes.h"

namespace korven::compiler::import {
namespace {

namespace fs = std::filesystem;

// Far above any book's text; an EPUB may carry its pictures besides.
constexpr std::size_t LARGEST_IMPORT_FILE = std::size_t{256} << 20;
constexpr std::string_view ZIP_SIGNATURE = "PK\x03\x04";
constexpr int PER_CENT = 100;

int documentWords(const Document& document) {
  int words = 0;
  for (const Chapter& chapter : document.chapters) words += wordCount(chapter.blocks);
  return words;
}

// How full the book's fullest store is: the token stream, the words, their
// text, the classes of the words used more than once.
double fullestStore(const BookFigures& figures) {
  // Words of the classes below ONCE_CLASS are added up and set against the room of all classes
  // together, so this ratio is a share of the whole, not of one class. The largest ratio is the
  // answer: stores filled to 0.4, 0.9 and 0.6 give 0.9.
  std::uint32_t repeated = 0;
  for (int c = 0; c < book::ONCE_CLASS; ++c) repeated += figures.classSizes[static_cast<std::size_t>(c)];
  std::uint32_t classRoom = 0;
  for (const std::uint32_t capacity : book::CLASS_CAPACITY) classRoom += capacity;
  return std::max({static_cast<double>(figures.streamBytes) / book::STREAM_CAPACITY,
                   static_cast<double>(figures.entryCount) / book::WORD_END_TABLE_CAPACITY,
                   static_cast<double>(figures.wordTextBytes) / book::WORD_TEXT_STORE_CAPACITY,
                   static_cast<double>(figures.rawTextBytes) / book::RAW_TEXT_CAPACITY,
                   static_cast<double>(repeated) / classRoom});
}

// Compiles volumes as the planner asks, keeping what it compiled so that
// the volumes chosen are not compiled twice.
class VolumeCompiler {
 public:
  explicit VolumeCompiler(const std::string& name) { options_.sourceName = name + " (as imported)"; }

  // Two kinds of error become answers for the planner: one says the volume is too large, the other
  // that it is too short. Another exception passes through to the caller. With either answer the
  // fullness is 0.
  Trial trial(const Document& volume) {
    try {
      return {Trial::Outcome::Fits, fullestStore(compile(volume).files.figures)};
    } catch (const CapacityError&) {
      return {Trial::Outcome::TooLarge, 0};
    } catch (const SectionPlacementError&) {
      return {Trial::Outcome::TooShort, 0};
    }
  }

  ImportedVolume compile(const Document& volume) {
    SourceText source = writeSource(volume);
    // The key is the whole source text, so volumes that write the same source share one
    // compilation. The title and the two counts are not kept in the map; they come from this
    // call's volume and source.
    const auto known = compiled_.find(source.text);
    if (known != compiled_.end()) {
      return {volume.title, source.text, known->second, source.brokenRuns, source.underscores};
    }
    BookFiles files = compileBook(source.text, defaultGlyphSource(), std::nullopt, options_);
    // The map gets copies, because the next line moves the text and the files into the result.
    compiled_.emplace(source.text, files);
    return {volume.title, std::move(source.text), std::move(files), source.brokenRuns, source.underscores};
  }

 private:
  CompileOptions options_;
  std::map<std::string, BookFiles> compiled_;
};

std::string plural(long count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

ImportFormat importFormatOf(const fs::path& file, std::string_view bytes) {
  const std::string extension = lowerAscii(file.extension().string());
  // The signature is tested before the Markdown extensions, so a zip named notes.md is read as an
  // EPUB. A file with the extension .epub counts as one whatever its bytes.
  if (extension == ".epub" || bytes.starts_with(ZIP_SIGNATURE)) return ImportFormat::Epub;
  if (extension == ".md" || extension == ".markdown" || extension == ".mdown") return ImportFormat::Markdown;
  return ImportFormat::PlainText;
}

Document readImportFile(const fs::path& file) {
  BoundedFile read = readBoundedFile(file, LARGEST_IMPORT_FILE);
  if (!read.error.empty()) throw CompileError(read.error);
  const std::string stem = file.stem().string();
  switch (importFormatOf(file, read.bytes)) {
    case ImportFormat::Epub:
      // The bytes are moved only after importFormatOf has looked at them. The stem becomes the
      // title when an EPUB or a Markdown text names none.
      return readEpub(std::move(read.bytes), file.string(), stem);
    case ImportFormat::Markdown:
      return readMarkdown(read.bytes, stem);
    case ImportFormat::PlainText:
      break;
  }
  return readPlainText(read.bytes, stem);
}

ImportedBook importBook(const fs::path& file, const ImportOptions& options) {
  return importDocument(readImportFile(file), file.string(), options);
}

ImportedBook importDocument(Document document, const std::string& name, const ImportOptions& options) {
  if (documentWords(document) == 0) throw CompileError(name + ": no text to import");
  ImportedBook book;
  // Title, author, volumes and the word total below are all taken from the document as this call
  // leaves it.
  const CharacterSummary characters = mapCharacters(document);
  book.title = document.title;
  book.author = document.author;
  VolumeCompiler compiler(name);
  const std::vector<Document> volumes =
      planVolumes(document, [&](const Document& volume) { return compiler.trial(volume); });
  const int words = documentWords(document);
  if (options.single && volumes.size() > 1) {
    const int first = documentWords(volumes.front());
    // The share is widened to long before it is multiplied, and the division rounds down: 2 words
    // of 3 are reported as 66 per cent.
    throw CompileError(name + " does not fit one book: the first " + plural(first, "word", "words") + " of " +
                       std::to_string(words) + " (" + std::to_string(static_cast<long>(first) * PER_CENT / words) +
                       " per cent) fit; without --single it becomes " + std::to_string(volumes.size()) + " volumes");
  }
  int brokenRuns = 0;
  int underscores = 0;
  for (const Document& volume : volumes) {
    // This calls compile and not trial, so an error here ends the import instead of becoming an
    // outcome. A volume whose source was already compiled while planning comes out of the map.
    book.volumes.push_back(compiler.compile(volume));
    brokenRuns += book.volumes.back().brokenRuns;
    underscores += book.volumes.back().underscores;
  }

  book.report = "korven-pack: " + name + ": " + plural(words, "word", "words") + " in " +
                plural(static_cast<long>(document.chapters.size()), "chapter", "chapters") + ", " +
                plural(static_cast<long>(volumes.size()), "volume", "volumes") + "\n";
  const std::string replaced = describeReplacements(characters);
  if (!replaced.empty()) book.report += "korven-pack: characters the book's glyphs lack, replaced:\n" + replaced;
  if (document.imagesLeftOut > 0) {
    book.report += "korven-pack: " + plural(document.imagesLeftOut, "image", "images") + " left out\n";
  }
  if (underscores > 0) {
    book.report += "korven-pack: " + plural(underscores, "underscore", "underscores") +
                   " right after a word written as '-' (the book cannot store one there)\n";
  }
  if (brokenRuns > 0) {
    book.report += "korven-pack: " + plural(brokenRuns, "run", "runs") +
                   " of text too wide for the reader's narrowest line given a blank\n";
  }
  return book;
}

fs::path volumeFolder(const fs::path& directory, std::size_t volume) { return directory / std::to_string(volume); }

void writeImportedBook(const ImportedBook& book, const fs::path& directory, bool keepSource) {
  for (std::size_t v = 0; v < book.volumes.size(); ++v) {
    // The vector counts from 0 and the folders from 1. writeImportedSite depends on this same
    // choice when it looks for the volumes in its scratch folder, so the two must change together.
    const fs::path folder = book.volumes.size() == 1 ? directory : volumeFolder(directory, v + 1);
    writeBookFiles(book.volumes[v].files, folder);
    if (!keepSource) continue;
    const fs::path source = folder / IMPORTED_SOURCE_FILE;
    std::ofstream out(source, std::ios::binary | std::ios::trunc);
    out << book.volumes[v].source;
    if (!out) throw CompileError("cannot write " + source.string());
  }
}

}  // namespace korven::compiler::import
