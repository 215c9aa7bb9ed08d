#pragma once
// The main window on native Win32 controls: built from the control table and
// the menu table, it gives the handlers their controls and window operations,
// turns WM_COMMAND / WM_NOTIFY / WM_CONTEXTMENU into the bound events, and runs
// every handler through Run() so that a close waits until none is on the stack.
#include <windows.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/window_description.h"

namespace ui::win32 {

class Win32Control;
class ResultListControl;
class FileBoxControl;
class DirectoryBoxControl;
class DropTarget;

enum class Event {
    Clicked,
    SelectionChanged,
    DoubleClick,
    RightButtonReleased,
    DirectoryChanged,
    DriveChanged,
    ListWillPopUp,
};

class MenuItemState : public app::MenuItem {
  public:
    MenuItemState(std::wstring text, bool visible) : text(std::move(text)), visible(visible) {}
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
    std::wstring text;
    bool visible;
};

class Win32MainWindow : public app::WindowOps {
  public:
    using Handler = std::function<void(app::MainWindow&)>;

    Win32MainWindow();  // created hidden; Show() puts it on the screen
    ~Win32MainWindow() override;
    Win32MainWindow(const Win32MainWindow&) = delete;
    Win32MainWindow& operator=(const Win32MainWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    app::MainWindow& Window() { return w_; }
    HWND Control(std::string_view name) const;
    void Show();
    bool Destroyed() const { return destroyed_; }
    // The registered drop target (nullptr before), for a drop without a mouse.
    DropTarget* RegisteredDropTarget() const { return dropTarget_; }

    void Bind(std::string_view control, Event event, Handler handler);
    void BindMenuItem(app::MenuItem* app::MainWindow::*field, Handler handler);
    Handler onCreated, onWillBeDestroyed;
    std::function<void(app::MainWindow&, const app::Text&)> onDrop;

    // Runs a handler; a close asked for meanwhile happens once the last one returns.
    void Run(const Handler& handler);
    void RaiseCreated();
    // The user's close (the close button, Alt+F4, WM_CLOSE).
    void Close();

    int Width() const override;
    long long WindowHandle() const override;
    bool RegisterDropTarget(long long windowHandle) override;
    bool AttachTip(app::Control& control, const app::Text& text, int icon) override;
    void PopupMenu() override;
    void ProcessEvents() override;
    void SetPumpInterval(std::chrono::milliseconds interval) { pumpInterval_ = interval; }

  private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);
    void BuildControls();
    HWND CreateChild(const app::ControlSpec& control, int id);
    void Raise(int id, Event event);
    void Command(int id, int code);
    LRESULT Notify(const NMHDR& header);
    template <class T>
    T* Get(std::string_view name) const;

    HWND hwnd_ = nullptr;
    HWND tips_ = nullptr;
    HFONT font_ = nullptr;
    app::MainWindow w_;
    std::map<std::string, std::unique_ptr<Win32Control>, std::less<>> controls_;
    std::map<std::pair<int, Event>, Handler> routes_;
    std::vector<std::unique_ptr<MenuItemState>> menuItems_;
    std::vector<Handler> menuHandlers_;
    ResultListControl* resultList_ = nullptr;
    FileBoxControl* fileBox_ = nullptr;
    DirectoryBoxControl* directoryBox_ = nullptr;
    int fileBoxId_ = -1, resultListId_ = -1, directoryBoxId_ = -1, driveBoxId_ = -1;
    bool driveListDropped_ = false;
    DropTarget* dropTarget_ = nullptr;
    std::vector<HICON> pictures_;
    int handlerDepth_ = 0;
    bool closePending_ = false;
    bool destroyed_ = false;
    std::chrono::steady_clock::time_point lastPump_{};
    // The walker pumps once per entry; dispatching every few milliseconds
    // keeps the window live at a small fraction of the cost.
    std::chrono::milliseconds pumpInterval_{16};
};

}  // namespace ui::win32
