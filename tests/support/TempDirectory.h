// A fresh directory for one test, removed afterwards; optionally the
// current directory while it lives, as the reader's DOS files are there.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korven::test {

// Gives a test a uniquely named directory under the system's temporary path and deletes it with
// its contents on destruction; a second class switches the process to a directory and back. When
// both are used, declare the directory first: destruction runs in reverse, so the old current
// directory returns before the removal.
class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korven-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string.
    path_ = ::mkdtemp(pattern.data());
  }
  // A copy would delete the same directory a second time, while the other object still uses it.
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  ~TempDirectory() {
    std::error_code ignored;
    // A test may have taken away the owner's rights, without which the contents could not be
    // removed. The error code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

// Makes a directory the current one for its lifetime.
class CurrentDirectory {
 public:
  // The old path is saved in the initialiser, before the body changes it. The current directory
  // belongs to the whole process, not to one thread.
  explicit CurrentDirectory(const std::filesystem::path& path) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;
  ~CurrentDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace korven::test
