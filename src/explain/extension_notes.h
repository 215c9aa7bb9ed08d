#pragma once
// The note for a file's extension, and the type box's list.
#include "app/main_window.h"

namespace explain {

// Reads selectedFileName and notesText; writes selectedExtension, 编辑框说明,
// 状态条1 and 按钮加入后缀's state.
void OnFileBoxDoubleClick(app::MainWindow& w);
// Reads the list file afresh (up to its bound); writes 组合框1's items.
void OnExtensionComboPopup(app::MainWindow& w);

}  // namespace explain
