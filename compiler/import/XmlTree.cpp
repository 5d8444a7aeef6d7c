/*
 * Parses XML and HTML from memory into trees that free themselves, and answers questions about
 * their nodes. Both parsers recover from broken markup and stay off the network. Element names and
 * tokens are lowered and matched without regard to a prefix, so callers must pass lower-case
 * words. Strings from libxml2 are copied and freed at once, while node pointers still belong to
 * the tree and are good only as long as it lives.
 */
#include "compiler/import/XmlTree.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <limits>

#include "compiler/import/TextPieces.h"

namespace korven::compiler::import {
namespace {

constexpr int XML_OPTIONS = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
constexpr int HTML_OPTIONS =
    HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NOIMPLIED;
constexpr char EPUB_NAMESPACE[] = "http://www.idpf.org/2007/ops";
constexpr char EPUB_PREFIX[] = "epub:";

int sizeForLibxml(std::string_view bytes) {
  // libxml2 takes the length as an int; input longer than that is cut at the largest int instead
  // of turning negative.
  return static_cast<int>(std::min<std::size_t>(bytes.size(), std::numeric_limits<int>::max()));
}

const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// Takes over a string libxml2 allocated: copies it, frees it with xmlFree, and turns null into an
// empty string.
std::string owned(xmlChar* text) {
  if (!text) return {};
  std::string value(reinterpret_cast<const char*>(text));
  xmlFree(text);
  return value;
}

}  // namespace

XmlDocument parseXml(std::string_view bytes, const std::string& name) {
  return XmlDocument(xmlReadMemory(bytes.data(), sizeForLibxml(bytes), name.c_str(), nullptr, XML_OPTIONS));
}

XmlDocument parseHtml(std::string_view bytes, const std::string& name) {
  return XmlDocument(htmlReadMemory(bytes.data(), sizeForLibxml(bytes), name.c_str(), "UTF-8", HTML_OPTIONS));
}

bool isElement(const xmlNode* node) { return node && node->type == XML_ELEMENT_NODE; }

std::string elementName(const xmlNode* node) {
  if (!isElement(node)) return {};
  std::string_view name = reinterpret_cast<const char*>(node->name);
  const std::size_t colon = name.find(':');
  if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
  return lowerAscii(name);
}

std::string attributeOf(const xmlNode* node, const char* name) {
  if (!isElement(node)) return {};
  xmlNode* element = const_cast<xmlNode*>(node);
  // The HTML parser keeps "epub:type" as one plain name, found here; the XML parser splits off a
  // declared prefix, so the namespace lookup below finds it.
  if (xmlHasProp(element, xml(name))) return owned(xmlGetProp(element, xml(name)));
  const std::string_view wanted = name;
  if (wanted.starts_with(EPUB_PREFIX)) {
    return owned(xmlGetNsProp(element, xml(name + std::string_view(EPUB_PREFIX).size()), xml(EPUB_NAMESPACE)));
  }
  return {};
}

std::vector<xmlNode*> childElements(const xmlNode* node) {
  std::vector<xmlNode*> children;
  if (!node) return children;
  for (xmlNode* child = node->children; child; child = child->next) {
    if (isElement(child)) children.push_back(child);
  }
  return children;
}

xmlNode* findElement(xmlNode* node, std::string_view name) {
  for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
    if (!isElement(child)) continue;
    if (elementName(child) == name) return child;
    if (xmlNode* found = findElement(child, name)) return found;
  }
  return nullptr;
}

std::string textContent(const xmlNode* node) { return owned(xmlNodeGetContent(node)); }

bool hasToken(const std::string& list, std::string_view word) {
  for (const std::string_view token : blankSeparatedWords(list)) {
    const std::string lower = lowerAscii(token);
    if (lower == word) return true;
    // For "z3998:poem" and "poem" the sizes are 10 and 4, so the colon is looked for at index 5;
    // "my-poem" fails there.
    if (lower.size() > word.size() && std::string_view(lower).ends_with(word) &&
        lower[lower.size() - word.size() - 1] == ':') {
      return true;
    }
  }
  return false;
}

}  // namespace korven::compiler::import
