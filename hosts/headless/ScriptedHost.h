// The headless host: input from a key script, virtual time, screens written
// as JSON dumps and PNG shots. A wait for the clock moves the virtual clock
// on at once; WAIT:n holds the script back; a key wait with the script used
// up ends the run with exit code 3; a dump or shot that cannot be written
// ends it with std::runtime_error. Usable in-process by tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/KeyScript.h"
#include "machine/Clock.h"
#include "machine/Host.h"
#include "machine/Mouse.h"

namespace korven::hosts {

constexpr int SCRIPT_USED_UP_EXIT_CODE = 3;

class ScriptedHost : public machine::Host {
 public:
  explicit ScriptedHost(std::vector<ScriptItem> items, std::uint32_t startTick = 0);
  // Throws std::invalid_argument with the parser's message for a bad script.
  static ScriptedHost fromScript(std::string_view script, std::uint32_t startTick = 0);

  std::uint32_t readTicks() override;
  void pumpInput(machine::Machine& machine) override;
  void wait(machine::Machine& machine, machine::WaitKind kind, std::uint32_t untilTick) override;
  void waitForRetrace(machine::Machine& machine) override;
  void setSpeaker(bool on, double frequencyHz) override;
  void setTextEntry(bool open) override { textEntryOpen_ = open; }

  machine::VirtualClock& clock() { return clock_; }
  bool scriptUsedUp() const { return next_ == items_.size(); }
  // The items the script has reached: typed, waited or written.
  std::size_t itemsTaken() const { return next_; }
  bool speakerOn() const { return speakerOn_; }
  double speakerFrequencyHz() const { return speakerFrequencyHz_; }
  std::uint64_t framesShown() const { return frames_; }
  // Whether the program waits for typed text now.
  bool textEntryOpen() const { return textEntryOpen_; }

 private:
  // Runs the items that are no input (waits, dumps, shots) at the script's
  // head, as far as the clock allows.
  void runControlItems(machine::Machine& machine);
  bool inputReady() const;
  void deliver(machine::Machine& machine, const ScriptItem& item);

  std::vector<ScriptItem> items_;
  std::size_t next_ = 0;
  machine::VirtualClock clock_;
  std::uint64_t heldUntilTick_ = 0;  // in elapsed ticks
  // An input item is typed only into a program that has waited (for input,
  // the clock or the retrace) since the item before: keys come as the
  // program asks for them, and a flush of the keyboard right after a key
  // finds nothing more to drop.
  bool waitedSinceDelivery_ = false;
  machine::MouseButtons buttons_;
  bool speakerOn_ = false;
  double speakerFrequencyHz_ = 0.0;
  std::uint64_t frames_ = 0;
  bool textEntryOpen_ = false;
};

}  // namespace korven::hosts
