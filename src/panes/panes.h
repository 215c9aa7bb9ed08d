#pragma once
// The browsing panes, the current path and what is dropped on the window.
#include "app/main_window.h"

namespace panes {

// Reads 驱动器框1's letter; writes 目录框1 (the drive's root), 文件框1 and 编辑框3.
void OnDriveChanged(app::MainWindow& w);
// Reads 目录框1; writes 文件框1 and 编辑框3 (the folder and "\").
void OnDirectoryChanged(app::MainWindow& w);
// Reads 文件框1's selection and 目录框1; writes selectedFileName, 编辑框3 and
// joinedSelectionPath (set when several names were joined, which names no file).
void OnFileBoxSelectionChanged(app::MainWindow& w);
// Reads 编辑框3; writes it back cut to a folder, then 目录框1 and 文件框1.
void OnGoToClicked(app::MainWindow& w);
// Each of the four drop events; passes the text on unchanged.
void OnDropReceived(app::MainWindow& w, const prim::Text& text);
// Writes 编辑框3 (the text), 目录框1 (the text up to its last "\") and 文件框1.
void ApplyDroppedPath(app::MainWindow& w, const prim::Text& text);

}  // namespace panes
