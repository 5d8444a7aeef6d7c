#include <gtest/gtest.h>

#include <vector>

#include "machine/Clock.h"
#include "ui/platform/Delay.h"

namespace korven::platform {
namespace {

// A host whose clock moves only by its waits: each wait goes to the tick it
// waits for, except the ones told to end early (input came), which move one
// tick.
class WaitRecordingHost : public machine::Host {
 public:
  explicit WaitRecordingHost(std::uint32_t startTick) : clock_(startTick) {}

  std::uint32_t readTicks() override { return clock_.ticks(); }
  void pumpInput(machine::Machine&) override {}
  void wait(machine::Machine&, machine::WaitKind, std::uint32_t untilTick) override {
    waits.push_back(untilTick);
    if (earlyEnds > 0) {
      --earlyEnds;
      clock_.advanceTicks(1);
      return;
    }
    clock_.advanceToTick(untilTick);
  }
  void waitForRetrace(machine::Machine&) override {}
  void setSpeaker(bool, double) override {}

  std::vector<std::uint32_t> waits;
  int earlyEnds = 0;

 private:
  machine::VirtualClock clock_;
};

struct DelayCase {
  const char* what;
  std::uint32_t startTick;
  std::uint32_t ticks;
  int earlyEnds;
  std::vector<std::uint32_t> waits;
};

// A delay sleeps once until its tick, not once a tick; input that ends the
// sleep early only makes it sleep again until the same tick.
TEST(Delay, SleepsUntilTheTickItWaitsFor) {
  const std::vector<DelayCase> cases = {
      {"one sleep", 100, 15, 0, {115}},
      {"across the low word's wrap", 0x1FFFD, 5, 0, {0x20002}},
      {"input meanwhile", 100, 15, 2, {115, 115, 115}},
      {"to midnight, where the count goes back to 0", machine::TICKS_PER_DAY - 2, 10, 0, {machine::TICKS_PER_DAY}},
      {"none", 100, 0, 0, {}},
  };
  for (const DelayCase& delay : cases) {
    SCOPED_TRACE(delay.what);
    machine::Machine machine;
    WaitRecordingHost host(delay.startTick);
    host.earlyEnds = delay.earlyEnds;
    Platform platform(machine, host);
    delayTicks(platform, delay.ticks);
    EXPECT_EQ(host.waits, delay.waits);
  }
}

}  // namespace
}  // namespace korven::platform
