/*
 * Creates the machine on the heap, sets its text mode, then applies the caller's equipment flags
 * and hands over ownership.
 */
#include "hosts/DosBoot.h"

#include "machine/VideoModes.h"

namespace korven::hosts {

std::unique_ptr<machine::Machine> bootDos(const PcEquipment& equipment) {
  auto machine = std::make_unique<machine::Machine>();
  machine::setVideoMode(*machine, machine::MODE_TEXT);
  machine->monochromeDisplay = equipment.monochromeDisplay;
  machine->mouse.present = equipment.mouse;
  return machine;
}

}  // namespace korven::hosts
