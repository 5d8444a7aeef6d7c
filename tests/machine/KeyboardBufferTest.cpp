#include <gtest/gtest.h>

#include <vector>

#include "machine/Machine.h"

namespace korven::machine {
namespace {

TEST(KeyboardBuffer, HoldsFifteenKeysInOrderAndLosesTheRest) {
  KeyboardBuffer buffer;
  for (std::uint8_t scan = 1; scan <= KEYBOARD_BUFFER_KEYS; ++scan) EXPECT_TRUE(buffer.push_back({scan, 0}));
  EXPECT_FALSE(buffer.push_back({0x7F, 0}));
  EXPECT_EQ(buffer.size(), KEYBOARD_BUFFER_KEYS);

  buffer.pop_front();
  EXPECT_EQ(buffer.front(), (Key{2, 0}));
  EXPECT_TRUE(buffer.push_back({0x40, 0}));  // room again after a key was taken
  const std::vector<Key> held(buffer.begin(), buffer.end());
  EXPECT_EQ(held.back(), (Key{0x40, 0}));
  EXPECT_EQ(held.size(), KEYBOARD_BUFFER_KEYS);

  buffer.clear();
  EXPECT_TRUE(buffer.empty());
  buffer.pop_front();  // taking from an empty buffer changes nothing
  EXPECT_EQ(buffer.size(), 0u);
}

}  // namespace
}  // namespace korven::machine
