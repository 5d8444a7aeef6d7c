// DOS names on a Linux directory: DOS ignores case and the blanks that pad
// a name's base and extension fields, separates directories with a
// backslash, and reserves the printer device names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korven::platform {

// The name as the host's file system has it: without the blanks that pad
// its fields ("COPIED            .001" is COPIED.001), an empty extension's
// dot, a drive letter's prefix or a device name's colon, and with a slash
// for each backslash ("C:\OUT\X" is /OUT/X, "C:X" is X).
std::string trimmedDosName(std::string_view name);
// LPT1 to LPT4 give 0 to 3.
std::optional<int> printerPortNamed(std::string_view name);
bool isSpoolerName(std::string_view name);
// The name of an existing entry of `folder` (empty: the current directory)
// that equals `name` but for case, or `name` itself when there is none; a
// relative name is taken inside `folder`.
std::string hostFileName(std::string_view name, const std::string& folder = {});

}  // namespace korven::platform
