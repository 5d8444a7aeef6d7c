// The one structure every reader of `korven-pack import` fills and the
// source writer reads: a book as title, author and chapters of blocks, with
// its text still in Unicode (UTF-8). Nothing here knows where the book came
// from, nor the source format it is written out in.
#pragma once

#include <string>
#include <vector>

namespace korven::compiler::import {

struct Inline {
  enum class Kind { Text, Italics, LineBreak, Note };
  Kind kind = Kind::Text;
  std::string text;              // Text: the characters, UTF-8
  std::vector<Inline> children;  // Italics and Note: what they hold
};
using Inlines = std::vector<Inline>;

struct Block {
  enum class Kind { Paragraph, Heading, Verse, SceneBreak };
  Kind kind = Kind::Paragraph;
  Inlines content;             // Paragraph and Heading
  std::vector<Inlines> lines;  // Verse: one per line; an empty line separates stanzas
};

struct Chapter {
  std::string title;  // what the go-to box names it; empty: an untitled chapter
  std::vector<Block> blocks;
};

struct Document {
  std::string title;
  std::string author;
  std::vector<Chapter> chapters;
  int imagesLeftOut = 0;  // the reader shows text only; the summary counts them
};

inline Inline textInline(std::string text) { return {Inline::Kind::Text, std::move(text), {}}; }
inline Inline spanInline(Inline::Kind kind, Inlines children) { return {kind, {}, std::move(children)}; }
inline Block paragraphBlock(Inlines content) { return {Block::Kind::Paragraph, std::move(content), {}}; }
inline Block headingBlock(Inlines content) { return {Block::Kind::Heading, std::move(content), {}}; }

}  // namespace korven::compiler::import
