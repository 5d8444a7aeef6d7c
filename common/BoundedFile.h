// A whole input file read into memory with a ceiling on its size. Every
// tool that takes a file from the user (a book source, a glyph source, a
// picture, a key script) reads it here, so /dev/zero, a FIFO that never
// ends or a folder given by mistake is refused with a message that names the
// file, instead of growing without limit or failing in a library's words.
#pragma once

#include <cstddef>
#include <string>

namespace korven {

struct BoundedFile {
  std::string bytes;
  std::string error;  // empty when the file was read whole
};

// The contents of `path`, at most `limit` bytes. On a failure `error` holds
// one line led by the path: "book.txt: cannot open it (No such file or
// directory)", "src: is a folder, not a file", "big.txt: larger than 64 MiB".
BoundedFile readBoundedFile(const std::string& path, std::size_t limit);

// "64 MiB", "512 KiB" or "100 bytes": a limit as a person reads it.
std::string describeSize(std::size_t bytes);

}  // namespace korven
