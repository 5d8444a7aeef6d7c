/*
 * Joins the two script sources into one text, parses it as a whole and hands the items to a
 * ScriptedHost, turning a parse error into an exception.
 */
#include "hosts/headless/HeadlessHost.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace korven::hosts {

std::unique_ptr<ScriptedHost> makeHeadlessHost(const HostOptions& options) {
  std::string script = options.keys;
  if (!options.scriptFile.empty()) {
    std::ifstream file(options.scriptFile, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read the script file " + options.scriptFile);
    std::ostringstream contents;
    contents << file.rdbuf();
    // Keeps the last word of the keys and the first of the file apart: ESC and ENTER would
    // otherwise read as ESCENTER.
    script += '\n';
    script += contents.str();
  }
  KeyScript parsed = parseKeyScript(script);
  if (!parsed.error.empty()) throw std::runtime_error("key script: " + parsed.error);
  return std::make_unique<ScriptedHost>(std::move(parsed.items), options.startTick);
}

}  // namespace korven::hosts
