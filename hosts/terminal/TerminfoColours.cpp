// curses.h and term.h define macros for common words (lines, columns, bell,
// clear, move, ...), so they are included in this file alone, last.
//
// The terminfo library (ncurses' libtinfo) is loaded for the one look-up
// and let go again: a reader that only asked it for its colours keeps none
// of it mapped, and a run without the terminal never loads it.
#include "hosts/terminal/TerminfoColours.h"

#include <curses.h>
#include <dlfcn.h>
#include <term.h>
#include <unistd.h>

namespace korven::hosts {
namespace {

constexpr int ENTRY_FOUND = 1;
constexpr const char* TINFO_FILE = KORVEN_LOADED_TINFO;

// The library, loaded while this lives.
class Terminfo {
 public:
  Terminfo() : library_(dlopen(TINFO_FILE, RTLD_NOW | RTLD_LOCAL)) {
    if (library_ == nullptr) return;
    setupTerm_ = reinterpret_cast<decltype(&setupterm)>(dlsym(library_, "setupterm"));
    number_ = reinterpret_cast<decltype(&tigetnum)>(dlsym(library_, "tigetnum"));
    deleteTerm_ = reinterpret_cast<decltype(&del_curterm)>(dlsym(library_, "del_curterm"));
    currentTerm_ = static_cast<TERMINAL**>(dlsym(library_, "cur_term"));
  }
  ~Terminfo() {
    if (library_ != nullptr) dlclose(library_);
  }
  Terminfo(const Terminfo&) = delete;
  Terminfo& operator=(const Terminfo&) = delete;

  bool loaded() const {
    return setupTerm_ != nullptr && number_ != nullptr && deleteTerm_ != nullptr && currentTerm_ != nullptr;
  }

  std::optional<int> colours(const std::string& term) const {
    int found = 0;
    // Read for the entry alone: no terminal is set up through it.
    if (setupTerm_(term.c_str(), STDERR_FILENO, &found) != OK || found != ENTRY_FOUND) return std::nullopt;
    const int colours = number_("colors");
    deleteTerm_(*currentTerm_);
    return colours > 0 ? colours : 0;
  }

 private:
  void* library_;
  decltype(&setupterm) setupTerm_ = nullptr;
  decltype(&tigetnum) number_ = nullptr;
  decltype(&del_curterm) deleteTerm_ = nullptr;
  TERMINAL** currentTerm_ = nullptr;
};

}  // namespace

std::optional<int> terminfoColours(const std::string& term) {
  const Terminfo terminfo;
  if (!terminfo.loaded()) return std::nullopt;
  return terminfo.colours(term);
}

}  // namespace korven::hosts
