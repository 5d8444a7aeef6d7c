/*
 * Walks the arguments once from left to right, sorts them into host options and words of the DOS
 * tail, and stops at the first error. An option takes its value after '=' or from the next
 * argument, which moves the shared index forward. Whether a lone word is the book's folder is
 * settled only after the walk, when the number of words and any --book are known. Callers should
 * look at the error text before using the rest of the result.
 */
#include "hosts/HostOptionsParser.h"

#include <cctype>
#include <limits>
#include <optional>
#include <vector>

#include "common/NumberOption.h"

namespace korven::hosts {
namespace {

constexpr std::string_view OPTION_PREFIX = "--";
constexpr std::string_view SHORT_HELP = "-h";
constexpr std::string_view SHORT_VERSION = "-V";
constexpr std::string_view VGA_ASPECT = "4:3";
constexpr std::string_view SQUARE_ASPECT = "1:1";
constexpr std::int64_t MAX_SCALE = 16;
constexpr std::int64_t MAX_STATUS_BYTE = 0xFF;
constexpr int PORT_NAME_LENGTH = 4;  // "lpt1"
constexpr std::string_view STATUS_SUFFIX = "-status";
// A name added here needs a branch in readOption too, or its value is taken and dropped without an
// error. The printer port names are matched by portOf and statusPortOf instead.
constexpr std::string_view VALUE_OPTIONS[] = {"keys", "script",     "dump",  "shot",  "prn",
                                              "book", "start-tick", "scale", "aspect"};

// "lpt1" to "lpt4" as port 0 to 3.
std::optional<int> portOf(std::string_view name) {
  if (name.size() != PORT_NAME_LENGTH || name.substr(0, 3) != "lpt") return std::nullopt;
  // '1' gives 0 and '4' gives 3; '0' gives -1, which the range test refuses.
  const int port = name[3] - '1';
  if (port < 0 || port >= platform::PRINTER_PORTS) return std::nullopt;
  return port;
}

// The DOS switch as it is written: a letter, alone or after '/' or '-', or
// the '/' or '-' alone (no switch at all). Never taken for a folder.
bool hasSwitchForm(std::string_view argument) {
  // At most one sign is removed: "/m" leaves "m" and is a switch, while "./m" and "/tmp" still
  // have several characters and are not.
  if (!argument.empty() && (argument.front() == '/' || argument.front() == '-')) argument.remove_prefix(1);
  // The cast matters for bytes above 7Fh, since isalpha is undefined for negative values other
  // than EOF.
  return argument.empty() || (argument.size() == 1 && std::isalpha(static_cast<unsigned char>(argument.front())));
}

class Parser {
 public:
  Parser(std::span<const std::string_view> arguments, FolderTest isFolder)
      : arguments_(arguments), isFolder_(isFolder) {}

  CommandLine run() {
    std::vector<std::string_view> tail;
    for (at_ = 0; at_ < arguments_.size() && result_.error.empty(); ++at_) {
      const std::string_view argument = arguments_[at_];
      if (argument == SHORT_HELP) {
        result_.helpAsked = true;
      } else if (argument == SHORT_VERSION) {
        result_.versionAsked = true;
      } else if (argument.substr(0, OPTION_PREFIX.size()) == OPTION_PREFIX) {
        // A bare "--" comes here as well, with an empty name, and ends as an unknown option.
        option(argument.substr(OPTION_PREFIX.size()));
      } else {
        tail.push_back(argument);
      }
    }
    // A folder name stays in the DOS tail when other words stand beside it or when --book has
    // already named a book.
    if (result_.error.empty() && tail.size() == 1 && isBookFolder(tail.front())) {
      result_.options.bookFolder = tail.front();
      tail.clear();
    }
    for (std::string_view word : tail) {
      if (!result_.commandTail.empty()) result_.commandTail += ' ';
      result_.commandTail += word;
    }
    return result_;
  }

 private:
  void option(std::string_view text) {
    try {
      // An OptionError thrown while a number is read becomes the result's error text, as with
      // mistakes reported through fail.
      readOption(text);
    } catch (const OptionError& error) {
      fail(error.what());
    }
  }

  void readOption(std::string_view text) {
    const auto equals = text.find('=');
    // Without '=' the position is npos and the whole text is the name. Only the first '=' divides,
    // so "--prn=a=b" gives the value "a=b", and "--keys=" gives an empty value, which differs from
    // none.
    const std::string_view name = text.substr(0, equals);
    // Assigned rather than initialised from a conditional, which GCC 12 at
    // -O3 takes for a read of an unset value (-Wmaybe-uninitialized).
    std::optional<std::string_view> inlineValue;
    if (equals != std::string_view::npos) inlineValue = text.substr(equals + 1);
    HostOptions& options = result_.options;
    // Shared by the options without a value: "--mono=1" sets the error and leaves the field as it
    // was.
    auto flag = [&](auto apply) {
      if (inlineValue) return fail("--" + std::string(name) + " takes no value");
      apply();
    };
    if (name == "help") return flag([&] { result_.helpAsked = true; });
    if (name == "version") return flag([&] { result_.versionAsked = true; });
    if (name == "fullscreen") return flag([&] { options.fullscreen = true; });
    if (name == "headless") return flag([&] { options.kind = HostKind::headless; });
    if (name == "window") return flag([&] { options.kind = HostKind::window; });
    if (name == "terminal") return flag([&] { options.kind = HostKind::terminal; });
    if (name == "mono") return flag([&] { options.monochrome = true; });
    if (name == "no-mouse") return flag([&] { options.noMouse = true; });

    // This comes before nextArgument, so an unknown option is reported as such even at the end of
    // the line, where it would otherwise seem to lack a value.
    if (!takesValue(name)) return fail("unknown option --" + std::string(name));
    const std::optional<std::string_view> value = inlineValue ? inlineValue : nextArgument();
    if (!value) return fail("--" + std::string(name) + " needs a value");
    if (name == "keys") {
      // Repeated --keys add up: "--keys ESC --keys ENTER" gives "ESC ENTER". The other options
      // with a value keep the last one given.
      if (!options.keys.empty()) options.keys += ' ';
      options.keys += *value;
    } else if (name == "script") {
      options.scriptFile = *value;
    } else if (name == "dump") {
      options.dumpFile = *value;
    } else if (name == "shot") {
      options.shotFile = *value;
    } else if (name == "prn") {
      options.prnCommand = *value;
    } else if (name == "book") {
      options.bookFolder = *value;
    } else if (name == "start-tick") {
      options.startTick = static_cast<std::uint32_t>(
          numberOption("--start-tick", *value, 0, std::numeric_limits<std::uint32_t>::max()));
    } else if (name == "scale") {
      options.scale = static_cast<int>(numberOption("--scale", *value, 0, MAX_SCALE));
    } else if (name == "aspect") {
      if (*value != VGA_ASPECT && *value != SQUARE_ASPECT) {
        return fail("--aspect: '" + std::string(*value) + "' is neither 4:3 nor 1:1");
      }
      options.vgaAspect = *value == VGA_ASPECT;
    } else if (const auto port = portOf(name)) {
      options.lptPaths[static_cast<std::size_t>(*port)] = *value;
    } else if (const auto statusPort = statusPortOf(name)) {
      options.lptStatus[static_cast<std::size_t>(*statusPort)] =
          static_cast<std::uint8_t>(numberOption("--" + std::string(name), *value, 0, MAX_STATUS_BYTE, HEXADECIMAL));
    }
  }

  // "lpt1-status" to "lpt4-status" as port 0 to 3.
  static std::optional<int> statusPortOf(std::string_view name) {
    // The length is tested first because substr throws when its start lies past the end, as it
    // would for a name of three letters.
    if (name.size() <= PORT_NAME_LENGTH || name.substr(PORT_NAME_LENGTH) != STATUS_SUFFIX) return std::nullopt;
    return portOf(name.substr(0, PORT_NAME_LENGTH));
  }

  static bool takesValue(std::string_view name) {
    for (std::string_view known : VALUE_OPTIONS) {
      if (name == known) return true;
    }
    return portOf(name) || statusPortOf(name);
  }

  std::optional<std::string_view> nextArgument() {
    if (at_ + 1 >= arguments_.size()) return std::nullopt;
    // Moving the index here makes the loop in run pass over the value, so it is not read again as
    // an argument of its own.
    return arguments_[++at_];
  }

  void fail(std::string message) { result_.error = std::move(message); }

  bool isBookFolder(std::string_view argument) const {
    // The order spares the folder test for a word in switch form, so "m" stays a switch even where
    // a folder m exists.
    return result_.options.bookFolder.empty() && !hasSwitchForm(argument) && isFolder_(std::string(argument));
  }

  // These are views of the caller's text, which must outlive run; the result holds its own
  // strings.
  std::span<const std::string_view> arguments_;
  FolderTest isFolder_;
  std::size_t at_ = 0;
  CommandLine result_;
};

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments, FolderTest isFolder) {
  return Parser(arguments, isFolder).run();
}

platform::PrinterSetup printerSetupFrom(const HostOptions& options) {
  platform::PrinterSetup setup;
  setup.portPaths = options.lptPaths;
  setup.portStatus = options.lptStatus;
  setup.spoolerCommand = options.prnCommand;
  return setup;
}

}  // namespace korven::hosts
