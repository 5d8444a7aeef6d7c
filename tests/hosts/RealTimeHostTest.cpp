// The real-time hosts' one wait, on a host whose drawing and sleeping are
// written down: what it draws, takes and sleeps for, in which order.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "hosts/HostKeyboard.h"
#include "hosts/RealClock.h"
#include "hosts/RealTimeHost.h"
#include "machine/Clock.h"

namespace korven::hosts {
namespace {

constexpr Key KEY_A{0x1E, 'a'};
// About ten seconds: far enough ahead that the sleep ends sooner for
// anything else.
constexpr std::uint32_t TICKS_AHEAD = 180;

constexpr int millisecondsOfTicks(std::uint32_t ticks) {
  constexpr std::uint64_t millisecondsPerSecond = NANOSECONDS_PER_SECOND / NANOSECONDS_PER_MILLISECOND;
  return static_cast<int>(ticks * machine::TIMER_CLOCKS_PER_TICK * millisecondsPerSecond / machine::TIMER_HZ);
}

class RecordingHost final : public RealTimeHost {
 public:
  using RealTimeHost::SleepEnd;
  struct Nap {
    SleepEnd end;
    bool keyComes;  // a key arrives while it sleeps
  };

  std::vector<std::string> calls;
  int ownChange = NO_DEADLINE;  // what present tells
  bool keyWaiting = false;      // a key to take at the next pump
  std::deque<Nap> naps;         // the ends of the sleeps to come; woken by input when none are left

  void pumpInput(machine::Machine& machine) override {
    calls.emplace_back("pump");
    if (keyWaiting) typeKey(machine, KEY_A);
    keyWaiting = false;
  }
  void waitForRetrace(machine::Machine&) override {}
  void setSpeaker(bool, double) override {}
  void end() { endRun(0); }

 private:
  int present(const machine::Machine&) override {
    calls.emplace_back("present");
    return ownChange;
  }
  SleepEnd sleep(int milliseconds, machine::WaitKind kind) override {
    const std::string forHow = kind == machine::WaitKind::keyWait ? " for a key" : " for the clock";
    calls.push_back(milliseconds == NO_DEADLINE ? "sleep" + forHow : "sleep " + std::to_string(milliseconds) + forHow);
    const Nap nap = naps.empty() ? Nap{SleepEnd::woken, true} : naps.front();
    if (!naps.empty()) naps.pop_front();
    keyWaiting = nap.keyComes;
    return nap.end;
  }
};

using Calls = std::vector<std::string>;
using SleepEnd = RecordingHost::SleepEnd;

class RealTimeHostTest : public ::testing::Test {
 protected:
  Calls waitForever(machine::WaitKind kind = machine::WaitKind::keyWait) {
    host_.wait(machine_, kind, machine::WAIT_FOREVER);
    return host_.calls;
  }

  RecordingHost host_;
  machine::Machine machine_;
};

TEST_F(RealTimeHostTest, DrawsTakesInputAndSleepsUntilInputComes) {
  EXPECT_EQ(waitForever(), (Calls{"present", "pump", "sleep for a key", "pump"}));
  EXPECT_EQ(machine_.keyboard.size(), 1U);
}

TEST_F(RealTimeHostTest, AKeyAlreadyComeOrAnEndedRunReturnsWithoutSleeping) {
  host_.keyWaiting = true;
  EXPECT_EQ(waitForever(), (Calls{"present", "pump"}));
  host_.calls.clear();
  EXPECT_EQ(waitForever(), (Calls{"present", "pump"})) << "a key not yet read";
  machine_.keyboard.clear();
  host_.calls.clear();
  host_.end();
  EXPECT_EQ(waitForever(), (Calls{"present", "pump"}));
}

TEST_F(RealTimeHostTest, SleepsUntilTheSoonerOfTheTickAndThePicturesOwnChange) {
  host_.ownChange = 40;
  host_.naps = {{SleepEnd::woken, false}};
  host_.wait(machine_, machine::WaitKind::delay, host_.readTicks() + TICKS_AHEAD);
  EXPECT_EQ(host_.calls, (Calls{"present", "pump", "sleep 40 for the clock", "pump"}));
  host_.calls.clear();
  host_.ownChange = NO_DEADLINE;
  host_.naps = {{SleepEnd::woken, false}};
  host_.wait(machine_, machine::WaitKind::delay, host_.readTicks() + TICKS_AHEAD);
  ASSERT_EQ(host_.calls.size(), 4U);
  const int slept = std::stoi(host_.calls[2].substr(std::string("sleep ").size()));
  EXPECT_GT(slept, millisecondsOfTicks(TICKS_AHEAD - 2)) << "until the tick";
  EXPECT_LE(slept, millisecondsOfTicks(TICKS_AHEAD) + 1);
}

TEST_F(RealTimeHostTest, ATickReachedEndsTheWaitWithoutSleeping) {
  host_.wait(machine_, machine::WaitKind::delay, host_.readTicks());
  EXPECT_EQ(host_.calls, (Calls{"present", "pump"}));
}

// A signal (a resize, a return from the background) draws again, and the
// sleep goes on until input comes, with the deadline the new picture tells.
TEST_F(RealTimeHostTest, AnInterruptedSleepDrawsAgainAndSleepsOn) {
  host_.naps = {{SleepEnd::interrupted, false}, {SleepEnd::interrupted, false}};
  EXPECT_EQ(waitForever(), (Calls{"present", "pump", "sleep for a key", "present", "sleep for a key", "present",
                                  "sleep for a key", "pump"}));
}

}  // namespace
}  // namespace korven::hosts
