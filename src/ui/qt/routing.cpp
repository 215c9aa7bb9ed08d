/*
 * Connects the main window's controls and menu items to the application's handlers. Route looks a
 * control up by name, checks that it has the expected widget class and connects the signal to a
 * lambda that hands the handler to win.Run. Menu items are reached through pointers to MainWindow
 * members and get an onSelected callback that also goes through win.Run. The window's creation,
 * destruction and drop hooks are assigned directly.
 */
#include "ui/qt/routing.h"

#include <QAbstractButton>

#include "actions/file_actions.h"
#include "actions/result_list_commands.h"
#include "app/startup.h"
#include "explain/extension_notes.h"
#include "explain/system_file_notes.h"
#include "panes/panes.h"
#include "search/search_command.h"
#include "ui/qt/main_window_qt.h"
#include "ui/qt/panes_widgets.h"
#include "ui/qt/result_list_view.h"
#include "ui/qt/small_widgets.h"

namespace ui {

namespace {

using Handler = void (*)(app::MainWindow&);

template <class Sender, class Signal>
void Route(QtMainWindow& win, std::string_view name, Signal signal, Handler handler) {
    // dynamic_cast gives null for an unknown name or a control of another class, and the route is
    // then left out silently.
    auto* sender = dynamic_cast<Sender*>(win.Control(name));
    if (!sender)
        return;
    // With &win as the context object, Qt disconnects the lambda when the window is destroyed, so
    // the captured reference is only used while the window lives.
    QObject::connect(sender, signal, &win, [&win, handler] { win.Run(handler); });
}

}  // namespace

void BindRoutes(QtMainWindow& win) {
    // The hooks are plain assignments; one assigned later replaces these.
    win.onCreated = app::OnWindowCreated;
    win.onWillBeDestroyed = app::OnWindowWillBeDestroyed;
    win.onDrop = panes::OnDropReceived;

    using B = QAbstractButton;
    Route<B>(win, "单选框搜文件", &B::clicked, search::OnByNameRadioClicked);
    Route<B>(win, "单选框搜后缀", &B::clicked, search::OnByTypeRadioClicked);
    Route<B>(win, "按钮转到", &B::clicked, panes::OnGoToClicked);
    Route<B>(win, "按钮停止", &B::clicked, search::OnStopClicked);
    Route<B>(win, "按钮查看文件解说", &B::clicked, explain::OnSystemFileNotesClicked);
    Route<B>(win, "按钮搜索文件", &B::clicked, search::OnStartSearchClicked);

    using F = FileBoxWidget;
    // The same control name is routed three times, once for each of its signals.
    Route<F>(win, "文件框1", &F::selectionChangedByUser, panes::OnFileBoxSelectionChanged);
    Route<F>(win, "文件框1", &F::itemDoubleClicked, explain::OnFileBoxDoubleClick);
    Route<F>(win, "文件框1", &F::rightButtonReleased, actions::OnFileBoxRightClick);
    Route<DirectoryBoxWidget>(win, "目录框1", &DirectoryBoxWidget::directoryChanged,
                              panes::OnDirectoryChanged);
    Route<DriveBoxWidget>(win, "驱动器框1", &DriveBoxWidget::driveChanged, panes::OnDriveChanged);

    using L = ResultListView;
    Route<L>(win, "列表框1", &L::itemSelected, actions::OnResultListItemSelected);
    Route<L>(win, "列表框1", &L::rightButtonReleased, actions::OnResultListRightClick);
    Route<L>(win, "列表框1", &L::itemDoubleClicked, actions::OnResultListDoubleClick);
    Route<TypeComboBox>(win, "组合框1", &TypeComboBox::listWillPopUp,
                        explain::OnExtensionComboPopup);

    // 播放音乐 has no handler: it is never shown.
    using W = app::MainWindow;
    // Each pair holds a pointer to a MenuItem member of app::MainWindow and the handler for it, so
    // the loop below wires every pair the same way.
    const std::pair<app::MenuItem * W::*, Handler> menu[] = {
        {&W::打开目录, actions::OnMenuOpenFolder},
        {&W::查看属性, actions::OnMenuShowProperties},
        {&W::从列表中删除, actions::OnMenuRemoveFromList},
        {&W::删除文件, actions::OnMenuDeleteFile},
        {&W::移动到, actions::OnMenuMoveTo},
        {&W::全部选择, actions::OnMenuSelectAll},
        {&W::运行该文件, actions::OnMenuRunFile},
    };
    for (const auto& [field, handler] : menu) {
        // The handler is copied into a plain local because a C++17 lambda cannot capture a
        // structured binding.
        Handler h = handler;
        // Null members and items that are not MenuItemAdapter are skipped, because dynamic_cast of
        // either yields null.
        if (auto* item = dynamic_cast<MenuItemAdapter*>(win.Window().*field))
            item->onSelected = [&win, h] { win.Run(h); };
    }
}

}  // namespace ui
