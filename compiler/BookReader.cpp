#include "compiler/BookReader.h"

#include <fstream>
#include <iterator>

#include "book/Fragments.h"
#include "book/LengthCodes.h"
#include "book/PictureDecoder.h"
#include "book/RawText.h"
#include "book/WordExpansion.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

class ByteReader {
 public:
  ByteReader(const std::vector<std::uint8_t>& bytes, const char* name) : bytes_(bytes), name_(name) {}
  std::span<const std::uint8_t> take(std::size_t count) {
    if (count > bytes_.size() - at_) throw CompileError(std::string(name_) + " ends early");
    const std::span<const std::uint8_t> piece(bytes_.data() + at_, count);
    at_ += count;
    return piece;
  }
  std::uint32_t get16() {
    const auto b = take(2);
    return static_cast<std::uint32_t>(b[0] | b[1] << 8);
  }
  std::uint32_t get32() {
    const auto b = take(4);
    return static_cast<std::uint32_t>(b[0] | b[1] << 8 | b[2] << 16) | static_cast<std::uint32_t>(b[3]) << 24;
  }
  std::uint8_t get8() { return take(1)[0]; }

 private:
  const std::vector<std::uint8_t>& bytes_;
  const char* name_;
  std::size_t at_ = 0;
};

void refuse(bool bad, const std::string& message) {
  if (bad) throw CompileError(std::string(BOOK_FILE_NAME) + ": " + message);
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CompileError("cannot open " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::unique_ptr<Book> readBook(const BookFiles& files) {
  auto book = std::make_unique<Book>();
  ByteReader in(files.dco, BOOK_FILE_NAME);
  in.take(in.get16());  // the font patch belongs to the screen font
  refuse(in.get16() != CLASS_COUNT, "the class count is not 7");
  for (int c = 0; c < CLASS_COUNT; ++c) book->classBase[static_cast<std::size_t>(c)] = in.get32();
  book->entryCount = in.get16();
  book->classBase[CLASS_COUNT] = book->entryCount;
  refuse(book->entryCount > WORD_END_TABLE_CAPACITY || book->entryCount < 2, "entry count beyond the word-end table");
  const std::uint32_t lengthCodeBytes = in.get16();
  for (Checkpoint& checkpoint : book->sections.checkpoints) {
    checkpoint.streamByte = in.get32();
    checkpoint.byteBitsLeft = in.get8();
    checkpoint.onceCount = static_cast<std::uint16_t>(in.get16());
  }
  for (TextPosition& start : book->sections.sectionStart) start = in.get32();
  std::vector<std::uint32_t> rawOffset(book->entryCount);
  const std::uint32_t rawBytes = decodeLengthCodes(in.take(lengthCodeBytes), book->entryCount, rawOffset);
  refuse(rawBytes > RAW_TEXT_CAPACITY, "raw text beyond its store");
  const std::uint32_t packedTextBytes = in.get16();
  const std::uint32_t fragmentBytes = in.get16();
  const FragmentTable fragments = decodeFragments(in.take(fragmentBytes));
  std::vector<std::uint8_t> rawText(RAW_TEXT_CAPACITY);
  decodeRawText(in.take(packedTextBytes), fragments, rawText);
  refuse(!expandWords(rawText, rawOffset, book->classBase, book->wordTextStore,
                      std::span<std::uint32_t>(book->wordEnd).first(book->entryCount)),
         "word text beyond its store");

  refuse(files.tco.size() > STREAM_CAPACITY, "the token file is larger than the stream store");
  std::copy(files.tco.begin(), files.tco.end(), book->streamStore.begin());
  book->streamBytes = files.tco.size();

  if (files.pco) {
    ByteReader picture(*files.pco, PICTURE_FILE_NAME);
    book->picture.width = static_cast<std::uint16_t>(picture.get16());
    book->picture.rowField = static_cast<std::uint16_t>(picture.get16());
    for (std::uint8_t& value : book->picture.codeValues) value = picture.get8();
    book->picture.runMask = picture.get32();
    const std::size_t packed = files.pco->size() - PICTURE_HEADER_BYTES - PICTURE_TABLE_BYTES;
    const auto top = decodePicture(book->picture, picture.take(packed), book->pictureStore);
    book->hasPicture = top.has_value();
    book->pictureTop = top.value_or(0);
  }
  return book;
}

BookFiles readBookFiles(const std::filesystem::path& directory) {
  BookFiles files;
  files.dco = readFile(directory / BOOK_FILE_NAME);
  files.tco = readFile(directory / TOKEN_FILE_NAME);
  if (std::filesystem::exists(directory / PICTURE_FILE_NAME)) files.pco = readFile(directory / PICTURE_FILE_NAME);
  return files;
}

}  // namespace korven::compiler
