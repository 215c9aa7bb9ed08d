/*
 * Drives the main window that lives in this process by sending or posting each control's own
 * messages. After every action it pumps this thread's queue so that handlers and anything they
 * posted have run before the test checks. A file-static pointer lets a 30 ms thread timer reach
 * the current driver, so Answer can respond to a popup menu or message box while its modal loop is
 * blocking the call that opened it. The readers Items, SelectedItems and ItemCentre first sync the
 * result list, then branch on the control's window class.
 */
#include "win32_window_driver.h"

#include <commctrl.h>

#include "app/window_ops.h"
#include "data_object.h"
#include "primitives/codepage.h"
#include "primitives/services.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/drop_target.h"
#include "ui/win32/result_list.h"
#include "ui/win32/routing.h"
#include "ui/win32/wide_text.h"

namespace windowtest {

// Constructing the driver already shows the window and pumps its startup messages.
std::unique_ptr<WindowDriver> StartWindow() {
    return std::make_unique<Win32WindowDriver>();
}

namespace {

using ui::win32::FromWide;
using ui::win32::Wide;

// The constructor sets this and the destructor clears it; OnTimer is static and receives no
// object, so it relies on this pointer.
Win32WindowDriver* active = nullptr;  // the one the timer answers for

// The popup menu or message box this thread shows, if any.
HWND ModalWindow(const wchar_t* cls) {
    // Only the current thread's top-level windows are searched, class names are compared up to 31
    // characters, and null means none is visible yet.
    struct Find {
        const wchar_t* cls;
        HWND found;
    } find{cls, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM p) -> BOOL {
            auto* f = reinterpret_cast<Find*>(p);
            wchar_t name[32] = {};
            GetClassNameW(hwnd, name, 32);
            if (std::wstring(name) == f->cls && IsWindowVisible(hwnd)) {
                f->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// The result list's control catches up with what the handlers wrote.
void SyncResults(app::MainWindow& w) {
    // The cast is null when the list is another control type, and then nothing is synced.
    if (auto* results = dynamic_cast<ui::win32::ResultListControl*>(w.列表框1))
        results->Sync();
}

// The lParam values give a repeat count of 1, and for the key-up the previous-state and transition
// bits. They are posted so that a menu's own loop picks them up.
void Key(HWND target, WPARAM key) {
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

}  // namespace

// active is set before anything can start the timer. The owner handle and routes are in place
// before RaiseCreated runs the created handlers, and Pump lets startup messages finish before the
// test acts.
Win32WindowDriver::Win32WindowDriver() {
    active = this;
    window_ = std::make_unique<ui::win32::Win32MainWindow>();
    services_.SetOwner(window_->Handle());
    ui::win32::BindRoutes(*window_);
    window_->RaiseCreated();
    window_->Show();
    Pump();
}

// The timer is killed before the window goes. The drain removes every queued message without
// dispatching it, WM_QUIT included.
Win32WindowDriver::~Win32WindowDriver() {
    if (timer_)
        KillTimer(nullptr, timer_);
    window_.reset();
    // The quit message a closed window posts must not end the next test's loop.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    active = nullptr;
}

HWND Win32WindowDriver::Handle(std::string_view name) const {
    return window_->Control(name);
}

Text Win32WindowDriver::Read(std::string_view name) const {
    return ui::win32::WindowText(Handle(name));
}

// Tree views list only their visible (expanded) items from the root down. List boxes and combo
// boxes list every item. A ComboBoxEx is read through its inner combo box.
std::vector<Text> Win32WindowDriver::Items(std::string_view name) const {
    SyncResults(window_->Window());
    HWND control = Handle(name);
    std::vector<Text> out;
    wchar_t cls[32] = {};
    GetClassNameW(control, cls, 32);
    const std::wstring kind = cls;
    if (kind == WC_TREEVIEWW) {
        wchar_t text[MAX_PATH] = {};
        for (HTREEITEM item = TreeView_GetRoot(control); item;
             item = TreeView_GetNextVisible(control, item)) {
            TVITEMW tv{};
            tv.mask = TVIF_TEXT;
            tv.hItem = item;
            tv.pszText = text;
            tv.cchTextMax = MAX_PATH;
            TreeView_GetItem(control, &tv);
            out.push_back(FromWide(text));
        }
    } else if (kind == L"ListBox") {
        const int count = static_cast<int>(SendMessageW(control, LB_GETCOUNT, 0, 0));
        // A list box with LBS_NODATA stores no strings, so each text comes from the app's list
        // model instead.
        const bool noData = GetWindowLongPtrW(control, GWL_STYLE) & LBS_NODATA;
        for (int i = 0; i < count; ++i) {
            if (noData) {  // the control draws its items from the result store
                out.push_back(app::ListItemText(*window_->Window().列表框1, i));
                continue;
            }
            // One more character for the terminator. FromWide of c_str then stops at the first
            // null.
            std::wstring text(
                static_cast<std::size_t>(SendMessageW(control, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
            SendMessageW(control, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            out.push_back(FromWide(text.c_str()));
        }
    } else {
        if (kind == WC_COMBOBOXEXW)
            control = reinterpret_cast<HWND>(SendMessageW(control, CBEM_GETCOMBOCONTROL, 0, 0));
        const int count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::wstring text(
                static_cast<std::size_t>(SendMessageW(control, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
            SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            out.push_back(FromWide(text.c_str()));
        }
    }
    return out;
}

// For a tree, the result is the selected item's position among the visible items counted from the
// root, or empty when none is selected. Any other control is read as a list box, and LB_GETSEL's
// error value -1 is not counted as selected.
std::vector<int> Win32WindowDriver::SelectedItems(std::string_view name) const {
    SyncResults(window_->Window());
    HWND control = Handle(name);
    std::vector<int> out;
    wchar_t cls[32] = {};
    GetClassNameW(control, cls, 32);
    if (std::wstring(cls) == WC_TREEVIEWW) {
        const HTREEITEM selected = TreeView_GetSelection(control);
        int i = 0;
        for (HTREEITEM item = TreeView_GetRoot(control); item;
             item = TreeView_GetNextVisible(control, item), ++i)
            if (item == selected)
                out.push_back(i);
        return out;
    }
    const int count = static_cast<int>(SendMessageW(control, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (SendMessageW(control, LB_GETSEL, i, 0) > 0)
            out.push_back(i);
    return out;
}

// Posted, so the click runs only when this thread next dispatches messages, for example inside a
// handler that pumps.
void Win32WindowDriver::ClickLater(std::string_view name) {
    PostMessageW(Handle(name), BM_CLICK, 0, 0);
}

void Win32WindowDriver::CloseLater() {
    PostMessageW(window_->Handle(), WM_CLOSE, 0, 0);
}

// Both the wrapper's flag and a dead handle are required.
bool Win32WindowDriver::Closed() const {
    return window_->Destroyed() && !IsWindow(window_->Handle());
}

// The handler runs inside SendMessageW; Pump then handles what it posted.
void Win32WindowDriver::Click(std::string_view name) {
    SendMessageW(Handle(name), BM_CLICK, 0, 0);
    Pump();
}

// SetWindowTextW replaces the whole content at once, after the box has taken the focus.
void Win32WindowDriver::Type(std::string_view name, const Text& text) {
    HWND edit = Handle(name);
    SetFocus(edit);
    SetWindowTextW(edit, Wide(text).c_str());
    Pump();
}

// Tree items are counted from the first one shown in the box, not from the root. If index runs
// past the end, r stays zero and the centre is (0,0). For example, r = {10,0,50,16} gives (30,8).
POINT Win32WindowDriver::ItemCentre(HWND control, int index) const {
    SyncResults(window_->Window());
    RECT r{};
    wchar_t cls[32] = {};
    GetClassNameW(control, cls, 32);
    if (std::wstring(cls) == WC_TREEVIEWW) {
        // index counts the visible items from the top.
        HTREEITEM item = TreeView_GetFirstVisible(control);
        for (int i = 0; i < index && item; ++i)
            item = TreeView_GetNextVisible(control, item);
        RECT client{};
        GetClientRect(control, &client);
        // A deep item lies right of the box: scrolled into view as a person would.
        for (int i = 0; item && i < 100; ++i) {
            TreeView_GetItemRect(control, item, &r, TRUE);
            if (r.right <= client.right)
                break;
            SendMessageW(control, WM_HSCROLL, SB_LINERIGHT, 0);
        }
    } else {
        SendMessageW(control, LB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&r));
    }
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Win32WindowDriver::ClickItem(std::string_view name, int index, bool ctrl) {
    HWND control = Handle(name);
    const POINT p = ItemCentre(control, index);
    const WPARAM keys = ctrl ? MK_CONTROL : 0;
    wchar_t cls[32] = {};
    GetClassNameW(control, cls, 32);
    if (std::wstring(cls) == WC_TREEVIEWW) {
        // Posted, as for a double click: the tree waits in a loop of its own for
        // the button's release, and asks the pointer where it was.
        POINT screen = p;
        ClientToScreen(control, &screen);
        SetCursorPos(screen.x, screen.y);
        SetFocus(control);
        PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        Pump();
        return;
    }
    // MK_CONTROL in wParam is not enough on its own. The thread's keyboard state is also set, so
    // any key-state query during the click sees Ctrl down.
    BYTE state[256] = {};
    GetKeyboardState(state);
    if (ctrl) {
        state[VK_CONTROL] = 0x80;
        SetKeyboardState(state);
    }
    SetFocus(control);
    SendMessageW(control, WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageW(control, WM_LBUTTONUP, keys, MAKELPARAM(p.x, p.y));
    if (ctrl) {
        // Ctrl is set back to up, not to the state it had before.
        state[VK_CONTROL] = 0;
        SetKeyboardState(state);
    }
    Pump();
}

void Win32WindowDriver::DoubleClickItem(std::string_view name, int index) {
    HWND control = Handle(name);
    POINT p = ItemCentre(control, index);
    POINT screen = p;
    ClientToScreen(control, &screen);
    SetCursorPos(screen.x, screen.y);  // the tree asks the pointer where it was
    SetFocus(control);
    // Posted: the tree view waits in a loop of its own for the button's release.
    const LPARAM at = MAKELPARAM(p.x, p.y);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(control, WM_LBUTTONUP, 0, at);
    // Down, up, double-click, up: the message order the system produces for a double click.
    PostMessageW(control, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageW(control, WM_LBUTTONUP, 0, at);
    Pump();
}

void Win32WindowDriver::RightClick(std::string_view name) {
    HWND control = Handle(name);
    RECT r{};
    GetClientRect(control, &r);
    // The centre of the client area, for example (100,50) for a 200 by 100 box. If the handler
    // opens a popup menu, the send returns only after its modal loop ends, so AnswerNextMenu must
    // be called first.
    const POINT p{r.right / 2, r.bottom / 2};
    POINT screen = p;
    ClientToScreen(control, &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(control, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageW(control, WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    Pump();
}

void Win32WindowDriver::PressEnter(std::string_view name) {
    HWND control = Handle(name);
    SetFocus(control);
    // Key-down, the '\r' character and key-up, as TranslateMessage would produce from a real
    // press.
    SendMessageW(control, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageW(control, WM_CHAR, L'\r', 1);
    SendMessageW(control, WM_KEYUP, VK_RETURN, 0xC0000001);
    Pump();
}

void Win32WindowDriver::DropDown(std::string_view name) {
    HWND combo = Handle(name);
    // Opened and then closed, with a pump after each step, so handlers for both transitions run.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    Pump();
}

// The previous menu's texts are cleared at once. The timer is created only if none is running; box
// answering shares it.
void Win32WindowDriver::AnswerNextMenu(const Text& item) {
    menuPending_ = true;
    menuAnswer_ = item;
    lastMenu_.clear();
    if (!timer_)
        timer_ = SetTimer(nullptr, 0, 30, OnTimer);
}

void Win32WindowDriver::AnswerNextBox(int answer) {
    boxPending_ = true;
    boxAnswer_ = answer;
    lastBox_.clear();
    if (!timer_)
        timer_ = SetTimer(nullptr, 0, 30, OnTimer);
}

// Thread timers fire whenever a loop dispatches messages, including a menu's or message box's own
// modal loop.
void CALLBACK Win32WindowDriver::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (active)
        active->Answer();
}

// Each tick checks both requests; one stays pending until its window appears. For a menu, every
// item text is recorded and the last position whose text matches is chosen. With no match, which
// includes an empty answer, the menu is closed with EndMenu. Otherwise chosen+1 Down keys and then
// Enter are posted: chosen 2 gives three Downs. Positions include separators.
void Win32WindowDriver::Answer() {
    if (menuPending_) {
        // The system class name for popup menu windows.
        if (HWND menuWindow = ModalWindow(L"#32768")) {
            menuPending_ = false;
            HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
            int chosen = -1;
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                wchar_t text[128] = {};
                GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
                lastMenu_.push_back(FromWide(text));
                if (lastMenu_.back() == menuAnswer_)
                    chosen = i;
            }
            if (chosen < 0) {
                EndMenu();
            } else {
                for (int i = 0; i <= chosen; ++i)
                    Key(menuWindow, VK_DOWN);
                Key(menuWindow, VK_RETURN);
            }
        }
    }
    if (boxPending_) {
        // The system class name for dialog boxes, which includes message boxes. Recorded first is
        // the message text, then the OK and Cancel captions when those buttons exist.
        if (HWND box = ModalWindow(L"#32770")) {
            boxPending_ = false;
            lastBox_.push_back(ui::win32::WindowText(GetDlgItem(box, 0xFFFF)));
            for (int id : {IDOK, IDCANCEL})
                if (HWND button = GetDlgItem(box, id))
                    lastBox_.push_back(ui::win32::WindowText(button));
            // The answers -1 and 1 both post IDCANCEL; 0, or any other value, posts IDOK.
            if (boxAnswer_ < 0)
                PostMessageW(box, WM_COMMAND, IDCANCEL, 0);  // what Esc sends
            else
                PostMessageW(box, WM_COMMAND, boxAnswer_ == 1 ? IDCANCEL : IDOK, 0);
        }
    }
    // The timer stops only once neither a menu nor a box is still awaited.
    if (!menuPending_ && !boxPending_ && timer_) {
        KillTimer(nullptr, timer_);
        timer_ = 0;
    }
}

// Only the non-empty parts are put in the data object, and HTML is passed as UTF-8. With no
// registered target, nothing is delivered and nothing is pumped.
void Win32WindowDriver::Drop(const DropData& data) {
    DataObject object;
    if (!data.text.empty())
        object.SetText(Wide(data.text));
    if (!data.html.empty())
        object.SetHtml(prim::TextToUtf8(data.html));
    if (!data.url.empty())
        object.SetUrl(Wide(data.url));
    if (!data.files.empty()) {
        std::vector<std::wstring> paths;
        for (const Text& f : data.files)
            paths.push_back(Wide(f));
        object.SetFiles(paths);
    }
    // Handed to the window's registered target as OLE would at the pointer.
    IDropTarget* target = window_->RegisteredDropTarget();
    if (!target)
        return;
    RECT r{};
    GetWindowRect(window_->Handle(), &r);
    // The point is the centre of the window's screen rectangle. effect is reset before each call
    // because each call may overwrite it.
    const POINTL at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(&object, MK_LBUTTON, at, &effect);
    effect = DROPEFFECT_COPY;
    target->DragOver(MK_LBUTTON, at, &effect);
    effect = DROPEFFECT_COPY;
    target->Drop(&object, 0, at, &effect);
    Pump();
}

// Dispatches until the queue is empty. A WM_QUIT is removed without being dispatched, stops the
// loop, and leaves any later messages queued.
void Win32WindowDriver::Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace windowtest
