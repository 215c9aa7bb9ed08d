#pragma once
// The context menu's commands on files and folders.
#include <string_view>

#include "app/main_window.h"

namespace actions {

// «0 B», «1023 KB», «1 MB», ... from the whole size, past 2 GiB too; «-1 B» for a
// missing path.
prim::Text FormatFileSize(std::string_view path);
// Each reads the current path (编辑框3; nothing when it was joined from several
// selected names) and asks through the services; the delete also writes the
// panes, 列表框1 and 编辑框3. The move reads 文件框1's names or 列表框1's
// selection (menuFromResultList) and writes its log to 编辑框说明.
void OnMenuOpenFolder(app::MainWindow& w);
void OnMenuShowProperties(app::MainWindow& w);
void OnMenuDeleteFile(app::MainWindow& w);
void OnMenuRunFile(app::MainWindow& w);
void OnMenuMoveTo(app::MainWindow& w);

}  // namespace actions
