/*
 * Turns a loaded book back into readable form, either as lines for people or as a single JSON
 * object. Both forms read the same tables of the Book and get a section's words through one
 * helper, which starts a new decoder at the section's checkpoint, so no section depends on the
 * decoding of another. Texts are stored in the book's own codes and pass through its character
 * table on the way out, or are written as hex. The caller says whether the fixed data came from a
 * file; that flag only sets what is reported, not which data is printed.
 */
#include "compiler/Dump.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "book/TokenDecoder.h"
#include "common/Utf8.h"

namespace korven::compiler {
namespace {

using namespace korven::book;
using Json = nlohmann::ordered_json;

// Counted in bytes of UTF-8, so a line with characters outside ASCII breaks after fewer visible
// columns.
constexpr std::size_t LISTING_WIDTH = 78;

// The word numbers of section s, decoded from its checkpoint.
std::vector<WordNumber> sectionWords(const Book& book, int s) {
  // sectionStart has one entry more than there are sections, so s + 1 is valid for the last one
  // too. The end of the stream is tested before each fetch: a stream that stops early gives a
  // shorter list than end - first.
  TokenDecoder decoder(book);
  decoder.seekCheckpoint(s);
  const TextPosition first = book.sections.sectionStart[static_cast<std::size_t>(s)];
  const TextPosition end = book.sections.sectionStart[static_cast<std::size_t>(s) + 1];
  std::vector<WordNumber> words;
  for (TextPosition p = first; p < end && !decoder.pastEndOfStream(); ++p) {
    words.push_back(decoder.wordNumber(decoder.fetchToken()));
  }
  return words;
}

// Two lowercase digits a byte with nothing between them: the bytes 0x0A 0xFF give "0aff", and an
// empty span gives an empty string.
std::string hexOf(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Two digits and the zero that snprintf adds.
  char digits[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    text += digits;
  }
  return text;
}

// A text of the book's codes as its characters show it.
std::string shownText(std::string_view codes, const CharacterTable& characters) {
  std::string text;
  // char may be signed: without the cast the code 0x82 would index the table at -126 instead of
  // 130.
  for (const char code : codes) appendUtf8(text, characters.characterOfCode[static_cast<std::uint8_t>(code)]);
  return text;
}

// A word as a listing shows it: printable codes as their characters, the
// control codes of the text and blanks in angle brackets.
std::string readableWord(std::span<const std::uint8_t> bytes, const CharacterTable& characters) {
  std::string text;
  char name[8];
  for (std::uint8_t b : bytes) {
    // '|' and '~' are printable ASCII but are left out of the second test, so unless
    // isWordCharacter accepts them they show as <7C> and <7E>. Bytes from 0x7F up show as
    // characters only when isWordCharacter accepts them.
    if (isWordCharacter(b) || (b > ' ' && b < 0x7F && b != '|' && b != '~')) {
      appendUtf8(text, characters.characterOfCode[b]);
    } else {
      std::snprintf(name, sizeof name, "<%02X>", b);
      text += name;
    }
  }
  return text;
}

std::string fixedDataListing(const BookFixedData& data, bool fixedDataFile) {
  const CharacterTable& characters = data.characters;
  std::string out = std::string("fixed data: ") + (fixedDataFile ? FIXED_DATA_FILE_NAME : "built in") + "\n";
  out += "  title: " + shownText(data.title.text(), characters) + "\n";
  out += "  author: " + shownText(data.author.text(), characters) + "\n";
  out += "  year: " + shownText(data.year.text(), characters) + "\n";
  const ChapterTable& chapters = data.chapters;
  out += "  chapters (first checkpoint: title; untitled ones numbered from " +
         std::to_string(chapters.untitledNumberOf(1)) + "):\n";
  // Chapters are numbered from 1 here, as titleOf and firstCheckpointOf take them, not from 0 as
  // an index would be.
  for (int chapter = 1; chapter <= chapters.chapterCount; ++chapter) {
    const std::string_view title = chapters.titleOf(chapter);
    out += "    " + std::to_string(chapter) + ": " + std::to_string(chapters.firstCheckpointOf(chapter)) + ": " +
           (title.empty() ? "(untitled)" : shownText(title, characters)) + "\n";
  }
  out += "  characters other than code page 437's (code character):";
  for (std::size_t code = 0; code < CODE_COUNT; ++code) {
    const char32_t shown = characters.characterOfCode[code];
    // Only codes that differ from the standard page are listed; the JSON form gives the whole
    // table.
    if (shown == CODE_PAGE_437[code]) continue;
    out.append(" ").append(hexOf(std::array{static_cast<std::uint8_t>(code)})).append(" ").append(unicodeName(shown));
  }
  out += "\n  aliases (character code):";
  // Only the first aliasCount entries are in use.
  for (const CharacterAlias& alias : std::span(characters.aliases).first(characters.aliasCount)) {
    out.append(" ").append(unicodeName(alias.character)).append(" ").append(hexOf(std::array{alias.code}));
  }
  return out + "\n";
}

// Keys appear in the output in the order they are assigned here, because the object is an
// ordered_json.
Json fixedDataJson(const BookFixedData& data, bool fixedDataFile) {
  const CharacterTable& characters = data.characters;
  Json fixed;
  fixed["fromFile"] = fixedDataFile;
  fixed["title"] = shownText(data.title.text(), characters);
  fixed["author"] = shownText(data.author.text(), characters);
  fixed["year"] = shownText(data.year.text(), characters);
  const ChapterTable& chapters = data.chapters;
  fixed["chapterNumberBase"] = chapters.chapterNumberBase;
  // An ordered_json object keeps its members in a vector, so adding a key can move them. This
  // reference must not be used after the next key of `fixed` is assigned; the same holds for
  // `aliases` and for the arrays in dumpJson.
  Json& list = fixed["chapters"] = Json::array();
  // An untitled chapter has an empty title here, where the listing writes "(untitled)".
  for (int chapter = 1; chapter <= chapters.chapterCount; ++chapter) {
    list.push_back({{"firstCheckpoint", chapters.firstCheckpointOf(chapter)},
                    {"title", shownText(chapters.titleOf(chapter), characters)}});
  }
  fixed["characterOfCode"] = characters.characterOfCode;
  Json& aliases = fixed["aliases"] = Json::array();
  for (const CharacterAlias& alias : std::span(characters.aliases).first(characters.aliasCount)) {
    aliases.push_back({{"character", alias.character}, {"code", alias.code}});
  }
  return fixed;
}

}  // namespace

std::string dumpListing(const Book& book, bool fixedDataFile) {
  std::string out = "classes (class: first word, count):\n";
  for (int c = 0; c < CLASS_COUNT; ++c) {
    const auto i = static_cast<std::size_t>(c);
    // A class ends where the next begins: bases 1 and 9 mean words 1 to 8, a count of 8. The last
    // class needs the extra entry after it.
    out += "  " + std::to_string(c) + ": " + std::to_string(book.classBase[i]) + ", " +
           std::to_string(book.classBase[i + 1] - book.classBase[i]) + "\n";
  }
  out += "entryCount " + std::to_string(book.entryCount) + "\n";
  out += "sections (start position; checkpoint streamByte, byteBitsLeft, onceCount):\n";
  for (int s = 0; s < SECTION_COUNT; ++s) {
    const Checkpoint& checkpoint = book.sections.checkpoints[static_cast<std::size_t>(s)];
    out += "  " + std::to_string(s) + ": " + std::to_string(book.sections.sectionStart[static_cast<std::size_t>(s)]) +
           "; " + std::to_string(checkpoint.streamByte) + ", " + std::to_string(checkpoint.byteBitsLeft) + ", " +
           std::to_string(checkpoint.onceCount) + "\n";
  }
  // The entry after the last section is the position where that section ends.
  out += "  end: " + std::to_string(book.sections.sectionStart[SECTION_COUNT]) + "\n";
  out += std::string("picture: ") + (book.hasPicture ? "yes" : "no") + "\n";
  out += fixedDataListing(book.fixedData, fixedDataFile);
  for (int s = 0; s < SECTION_COUNT; ++s) {
    out += "\nsection " + std::to_string(s) + ":\n";
    std::string line;
    for (WordNumber w : sectionWords(book, s)) {
      const std::string word = readableWord(book.wordBytes(w), book.fixedData.characters);
      // The 1 is the blank before the word: after a line of 70 bytes a word of 7 still fits (78),
      // one of 8 starts a new line. A word is never split, so one wider than the limit gets a line
      // of its own.
      if (!line.empty() && line.size() + word.size() + 1 > LISTING_WIDTH) {
        out += line + "\n";
        line.clear();
      }
      line += (line.empty() ? "  " : " ") + word;
    }
    // The loop writes a line only when the next word overflows it, so the last one is still
    // pending.
    if (!line.empty()) out += line + "\n";
  }
  return out;
}

std::string dumpJson(const Book& book, bool fixedDataFile) {
  Json dump;
  dump["classBase"] = book.classBase;
  dump["entryCount"] = book.entryCount;
  dump["sectionStart"] = book.sections.sectionStart;
  Json& checkpoints = dump["checkpoints"] = Json::array();
  for (const Checkpoint& checkpoint : book.sections.checkpoints) {
    checkpoints.push_back({{"streamByte", checkpoint.streamByte},
                           {"byteBitsLeft", checkpoint.byteBitsLeft},
                           {"onceCount", checkpoint.onceCount}});
  }
  Json& words = dump["words"] = Json::array();
  // Starts at word 1, so word w is at index w - 1 of the array.
  for (WordNumber w = 1; w < book.entryCount; ++w) words.push_back(hexOf(book.wordBytes(w)));
  Json& sections = dump["sections"] = Json::array();
  for (int s = 0; s < SECTION_COUNT; ++s) sections.push_back(sectionWords(book, s));
  dump["hasPicture"] = book.hasPicture;
  dump["fixedData"] = fixedDataJson(book.fixedData, fixedDataFile);
  // dump() without an indent gives one line. It throws on a string that is not valid UTF-8, so
  // book codes must go through shownText or hexOf before they are stored.
  return dump.dump() + "\n";
}

}  // namespace korven::compiler
