// The spine's XHTML documents turned into chapters of blocks: headings,
// paragraphs (with <br/> as line ends), verse where the markup marks poetry
// (a poem, verse, stanza or line-group class or epub:type), scene breaks
// for <hr/>, <em>/<i> (and <strong>/<b>) as italics, and footnotes and
// endnotes placed at their reference as the book's notes: a noteref (by
// epub:type, role or class) or a link whose target links back to it.
// Images are left out and counted.
#pragma once

#include <string>
#include <vector>

#include "compiler/import/Document.h"
#include "compiler/import/EpubPackage.h"
#include "compiler/import/XmlTree.h"

namespace korven::compiler::import {

struct ContentDocument {
  std::string path;  // its archive entry
  XmlDocument tree;
};

// The chapters begin where the table of contents points (each document of
// the spine when it has none); what comes before the first is front matter.
std::vector<Chapter> readContent(const std::vector<ContentDocument>& documents,
                                 const std::vector<ContentsEntry>& contents, int& imagesLeftOut);

}  // namespace korven::compiler::import
