#pragma once
// The folders of a folder and the drive names, as the browsing panes show them;
// shared by the directory box, the drive box and the folder picker.
#include <vector>

#include "primitives/drives.h"
#include "primitives/text.h"

namespace ui {

// The subfolders of `folder` ("." and ".." left out, hidden ones included) in
// name order: letter case ignored, then exact bytes. Names are exact Texts.
std::vector<prim::Text> Subfolders(const prim::Text& folder);
// «C: （硬盘） label», «Z:»: the letter with a note of the drive's type.
prim::Text DriveItemText(const prim::DriveInfo& drive);

}  // namespace ui
