#include "hosts/headless/ScriptedHost.h"

#include <algorithm>
#include <stdexcept>

#include "common/Utf8.h"
#include "hosts/HostKeyboard.h"
#include "hosts/headless/ScreenDump.h"

namespace korven::hosts {

ScriptedHost::ScriptedHost(std::vector<ScriptItem> items, std::uint32_t startTick)
    : items_(std::move(items)), clock_(startTick) {}

ScriptedHost ScriptedHost::fromScript(std::string_view script, std::uint32_t startTick) {
  KeyScript parsed = parseKeyScript(script);
  if (!parsed.error.empty()) throw std::invalid_argument("key script: " + parsed.error);
  return ScriptedHost(std::move(parsed.items), startTick);
}

std::uint32_t ScriptedHost::readTicks() { return clock_.ticks(); }

namespace {

// A screen the script asked for and did not get is a failed run: what
// checks the run would read a missing or stale file.
void failWrite(const std::string& path) { throw std::runtime_error("cannot write " + path); }

// A character the screen's font has no code for (or only code 0, which no
// key brings) cannot be typed: the run fails rather than type something else.
Key characterKey(const machine::VideoState& video, char32_t character) {
  const std::optional<Key> key = keyTyping(video, character);
  if (!key || key->characterCode == 0) {
    throw std::runtime_error("key script: the screen font has no code for " + unicodeName(character));
  }
  return *key;
}

}  // namespace

void ScriptedHost::runControlItems(machine::Machine& machine) {
  while (next_ < items_.size() && clock_.elapsedTicks() >= heldUntilTick_) {
    const ScriptItem& item = items_[next_];
    if (item.action == ScriptAction::wait) {
      heldUntilTick_ = clock_.elapsedTicks() + item.ticks;
    } else if (item.action == ScriptAction::dump) {
      if (!writeScreenDump(machine, clock_.ticks(), item.path)) failWrite(item.path);
    } else if (item.action == ScriptAction::shot) {
      if (!writeScreenShot(machine, item.path)) failWrite(item.path);
    } else {
      return;
    }
    ++next_;
  }
}

bool ScriptedHost::inputReady() const { return next_ < items_.size() && clock_.elapsedTicks() >= heldUntilTick_; }

void ScriptedHost::deliver(machine::Machine& machine, const ScriptItem& item) {
  using machine::MouseButton;
  switch (item.action) {
    case ScriptAction::key:
      machine.keyboard.push_back(item.key);
      break;
    case ScriptAction::character:
      machine.keyboard.push_back(characterKey(machine.video, item.character));
      break;
    case ScriptAction::leftClick:
      buttons_.press(machine, MouseButton::left);
      buttons_.release(machine, MouseButton::left);
      break;
    case ScriptAction::rightClick:
      buttons_.press(machine, MouseButton::right);
      buttons_.release(machine, MouseButton::right);
      break;
    case ScriptAction::rightDown:
      buttons_.press(machine, MouseButton::right);
      break;
    case ScriptAction::rightUp:
      buttons_.release(machine, MouseButton::right);
      break;
    case ScriptAction::wait:
    case ScriptAction::dump:
    case ScriptAction::shot:
      break;
  }
}

// One input item at a time, only once the program has taken the keys
// delivered before and has waited since, so the script reads as the order
// of the program's reads.
void ScriptedHost::pumpInput(machine::Machine& machine) {
  if (!machine.keyboard.empty()) return;
  runControlItems(machine);
  if (!waitedSinceDelivery_ || !inputReady()) return;
  deliver(machine, items_[next_]);
  ++next_;
  waitedSinceDelivery_ = false;
}

void ScriptedHost::wait(machine::Machine& machine, machine::WaitKind kind, std::uint32_t untilTick) {
  // The first wait after an item returns at once: the program has yet to
  // look at what came (a mouse event waits in the driver's handler).
  const bool firstWait = !waitedSinceDelivery_;
  waitedSinceDelivery_ = true;
  if (kind == machine::WaitKind::delay && untilTick != machine::WAIT_FOREVER) {
    clock_.advanceToTick(untilTick);
    return;
  }
  if (!machine.keyboard.empty()) return;
  runControlItems(machine);
  if (inputReady() || firstWait) return;
  if (next_ == items_.size()) {
    endRun(SCRIPT_USED_UP_EXIT_CODE);
    return;
  }
  // Held back by WAIT:n: time passes up to the item or the wait's end.
  const std::uint64_t heldFor = heldUntilTick_ - clock_.elapsedTicks();
  const std::uint64_t waitFor = untilTick == machine::WAIT_FOREVER ? heldFor : clock_.ticksUntil(untilTick);
  clock_.advanceTicks(static_cast<std::uint32_t>(std::min(heldFor, waitFor)));
}

void ScriptedHost::waitForRetrace(machine::Machine&) {
  waitedSinceDelivery_ = true;
  clock_.advanceFrame();
  ++frames_;
}

void ScriptedHost::setSpeaker(bool on, double frequencyHz) {
  speakerOn_ = on;
  speakerFrequencyHz_ = frequencyHz;
}

}  // namespace korven::hosts
