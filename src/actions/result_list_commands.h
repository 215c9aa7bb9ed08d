#pragma once
// Opening the context menu in its two contexts, and the result list's commands.
#include "app/main_window.h"

namespace actions {

// Both write menuFromResultList and the two list-only items' visibility, then
// show the menu.
void OnFileBoxRightClick(app::MainWindow& w);
void OnResultListRightClick(app::MainWindow& w);
void OnMenuSelectAll(app::MainWindow& w);
// Removes every item whose text equals that of a selected item.
void OnMenuRemoveFromList(app::MainWindow& w);
// Reads 列表框1's selection; writes 编辑框3 (the last selected item).
void OnResultListItemSelected(app::MainWindow& w);
// The list's double click is routed like every other event, and does nothing:
// kept so that the event has its handler and a later change has a place to go.
void OnResultListDoubleClick(app::MainWindow& w);

}  // namespace actions
