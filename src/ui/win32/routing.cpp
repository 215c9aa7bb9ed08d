/*
 * Wires each bound control event, the created, destroyed and drop callbacks and each handled menu
 * item of the main window to its handler in the search, panes, explain and actions modules.
 * ProgramEntry calls this before RaiseCreated, so onCreated is already set when it is raised.
 */
#include "ui/win32/routing.h"

#include "actions/file_actions.h"
#include "actions/result_list_commands.h"
#include "app/startup.h"
#include "explain/extension_notes.h"
#include "explain/system_file_notes.h"
#include "panes/panes.h"
#include "search/search_command.h"

namespace ui::win32 {

void BindRoutes(Win32MainWindow& win) {
    win.onCreated = app::OnWindowCreated;
    win.onWillBeDestroyed = app::OnWindowWillBeDestroyed;
    win.onDrop = panes::OnDropReceived;

    using E = Event;
    // Controls are named as in the control table; one control can carry a handler for each of
    // several events.
    win.Bind("单选框搜文件", E::Clicked, search::OnByNameRadioClicked);
    win.Bind("单选框搜后缀", E::Clicked, search::OnByTypeRadioClicked);
    win.Bind("按钮转到", E::Clicked, panes::OnGoToClicked);
    win.Bind("按钮停止", E::Clicked, search::OnStopClicked);
    win.Bind("按钮查看文件解说", E::Clicked, explain::OnSystemFileNotesClicked);
    win.Bind("按钮搜索文件", E::Clicked, search::OnStartSearchClicked);

    win.Bind("文件框1", E::SelectionChanged, panes::OnFileBoxSelectionChanged);
    win.Bind("文件框1", E::DoubleClick, explain::OnFileBoxDoubleClick);
    win.Bind("文件框1", E::RightButtonReleased, actions::OnFileBoxRightClick);
    win.Bind("目录框1", E::DirectoryChanged, panes::OnDirectoryChanged);
    win.Bind("驱动器框1", E::DriveChanged, panes::OnDriveChanged);

    win.Bind("列表框1", E::SelectionChanged, actions::OnResultListItemSelected);
    win.Bind("列表框1", E::RightButtonReleased, actions::OnResultListRightClick);
    win.Bind("列表框1", E::DoubleClick, actions::OnResultListDoubleClick);
    win.Bind("组合框1", E::ListWillPopUp, explain::OnExtensionComboPopup);

    // 播放音乐 has no handler: it is never shown.
    using W = app::MainWindow;
    // Menu items are bound by their member in app::MainWindow rather than by their text.
    win.BindMenuItem(&W::打开目录, actions::OnMenuOpenFolder);
    win.BindMenuItem(&W::查看属性, actions::OnMenuShowProperties);
    win.BindMenuItem(&W::从列表中删除, actions::OnMenuRemoveFromList);
    win.BindMenuItem(&W::删除文件, actions::OnMenuDeleteFile);
    win.BindMenuItem(&W::移动到, actions::OnMenuMoveTo);
    win.BindMenuItem(&W::全部选择, actions::OnMenuSelectAll);
    win.BindMenuItem(&W::运行该文件, actions::OnMenuRunFile);
}

}  // namespace ui::win32
