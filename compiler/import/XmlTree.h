// The EPUB's XML and XHTML as libxml2 trees, and the few questions asked of
// them. Package files (container, OPF, NCX) are read as XML; content
// documents through libxml2's HTML parser, which knows HTML's named
// entities and forgives the markup real books carry.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korven::compiler::import {

struct XmlDocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocumentFree>;

// Without network access and without expanding external entities. Null
// when nothing could be read at all.
XmlDocument parseXml(std::string_view bytes, const std::string& name);
XmlDocument parseHtml(std::string_view bytes, const std::string& name);

bool isElement(const xmlNode* node);
// The element's name without its namespace prefix, in lower case.
std::string elementName(const xmlNode* node);
// An attribute by name; "epub:type" is found whichever parser read it.
std::string attributeOf(const xmlNode* node, const char* name);
std::vector<xmlNode*> childElements(const xmlNode* node);
// The first element below `node` (depth first) with the name, or null.
xmlNode* findElement(xmlNode* node, std::string_view name);
std::string textContent(const xmlNode* node);
// Whether a blank-separated attribute value (a class list, an epub:type)
// holds the word, or a word ending in ":" + word ("z3998:poem").
bool hasToken(const std::string& list, std::string_view word);

}  // namespace korven::compiler::import
