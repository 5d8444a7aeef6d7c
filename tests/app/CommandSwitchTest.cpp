/*
 * Runs readCommandSwitch over a table of command tails, from empty ones to ones with letters after
 * the first.
 */
#include <gtest/gtest.h>

#include "app/CommandSwitch.h"

namespace korven::app {
namespace {

// In "//m" one slash is skipped and the second is then judged as the letter, which is bad; in "x
// m" the x decides and the m is not reached.
TEST(CommandSwitch, OnlyTheFirstLetterAfterBlanksAndOneSlashCounts) {
  struct Case {
    const char* tail;
    CommandSwitch expected;
  };
  for (const Case& c : {
           Case{"", CommandSwitch::none},
           Case{"   ", CommandSwitch::none},
           Case{"/", CommandSwitch::none},
           Case{" - ", CommandSwitch::none},
           Case{"/m", CommandSwitch::grey},
           Case{"-M", CommandSwitch::grey},
           Case{"g", CommandSwitch::grey},
           Case{"  G", CommandSwitch::grey},
           Case{"mono", CommandSwitch::grey},
           Case{"/x", CommandSwitch::bad},
           Case{"//m", CommandSwitch::bad},
           Case{"x m", CommandSwitch::bad},
       }) {
    EXPECT_EQ(readCommandSwitch(c.tail), c.expected) << '"' << c.tail << '"';
  }
}

}  // namespace
}  // namespace korven::app
