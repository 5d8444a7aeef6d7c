// `korven-pack web`: a compiled book as a folder of static files that any
// web server can serve, the reader running in the page (hosts/web/).
#pragma once

#include <filesystem>
#include <string>

namespace korven::compiler {

// The files the page needs besides the book: the program and its glue.
constexpr const char* WEB_PROGRAM_FILE = "korven.wasm";
constexpr const char* WEB_PAGE_FILE = "index.html";
// The page's files without what `korven-pack web` writes into them: the
// service worker learns the publication's version and files.
constexpr const char* WEB_WORKER_FILE = "service-worker.js";
constexpr const char* WEB_ICON_FILE = "icon.png";
constexpr const char* WEB_MANIFEST_FILE = "manifest.webmanifest";

// Writes into `site` (made when missing) the page's files from `pageFiles`
// (scripts/build-web.sh makes them) and the book of `bookFolder`, checked
// through the reader's decoders first: a KORVEN.PCO the reader would not
// show is left out, and the answer says why (empty when nothing was left
// out). The page is named and described for the book, with its icon and
// its manifest; the service worker (when the page's files have one) is
// written last, with a version of its own for each publication's contents.
// Throws CompileError naming what is missing or cannot be written.
std::string writeWebSite(const std::filesystem::path& bookFolder, const std::filesystem::path& pageFiles,
                         const std::filesystem::path& site);

}  // namespace korven::compiler
