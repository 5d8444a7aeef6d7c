/*
 * Finds an EPUB's title, author, reading order and table of contents. Protection is checked first;
 * then the container names the package document, whose manifest maps ids to archive paths, and the
 * spine is turned into paths through that map. The contents come from the navigation document, or
 * from the NCX when that yields no entries. References are resolved against the document they
 * stand in, so the resulting paths can be compared and looked up in the archive.
 */
#include "compiler/import/EpubPackage.h"

#include <algorithm>
#include <array>
#include <map>

#include "common/Hex.h"
#include "compiler/CompileError.h"
#include "compiler/import/TextPieces.h"
#include "compiler/import/XmlTree.h"

namespace korven::compiler::import {
namespace {

constexpr char CONTAINER[] = "META-INF/container.xml";
constexpr char ENCRYPTION[] = "META-INF/encryption.xml";
constexpr char RIGHTS[] = "META-INF/rights.xml";
constexpr char NCX_TYPE[] = "application/x-dtbncx+xml";
// Font obfuscation, which EPUBs without DRM use too and which hides no text.
constexpr std::array<std::string_view, 2> FONT_OBFUSCATION = {"http://www.idpf.org/2008/embedding",
                                                              "http://ns.adobe.com/pdf/enc#RC"};

// The path is already resolved against the package document, so it names an archive entry and not
// the href as written.
struct ManifestItem {
  std::string path;
  std::string mediaType;
  std::string properties;
};

// For parts the import cannot do without: a missing entry, one that does not parse and one without
// a root element all throw. The returned document owns its nodes and must be kept while they are
// in use.
XmlDocument readXml(const EpubArchive& archive, const std::string& entry, const std::string& fileName) {
  const std::optional<std::string> bytes = archive.read(entry);
  if (!bytes) throw CompileError(fileName + ": not an EPUB (no " + entry + ")");
  XmlDocument document = parseXml(*bytes, entry);
  if (!document || !xmlDocGetRootElement(document.get())) {
    throw CompileError(fileName + ": " + entry + " is not XML");
  }
  return document;
}

void refuseDrm(const EpubArchive& archive, const std::string& fileName) {
  const std::string refusal = fileName + ": the EPUB is protected by DRM (";
  // The presence of this entry alone is enough to refuse the book; its content is not read.
  if (archive.has(RIGHTS)) throw CompileError(refusal + RIGHTS + "); only a book without DRM can be imported");
  const std::optional<std::string> encryption = archive.read(ENCRYPTION);
  // An EPUB without this entry declares no encryption and passes. One that has it is refused if it
  // cannot be parsed, as nothing then shows that just fonts are concerned.
  if (!encryption) return;
  const XmlDocument document = parseXml(*encryption, ENCRYPTION);
  if (!document) throw CompileError(refusal + ENCRYPTION + " unreadable); only a book without DRM can be imported");
  std::vector<xmlNode*> pending = {xmlDocGetRootElement(document.get())};
  while (!pending.empty()) {
    xmlNode* node = pending.back();
    pending.pop_back();
    if (elementName(node) == "encryptionmethod") {
      const std::string algorithm = attributeOf(node, "Algorithm");
      // Each encryption method in the tree has to be a known font method; a single other one
      // refuses the whole book, and the message names it.
      if (std::find(FONT_OBFUSCATION.begin(), FONT_OBFUSCATION.end(), algorithm) == FONT_OBFUSCATION.end()) {
        throw CompileError(refusal + ENCRYPTION + ": " + algorithm + "); only a book without DRM can be imported");
      }
    }
    for (xmlNode* child : childElements(node)) pending.push_back(child);
  }
}

std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' not followed by two hex digits is kept as it stands, so "100%" is unchanged while
    // "a%20b" becomes "a b". The text is decoded once: "%2525" gives "%25".
    if (text[i] == '%' && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0 && hexDigitValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<ContentsEntry> navigationContents(const EpubArchive& archive, const std::string& path) {
  std::vector<ContentsEntry> contents;
  const std::optional<std::string> bytes = archive.read(path);
  // A navigation document that is missing or cannot be parsed gives an empty list instead of an
  // error, which lets the caller fall back on the NCX.
  if (!bytes) return contents;
  const XmlDocument document = parseHtml(*bytes, path);
  if (!document) return contents;
  xmlNode* root = xmlDocGetRootElement(document.get());
  xmlNode* toc = nullptr;
  std::vector<xmlNode*> pending = {root};
  while (!pending.empty() && !toc) {
    xmlNode* node = pending.back();
    pending.pop_back();
    if (elementName(node) == "nav" && hasToken(attributeOf(node, "epub:type"), "toc")) toc = node;
    const std::vector<xmlNode*> children = childElements(node);
    // Children are pushed in reverse so that the first one is taken from the stack first. The
    // nodes are thus visited in document order, and the first matching nav is the one used.
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  xmlNode* list = toc ? findElement(toc, "ol") : nullptr;
  // Only the items directly in the outer list are walked, so each gives at most one entry and
  // nested lists add none of their own.
  for (xmlNode* item : childElements(list)) {
    xmlNode* link = elementName(item) == "li" ? findElement(item, "a") : nullptr;
    if (!link) continue;
    ContentsEntry entry;
    entry.path = resolveHref(path, attributeOf(link, "href"), &entry.fragment);
    entry.title = collapsedBlanks(textContent(link));
    contents.push_back(std::move(entry));
  }
  return contents;
}

std::vector<ContentsEntry> ncxContents(const EpubArchive& archive, const std::string& path,
                                       const std::string& fileName) {
  std::vector<ContentsEntry> contents;
  // A missing NCX gives no contents, but one that is present and not XML throws through readXml.
  if (!archive.has(path)) return contents;
  const XmlDocument document = readXml(archive, path, fileName);
  xmlNode* map = findElement(xmlDocGetRootElement(document.get()), "navmap");
  for (xmlNode* point : childElements(map)) {
    if (elementName(point) != "navpoint") continue;
    xmlNode* label = findElement(point, "navlabel");
    xmlNode* content = findElement(point, "content");
    // A point without a target leads nowhere and is skipped; one without a label is kept with an
    // empty title.
    if (!content) continue;
    ContentsEntry entry;
    entry.path = resolveHref(path, attributeOf(content, "src"), &entry.fragment);
    entry.title = label ? collapsedBlanks(textContent(label)) : std::string();
    contents.push_back(std::move(entry));
  }
  return contents;
}

}  // namespace

// Turns a reference found in `base` into a path from the archive's root. From
// "OEBPS/text/ch1.xhtml", the href "../images/a%20b.png#x" gives "OEBPS/images/a b.png" and the
// fragment "x". The fragment pointer may be null when the caller has no use for it.
std::string resolveHref(const std::string& base, const std::string& href, std::string* fragment) {
  std::string target = href;
  const std::size_t hash = target.find('#');
  // The fragment is split off before decoding, so a '#' written as "%23" stays part of the file
  // name.
  if (fragment) *fragment = hash == std::string::npos ? std::string() : percentDecoded(target.substr(hash + 1));
  if (hash != std::string::npos) target.resize(hash);
  // A bare "#note" points into the document it stands in.
  if (target.empty()) return base;
  const std::size_t slash = base.rfind('/');
  std::string joined =
      (slash == std::string::npos ? std::string() : base.substr(0, slash + 1)) + percentDecoded(target);
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= joined.size()) {
    std::size_t end = joined.find('/', at);
    if (end == std::string::npos) end = joined.size();
    const std::string part = joined.substr(at, end - at);
    if (part == "..") {
      // A ".." at the root has nothing to remove and is ignored, so the path cannot climb out of
      // the archive.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
  return path;
}

// Title and author stay empty when the metadata lacks them, but a container that names no package
// document, or a spine that yields no path, throws.
EpubPackage readEpubPackage(const EpubArchive& archive, const std::string& fileName) {
  refuseDrm(archive, fileName);
  const XmlDocument container = readXml(archive, CONTAINER, fileName);
  xmlNode* rootfile = findElement(xmlDocGetRootElement(container.get()), "rootfile");
  const std::string opfPath = rootfile ? attributeOf(rootfile, "full-path") : std::string();
  if (opfPath.empty()) throw CompileError(fileName + ": not an EPUB (" + CONTAINER + " names no package document)");
  const XmlDocument opf = readXml(archive, opfPath, fileName);
  xmlNode* root = xmlDocGetRootElement(opf.get());

  EpubPackage package;
  if (xmlNode* metadata = findElement(root, "metadata")) {
    if (xmlNode* title = findElement(metadata, "title")) package.title = collapsedBlanks(textContent(title));
    if (xmlNode* creator = findElement(metadata, "creator")) package.author = collapsedBlanks(textContent(creator));
  }
  std::map<std::string, ManifestItem> manifest;
  std::string navPath;
  for (xmlNode* item : childElements(findElement(root, "manifest"))) {
    ManifestItem entry{resolveHref(opfPath, attributeOf(item, "href")), attributeOf(item, "media-type"),
                       attributeOf(item, "properties")};
    if (hasToken(entry.properties, "nav")) navPath = entry.path;
    // A repeated id replaces the earlier item, and likewise the last item marked "nav" gives the
    // navigation path.
    manifest[attributeOf(item, "id")] = entry;
  }
  xmlNode* spine = findElement(root, "spine");
  for (xmlNode* reference : childElements(spine)) {
    const auto item = manifest.find(attributeOf(reference, "idref"));
    // A spine reference to an id the manifest lacks is passed over, and the rest of the reading
    // order is kept.
    if (item != manifest.end()) package.spine.push_back(item->second.path);
  }
  if (!navPath.empty()) package.contents = navigationContents(archive, navPath);
  if (package.contents.empty()) {
    std::string ncxPath;
    const auto toc = manifest.find(attributeOf(spine, "toc"));
    if (toc != manifest.end()) ncxPath = toc->second.path;
    for (const auto& [id, item] : manifest) {
      // The item named by the spine's toc attribute comes first; failing that, the first item of
      // the NCX type in the order of the ids is taken.
      if (ncxPath.empty() && item.mediaType == NCX_TYPE) ncxPath = item.path;
    }
    if (!ncxPath.empty()) package.contents = ncxContents(archive, ncxPath, fileName);
  }
  if (package.spine.empty()) throw CompileError(fileName + ": the EPUB's spine names no document to read");
  return package;
}

}  // namespace korven::compiler::import
