#pragma once
// The start and stop buttons and the two search-mode radio buttons.
#include "app/main_window.h"

namespace search {

// Reads the radio buttons, 组合框1, 编辑框1 (through the walk), 选择框2,
// 选择框指定位置 and 目录框1; may ask to append the extension to the list file;
// writes searchByName, stopRequested, 列表框1, 状态条1 and 组合框1's state.
void OnStartSearchClicked(app::MainWindow& w);
// Writes stopRequested; the walk notices it after its current entry.
void OnStopClicked(app::MainWindow& w);
void OnByNameRadioClicked(app::MainWindow& w);
void OnByTypeRadioClicked(app::MainWindow& w);
// Shows 编辑框1 or 组合框1 to match the checked radio button.
void ApplySearchModeVisibility(app::MainWindow& w);

}  // namespace search
