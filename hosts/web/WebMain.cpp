// The reader's entry in the page. The page fills the command tail, then
// calls korven_run once; each time the program waits, the glue unwinds it
// into the buffer of korven_asyncify_data and rewinds it when the wait is
// over, so korven_run returns only at the program's end, with its code.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/StartUp.h"
#include "hosts/DosBoot.h"
#include "hosts/web/WebEvent.h"
#include "hosts/web/WebHost.h"
#include "machine/Machine.h"
#include "ui/platform/Platform.h"

namespace {

// The program's call stack while it is unwound: a wait lies a few dozen
// calls deep, each keeping a few locals.
constexpr std::size_t ASYNCIFY_STACK_SIZE = 64 * 1024;

// The layout Asyncify reads: where the saved stack goes on, where it ends.
struct AsyncifyData {
  std::uint32_t next;
  std::uint32_t end;
  alignas(std::max_align_t) std::array<std::uint8_t, ASYNCIFY_STACK_SIZE> stack;
};
AsyncifyData asyncifyData;

// The DOS command tail (/m, g ...), as the page's address gives it.
constexpr std::size_t COMMAND_TAIL_SIZE = 127;
std::array<char, COMMAND_TAIL_SIZE> commandTail;

std::uint32_t addressOf(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

korven::platform::PrinterSetup webPrinters() {
  korven::platform::PrinterSetup printers;
  const std::string folder = korven::hosts::WEB_PRINTER_FOLDER;
  for (int port = 0; port < korven::platform::PRINTER_PORTS; ++port) {
    printers.portPaths[static_cast<std::size_t>(port)] = folder + "LPT" + std::to_string(port + 1);
    printers.portStatus[static_cast<std::size_t>(port)] = korven::platform::PRINTER_READY;
  }
  printers.spoolerCommand = folder + "PRN";
  return printers;
}

}  // namespace

extern "C" {

// Ready for the next unwind: the whole buffer free.
__attribute__((export_name("korven_asyncify_data"))) std::uint32_t korvenAsyncifyData() {
  asyncifyData.next = addressOf(asyncifyData.stack.data());
  asyncifyData.end = addressOf(asyncifyData.stack.data() + asyncifyData.stack.size());
  return addressOf(&asyncifyData);
}

__attribute__((export_name("korven_command_tail"))) std::uint32_t korvenCommandTail() {
  return addressOf(commandTail.data());
}

__attribute__((export_name("korven_command_tail_size"))) std::uint32_t korvenCommandTailSize() {
  return static_cast<std::uint32_t>(commandTail.size());
}

__attribute__((export_name("korven_event_size"))) std::uint32_t korvenEventSize() {
  return sizeof(korven::hosts::WebEvent);
}

__attribute__((export_name("korven_run"))) int korvenRun(std::uint32_t tailLength, bool monochrome) {
  const std::unique_ptr<korven::machine::Machine> machine = korven::hosts::bootDos({.monochromeDisplay = monochrome});
  const std::unique_ptr<korven::machine::Host> host = korven::hosts::makeWebHost();
  korven::platform::Platform platform(*machine, *host, webPrinters());
  const std::string_view tail(commandTail.data(), std::min<std::size_t>(tailLength, commandTail.size()));
  return korven::app::startUp(platform, tail);
}
}
