// The one way the program ends: thrown wherever the end is decided (the exit
// sequence, a fatal message, a host that is closed or whose key script ran
// out) and caught only at the entry point, which returns the exit code.
#pragma once

namespace korven {

struct ProgramEnd {
  int exitCode = 0;
};

}  // namespace korven
