// The window host's module, where it cannot be loaded: the reason, and what
// to do instead.
#include <gtest/gtest.h>

#include <fstream>

#include "../platform/TempDirectory.h"
#include "hosts/WindowModule.h"

namespace korven::hosts {
namespace {

TEST(WindowModule, AModuleThatDoesNotLoadSaysWhyAndWhatWorksWithoutIt) {
  korven::testing::TempDirectory directory;
  const std::string module = (directory.path() / "korven-window.so").string();
  std::ofstream(module) << "not a library";
  const WindowModule window(module, "nowhere");
  EXPECT_EQ(window.entry(), nullptr);
  EXPECT_EQ(window.failure().rfind("the window host does not load (" + module + ": ", 0), 0u) << window.failure();
  EXPECT_TRUE(window.failure().ends_with("); it needs SDL2, and --terminal shows the book without it"))
      << window.failure();
}

}  // namespace
}  // namespace korven::hosts
