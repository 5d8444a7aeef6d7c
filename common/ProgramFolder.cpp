/*
 * Finds the program's folder through the Linux link to the running executable.
 */
#include "common/ProgramFolder.h"

#include <filesystem>

namespace korven {
namespace {

constexpr char RUNNING_PROGRAM[] = "/proc/self/exe";

}  // namespace

std::string folderFromProgram(const std::string& fromProgram) {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink(RUNNING_PROGRAM, failed);
  if (failed) return {};
  // With the program in /opt/bin, "../share" becomes /opt/share.
  return (program.parent_path() / fromProgram).lexically_normal().string();
}

}  // namespace korven
