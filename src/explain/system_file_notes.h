#pragma once
// The note for a well-known system file.
#include "app/main_window.h"

namespace explain {

// Reads selectedFileName and the notes file afresh; writes systemFilesFile,
// systemFilesText, 编辑框说明 and 状态条1's second part.
void OnSystemFileNotesClicked(app::MainWindow& w);

}  // namespace explain
