#pragma once
// What the directory box and the file box list for a folder: names only, in
// the order a person expects (letter case ignored, then the exact bytes). A
// folder that cannot be listed gives no names.
#include <vector>

#include "primitives/text.h"

namespace panes {

// The subfolders, "." and ".." left out; links are files, not folders.
std::vector<prim::Text> SubfolderNames(const prim::Text& folder);
// Every entry that is not a folder, each name once.
std::vector<prim::Text> FileNames(const prim::Text& folder);

}  // namespace panes
