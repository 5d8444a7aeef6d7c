// Files `korven-pack import` cannot use are refused with a message that
// names the file and says why: never a crash, never a book with its text
// missing.
#include <gtest/gtest.h>

#include "compiler/CompileError.h"
#include "compiler/import/Import.h"
#include "import/EpubFixture.h"
#include "platform/TempDirectory.h"
#include "support/Files.h"

namespace korven::compiler::import {
namespace {

// The smallest package that can be read: one page in the manifest and the spine. Its href must
// match the page that epubWith adds, and the path in encryption().
const std::string PACKAGE =
    "<?xml version=\"1.0\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\"><metadata/>"
    "<manifest><item id=\"one\" href=\"one.xhtml\" media-type=\"application/xhtml+xml\"/></manifest>"
    "<spine><itemref idref=\"one\"/></spine></package>";

// Lists one.xhtml as encrypted in every case, so only the algorithm decides between a refusal and
// a book that is read.
std::string encryption(const std::string& algorithm) {
  return "<?xml version=\"1.0\"?>\n<encryption xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\" "
         "xmlns:enc=\"http://www.w3.org/2001/04/xmlenc#\"><enc:EncryptedData><enc:EncryptionMethod Algorithm=\"" +
         algorithm +
         "\"/><enc:CipherData><enc:CipherReference URI=\"one.xhtml\"/></enc:CipherData></enc:EncryptedData>"
         "</encryption>";
}

// A complete book that can be imported, plus the extra files, so a refusal must come from the
// extras. They go at the end, which keeps the mimetype first in the archive.
test::EpubFiles epubWith(const test::EpubFiles& extra) {
  test::EpubFiles files = {{"mimetype", "application/epub+zip"},
                           {"META-INF/container.xml", test::containerXml("content.opf")},
                           {"content.opf", PACKAGE},
                           {"one.xhtml", test::xhtml("<p>Words of the book.</p>")}};
  files.insert(files.end(), extra.begin(), extra.end());
  return files;
}

// Returns the message of the refusal, or an empty string when the book was read. Any other kind of
// exception passes through and fails the test. Each call writes book.epub anew, so nothing is left
// from the case before.
std::string refusalOf(const test::EpubFiles& files) {
  test::writeEpub("book.epub", files);
  try {
    readImportFile("book.epub");
  } catch (const CompileError& error) {
    return error.what();
  }
  return "";
}

TEST(ImportRefusals, NameTheFileAndWhatIsWrongWithIt) {
  testing::TempDirectory directory;
  struct Case {
    test::EpubFiles files;
    const char* refusal;
  };
  // The first three archives are built without epubWith because each lacks a part that it would
  // supply. The message for an encrypted book names the algorithm as well as the file.
  const Case cases[] = {
      {{{"mimetype", "application/epub+zip"}}, "book.epub: not an EPUB (no META-INF/container.xml)"},
      {{{"META-INF/container.xml", test::containerXml("missing.opf")}}, "book.epub: not an EPUB (no missing.opf)"},
      {{{"META-INF/container.xml", "<container/>"}},
       "book.epub: not an EPUB (META-INF/container.xml names no package document)"},
      {epubWith({{"META-INF/rights.xml", "<rights/>"}}),
       "book.epub: the EPUB is protected by DRM (META-INF/rights.xml); only a book without DRM can be imported"},
      {epubWith({{"META-INF/encryption.xml", encryption("http://www.w3.org/2001/04/xmlenc#aes128-cbc")}}),
       "book.epub: the EPUB is protected by DRM (META-INF/encryption.xml: "
       "http://www.w3.org/2001/04/xmlenc#aes128-cbc); only a book without DRM can be imported"},
      // Font obfuscation hides no text.
      {epubWith({{"META-INF/encryption.xml", encryption("http://www.idpf.org/2008/embedding")}}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(refusalOf(c.files), c.refusal);

  // The name says EPUB but the nine bytes are no zip archive, so the refusal comes from opening
  // it. The last words of the message are libzip's own.
  test::writeBytes("text.epub", {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});
  // EXPECT_THROW checks only the type, so the inner catch compares the message and throws the same
  // exception on.
  EXPECT_THROW(
      {
        try {
          readImportFile("text.epub");
        } catch (const CompileError& error) {
          EXPECT_STREQ(error.what(), "text.epub: not an EPUB (the zip archive cannot be read: Not a zip archive)");
          throw;
        }
      },
      CompileError);
  // This file was never written; only the type of the error is checked.
  EXPECT_THROW(readImportFile("absent.txt"), CompileError);
}

}  // namespace
}  // namespace korven::compiler::import
