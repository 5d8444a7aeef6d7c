/*
 * Boots a fresh machine, plays one key script to the reader on it and takes the result from a JSON
 * dump of the final screen.
 */
#include "hosts/headless/soak/SoakRun.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/StartUp.h"
#include "hosts/DosBoot.h"
#include "hosts/headless/ScreenDump.h"
#include "hosts/headless/ScriptedHost.h"
#include "machine/Machine.h"
#include "ui/platform/Platform.h"

namespace korven::hosts::soak {

SoakRun runReader(const std::string& script, const std::string& commandTail, const platform::FileFolders& folders,
                  const platform::PrinterSetup& printers) {
  SoakRun run;
  const std::unique_ptr<machine::Machine> machine = bootDos();
  try {
    ScriptedHost host = ScriptedHost::fromScript(script);
    platform::Platform platform(*machine, host, printers, folders);
    run.exitCode = app::startUp(platform, commandTail);
    const nlohmann::json dump = nlohmann::json::parse(screenDumpJson(*machine, host.readTicks()));
    run.mode = dump["mode"];
    run.itemsTaken = host.itemsTaken();
    run.rows = dump["text"].get<std::vector<std::string>>();
  } catch (const std::exception& error) {
    // Whatever is thrown above ends here, a dump that does not parse included; rows, filled last,
    // then stay empty, and exitCode is still -1 if startUp never returned.
    run.failure = error.what();
  }
  return run;
}

}  // namespace korven::hosts::soak
