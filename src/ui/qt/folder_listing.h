#pragma once
// The drive names as the drive box shows them; shared by the drive box and the
// folder picker (which lists folders through panes::SubfolderNames, as the
// directory box does).
#include <vector>

#include "primitives/drives.h"
#include "primitives/text.h"

namespace ui {

// «C: （硬盘） label», «Z:»: the letter with a note of the drive's type.
prim::Text DriveItemText(const prim::DriveInfo& drive);

}  // namespace ui
