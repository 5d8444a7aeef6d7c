/*
 * Joins the two script sources into one text, parses it and hands the items to a new host.
 */
#include "hosts/headless/HeadlessHost.h"

#include <stdexcept>

#include "common/BoundedFile.h"

namespace korven::hosts {

std::unique_ptr<ScriptedHost> makeHeadlessHost(const HostOptions& options) {
  std::string script = options.keys;
  if (!options.scriptFile.empty()) {
    const BoundedFile file = readBoundedFile(options.scriptFile, SCRIPT_FILE_LIMIT);
    if (!file.error.empty()) throw std::runtime_error("--script: " + file.error);
    // Keeps the last word before it apart from the file's first: ESC and ENTER would otherwise
    // read as ESCENTER.
    script += '\n';
    script += file.bytes;
  }
  KeyScript parsed = parseKeyScript(script);
  if (!parsed.error.empty()) throw std::runtime_error("key script: " + parsed.error);
  return std::make_unique<ScriptedHost>(std::move(parsed.items), options.startTick);
}

}  // namespace korven::hosts
