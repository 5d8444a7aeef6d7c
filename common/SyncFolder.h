// Making the renames in a folder reach the disk: a file written beside its
// final name and renamed over the old one is kept only when the folder that
// records the rename is written too.
#pragma once

#include <string>

namespace korven {

// Syncs `folder`'s entries to the disk. A folder that cannot be opened, or a
// file system that cannot sync one, keeps the renames all the same; there is
// nothing more to do, so nothing is reported.
void syncFolder(const std::string& folder);

}  // namespace korven
