// Chapters shaped for the reader's chapter table: every one long enough to
// hold a section of its own, at most 17 in a book, each title within the
// go-to box's 50 cells.
#pragma once

#include <vector>

#include "compiler/import/Document.h"

namespace korven::compiler::import {

constexpr int MAX_CHAPTERS = 17;
constexpr int CHAPTER_TITLE_CELLS = 50;

// A chapter of fewer words than a section needs tokens (a "BOOK THE FIRST"
// with only its heading) joins the chapter after it, or the one before it
// at the end; titles are cut to CHAPTER_TITLE_CELLS.
std::vector<Chapter> mergeShortChapters(std::vector<Chapter> chapters);

// More than MAX_CHAPTERS chapters are grouped, in order, into MAX_CHAPTERS
// of about equal length, each titled by its first and last chapter
// ("Genesis 1 — Genesis 3"); each chapter's headings stay in its text.
std::vector<Chapter> groupChapters(std::vector<Chapter> chapters);

}  // namespace korven::compiler::import
