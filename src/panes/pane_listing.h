#pragma once
// What the browsing panes list: a folder's subfolders and files by name, in
// the order a person expects (letter case ignored, then the exact bytes; a
// folder that cannot be listed gives no names), and each drive's item text.
#include <vector>

#include "primitives/drives.h"
#include "primitives/text.h"

namespace panes {

// The subfolders, "." and ".." left out; links are files, not folders.
std::vector<prim::Text> SubfolderNames(const prim::Text& folder);
// Every entry that is not a folder, each name once.
std::vector<prim::Text> FileNames(const prim::Text& folder);
// «C: （硬盘） label», «Z:»: the letter with a note of the drive's type, as the
// drive box and the folder picker show it.
prim::Text DriveItemText(const prim::DriveInfo& drive);

}  // namespace panes
