/*
 * Builds and runs the native main window from the shared control table: each table row becomes a
 * child window whose ID is kFirstControlId plus the row index, wrapped in a control object and
 * bound into a field of the app's MainWindow. Messages arrive through Procedure and Message;
 * Command and Notify turn control notifications into (ID, event) pairs that Raise looks up among
 * the routes stored by Bind. Every handler goes through Run, which counts nesting, syncs the
 * result list when the outermost handler returns, and carries out a close that was asked for while
 * a handler was running. The window also owns the tooltip window, the popup menu, the drop target,
 * the font and the icons, and ProcessEvents lets a long handler pump messages at a limited rate.
 */
#include "ui/win32/main_window.h"

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>
#include <windowsx.h>

#include "app/window_description.h"
#include "ui/win32/basic_controls.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/drop_target.h"
#include "ui/win32/panes.h"
#include "ui/win32/result_list.h"
#include "ui/win32/wide_text.h"

namespace ui::win32 {

namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// Posted when the drive list closes, so the dropped flag is cleared only after the notifications
// sent during that close; a confirming CBN_SELENDOK still finds it set, whichever order the two
// arrive in.
constexpr UINT kDriveListClosed = WM_APP + 1;
// Room below a combo box for its drop-down list.
constexpr int kTypeListHeight = 160;
// Room below the drive box for its drop-down list.
constexpr int kDriveListHeight = 200;

// The system's message font, or the stock GUI font if the metrics cannot be read.
HFONT UserInterfaceFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return CreateFontIndirectW(&metrics.lfMessageFont);
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The two pictures: the shell's open folder, and the program's own icon.
HICON PictureIcon(bool folder) {
    // SHGFI_USEFILEATTRIBUTES means the path need not exist; the directory attribute alone picks
    // the large open-folder icon.
    if (folder) {
        SHFILEINFOW info{};
        if (SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info),
                           SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_LARGEICON | SHGFI_OPENICON))
            return info.hIcon;
    }
    HICON own = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    // CopyIcon gives an icon the window owns and destroys later, falling back to the system
    // application icon when the program has none.
    return CopyIcon(own ? own : LoadIconW(nullptr, IDI_APPLICATION));
}

void RegisterWindowClass() {
    // The class is registered only once per process.
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;  // replaced per window in WM_NCCREATE
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
    if (!wc.hIcon)
        wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus one is the Win32 convention for a colour brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kMainWindowClass;
    // At WM_NCCREATE the class procedure stores the creation parameter, the window object, in
    // GWLP_USERDATA before CreateWindowExW returns, so Procedure can find the object later; every
    // message goes on to DefWindowProcW.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
            SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        return DefWindowProcW(h, m, wp, lp);
    };
    RegisterClassExW(&wc);
    registered = true;
}

}  // namespace

Win32MainWindow::Win32MainWindow() {
    RegisterWindowClass();
    font_ = UserInterfaceFont();
    // The outer size follows from the designed client area and this system's frames.
    RECT r{0, 0, app::kOuterWidth - 2 * app::kFrameWidth,
           app::kOuterHeight - app::kCaptionHeight - 2 * app::kFrameWidth};
    // AdjustWindowRectEx grows the client rectangle by this style's caption and frame as the
    // running system draws them.
    AdjustWindowRectEx(&r, kWindowStyle, FALSE, 0);
    const int width = r.right - r.left, height = r.bottom - r.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The window is centred in the work area, the screen without the taskbar.
    const int x = work.left + (work.right - work.left - width) / 2;
    const int y = work.top + (work.bottom - work.top - height) / 2;
    const std::wstring title = WideU8(app::kWindowTitle);
    hwnd_ = CreateWindowExW(0, kMainWindowClass, title.c_str(), kWindowStyle, x, y, width, height,
                            nullptr, nullptr, GetModuleHandleW(nullptr), this);
    // Messages sent during creation went to the class procedure only; from here on Procedure
    // routes them to this object.
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    // The tooltip window belongs to the main window; TTS_NOPREFIX keeps "&" in tip texts as
    // written.
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_ALWAYSTIP | TTS_BALLOON | TTS_NOPREFIX, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    // A width limit makes the tips break at their "\r\n".
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, 480);
    // A tip stays up for 30000 ms, 30 seconds, and uses the window's font.
    SendMessageW(tips_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
    SendMessageW(tips_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // The controls are built after the tooltip window exists.
    BuildControls();
}

Win32MainWindow::~Win32MainWindow() {
    if (hwnd_ && IsWindow(hwnd_)) {
        // Torn down without a close: no handler runs and no quit is posted.
        destroyed_ = true;
        // With the pointer cleared, Procedure sends every later message, WM_DESTROY included, to
        // DefWindowProcW, so PostQuitMessage is never called.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        if (dropTarget_)
            RevokeDragDrop(hwnd_);
        DestroyWindow(hwnd_);
    }
    if (dropTarget_)
        dropTarget_->Release();
    for (HICON icon : pictures_)
        DestroyIcon(icon);
    if (font_)
        DeleteObject(font_);
}

HWND Win32MainWindow::Control(std::string_view name) const {
    auto it = controls_.find(name);
    // nullptr for a name that has no control.
    return it == controls_.end() ? nullptr : it->second->Handle();
}

template <class T>
T* Win32MainWindow::Get(std::string_view name) const {
    auto it = controls_.find(name);
    // nullptr also when the control is not a T.
    return it == controls_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
}

HWND Win32MainWindow::CreateChild(const app::ControlSpec& c, int id) {
    using K = app::ControlKind;
    const wchar_t* cls = nullptr;
    // WS_GROUP on every control makes each one start its own group for the arrow keys; only the
    // named radio button below drops it to join the one before.
    DWORD style = WS_CHILD | WS_GROUP, exStyle = 0;
    int height = c.height;
    switch (c.kind) {
        case K::Label:
            cls = L"STATIC";
            style |= SS_LEFT | SS_NOPREFIX;
            break;
        case K::PictureBox:
            cls = L"STATIC";
            style |= SS_ICON | SS_CENTERIMAGE | SS_REALSIZECONTROL;
            break;
        case K::PushButton:
            cls = L"BUTTON";
            style |= BS_PUSHBUTTON;
            break;
        case K::RadioButton:
            cls = L"BUTTON";
            // BS_AUTORADIOBUTTON checks the clicked button and unchecks the others of its group.
            style |= BS_AUTORADIOBUTTON | BS_MULTILINE;
            // The second radio button joins the first one's group.
            if (c.name == "单选框搜后缀")
                style &= ~static_cast<DWORD>(WS_GROUP);
            break;
        case K::CheckBox:
            cls = L"BUTTON";
            style |= BS_AUTOCHECKBOX | BS_MULTILINE;
            break;
        case K::LineEdit:
            cls = L"EDIT";
            style |= ES_LEFT | ES_AUTOHSCROLL;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case K::MultiLineEdit:
            cls = L"EDIT";
            style |= ES_LEFT | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case K::StatusBar:
            cls = STATUSCLASSNAMEW;
            style |= CCS_BOTTOM;
            break;
        case K::FileBox:
            cls = L"LISTBOX";
            style |=
                LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case K::DirectoryBox:
            cls = WC_TREEVIEWW;
            style |= TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case K::DriveBox:
            cls = WC_COMBOBOXEXW;
            style |= CBS_DROPDOWNLIST;
            // The height passed to a combo box includes its drop-down list, so the list gets
            // kDriveListHeight pixels.
            height += kDriveListHeight;
            break;
        case K::ListBox:
            cls = L"LISTBOX";
            style |= LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL | LBS_NOTIFY |
                     LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case K::ComboBox:
            cls = L"COMBOBOX";
            style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
            height += kTypeListHeight;
            break;
        case K::DropTarget:
        case K::TipBox:
            // No child window is made for these kinds, so BuildControls skips them and they get no
            // control object.
            return nullptr;  // not shown: the window itself does their work
    }
    if (c.initial.visible)
        style |= WS_VISIBLE;
    if (c.initial.disabled)
        style |= WS_DISABLED;
    if (c.initial.tabStop)
        style |= WS_TABSTOP;
    const std::wstring text =
        c.kind == K::MultiLineEdit ? WideU8(app::WelcomeNote()) : WideU8(c.text);
    HWND child = CreateWindowExW(exStyle, cls, text.c_str(), style, c.left, c.top, c.width, height,
                                 hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    if (!child)
        return nullptr;
    // The font is set without a redraw.
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    if (c.initial.checked)
        SendMessageW(child, BM_SETCHECK, BST_CHECKED, 0);
    if (c.kind == K::ComboBox)  // a combo box does not take its window name as its text
        SetWindowTextW(child, text.c_str());
    if (c.kind == K::PictureBox) {
        // A picture at least 48 wide gets the folder icon, a smaller one the program's icon;
        // pictures_ keeps each icon so the destructor can destroy it.
        HICON icon = PictureIcon(c.width >= 48);
        if (icon) {
            pictures_.push_back(icon);
            SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        }
    }
    if (c.kind == K::StatusBar)  // lays itself out along the bottom edge
        SendMessageW(child, WM_SIZE, 0, 0);
    return child;
}

void Win32MainWindow::BuildControls() {
    using K = app::ControlKind;
    const auto& table = app::ControlTable();
    for (size_t i = 0; i < table.size(); ++i) {
        const app::ControlSpec& c = table[i];
        // The same formula as ControlId, so names given to Bind find these IDs.
        const int id = kFirstControlId + static_cast<int>(i);
        HWND child = CreateChild(c, id);
        if (!child)
            continue;
        std::unique_ptr<Win32Control> control;
        // The wrapper is chosen by kind; kinds without their own wrapper get the plain
        // Win32Control.
        switch (c.kind) {
            case K::RadioButton:
            case K::CheckBox:
                control = std::make_unique<CheckControl>(child);
                break;
            case K::LineEdit:
            case K::MultiLineEdit:
                control = std::make_unique<EditBoxControl>(child);
                break;
            case K::StatusBar:
                control = std::make_unique<StatusBarControl>(child);
                break;
            case K::FileBox: {
                auto box = std::make_unique<FileBoxControl>(child);
                fileBox_ = box.get();
                fileBoxId_ = id;
                box->SetDirectory(app::Text());
                control = std::move(box);
                break;
            }
            case K::DirectoryBox: {
                auto box = std::make_unique<DirectoryBoxControl>(child);
                directoryBox_ = box.get();
                directoryBoxId_ = id;
                box->SetDirectory(app::Text());
                control = std::move(box);
                break;
            }
            case K::DriveBox:
                control = std::make_unique<DriveBoxControl>(child);
                driveBoxId_ = id;
                break;
            case K::ListBox: {
                auto list = std::make_unique<ResultListControl>(child);
                resultList_ = list.get();
                resultListId_ = id;
                control = std::move(list);
                break;
            }
            case K::ComboBox:
                control = std::make_unique<TypeComboControl>(child);
                break;
            default:
                control = std::make_unique<Win32Control>(child);
                break;
        }
        controls_.emplace(std::string(c.name), std::move(control));
    }

    // Every control goes into its field of the main window as the table says.
    for (const app::ControlSpec& c : app::ControlTable())
        if (c.bind)
            c.bind(w_, Get<app::Control>(c.name));
    for (const app::MenuItemSpec& m : app::MenuTable()) {
        // One state object per menu row; its pointer goes into w_ through the row's pointer to
        // member. menuHandlers_ runs in parallel with menuItems_ by index.
        menuItems_.push_back(std::make_unique<MenuItemState>(WideU8(m.text), m.visible));
        w_.*m.field = menuItems_.back().get();
    }
    menuHandlers_.resize(menuItems_.size());
    w_.window = this;
}

void Win32MainWindow::Show() {
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
}

void Win32MainWindow::Bind(std::string_view control, Event event, Handler handler) {
    // An unknown name is ignored; binding the same control and event again replaces the earlier
    // handler.
    const int id = ControlId(control);
    if (id >= 0)
        routes_[{id, event}] = std::move(handler);
}

void Win32MainWindow::BindMenuItem(app::MenuItem* app::MainWindow::*field, Handler handler) {
    // The item is found by the pointer held in the field.
    for (size_t i = 0; i < menuItems_.size(); ++i)
        if (menuItems_[i].get() == w_.*field)
            menuHandlers_[i] = std::move(handler);
}

void Win32MainWindow::Run(const Handler& handler) {
    // Nothing runs once the window is destroyed, or for an empty handler.
    if (destroyed_ || !handler)
        return;
    // Handlers nest when one pumps messages through ProcessEvents. Only the outermost return syncs
    // the result list and carries out a pending close. Example: a search is running at depth 1 and
    // the user closes the window; Close sets stopRequested and closePending_; the search returns,
    // depth is 0, the list is synced and Close runs.
    ++handlerDepth_;
    handler(w_);
    --handlerDepth_;
    if (handlerDepth_ > 0)
        return;
    if (resultList_)
        resultList_->Sync();
    if (closePending_) {
        closePending_ = false;
        Close();
    }
}

void Win32MainWindow::RaiseCreated() {
    Run(onCreated);
}

void Win32MainWindow::Close() {
    if (destroyed_)
        return;
    if (handlerDepth_ > 0) {
        // A handler is on the stack (a search, a message box): stop the search and
        // close once it has returned, so nothing runs on destroyed controls.
        w_.state.stopRequested = true;
        closePending_ = true;
        return;
    }
    // The closing handler runs while destroyed_ is still false, so Run does not skip it.
    Run(onWillBeDestroyed);
    destroyed_ = true;
    if (dropTarget_)
        RevokeDragDrop(hwnd_);
    // DestroyWindow brings WM_DESTROY, which posts the quit message.
    DestroyWindow(hwnd_);
}

void Win32MainWindow::Raise(int id, Event event) {
    // An ID and event with no route does nothing.
    auto it = routes_.find({id, event});
    if (it != routes_.end())
        Run(it->second);
}

void Win32MainWindow::Command(int id, int code) {
    if (id == fileBoxId_) {
        if (code == LBN_SELCHANGE) {
            // The file box learns of the user's selection before the handlers run.
            fileBox_->SelectionChangedByUser();
            Raise(id, Event::SelectionChanged);
        } else if (code == LBN_DBLCLK) {
            Raise(id, Event::DoubleClick);
        }
    } else if (id == resultListId_) {
        if (code == LBN_SELCHANGE)
            Raise(id, Event::SelectionChanged);
        else if (code == LBN_DBLCLK)
            Raise(id, Event::DoubleClick);
    } else if (id == driveBoxId_) {
        // A drive counts only when confirmed in the dropped list, not when the
        // wheel or an arrow key moves the closed box.
        if (code == CBN_DROPDOWN) {
            // Set when the list opens; only a CBN_SELENDOK while it is set raises DriveChanged.
            driveListDropped_ = true;
        } else if (code == CBN_CLOSEUP) {
            PostMessageW(hwnd_, kDriveListClosed, 0, 0);
        } else if (code == CBN_SELENDOK && driveListDropped_) {
            driveListDropped_ = false;
            Raise(id, Event::DriveChanged);
        }
    } else if (code == CBN_DROPDOWN) {
        Raise(id, Event::ListWillPopUp);
    } else if (code == BN_CLICKED) {
        Raise(id, Event::Clicked);
    }
}

LRESULT Win32MainWindow::Notify(const NMHDR& header) {
    const int id = static_cast<int>(header.idFrom);
    if (id == directoryBoxId_ && (header.code == NM_DBLCLK || header.code == NM_RETURN)) {
        // A double-click acts on the item under the cursor, Enter on the selected item.
        HTREEITEM item = header.code == NM_DBLCLK ? directoryBox_->ItemAtCursor()
                                                  : TreeView_GetSelection(directoryBox_->Handle());
        directoryBox_->Activate(item, [this, id] { Raise(id, Event::DirectoryChanged); });
        return TRUE;  // no expanding or collapsing by the tree itself
    }
    // Enter is answered TRUE here too; its action comes through NM_RETURN above.
    if (id == directoryBoxId_ && header.code == TVN_KEYDOWN &&
        reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey == VK_RETURN)
        return TRUE;
    return 0;
}

LRESULT CALLBACK Win32MainWindow::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The stored pointer must belong to this very window; otherwise, and after the destructor has
    // cleared it, the default procedure answers.
    auto* self = reinterpret_cast<Win32MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self || self->hwnd_ != hwnd)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    return self->Message(msg, wParam, lParam);
}

LRESULT Win32MainWindow::Message(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            // Only notifications from controls, which carry a nonzero lParam, are handled; the
            // popup menu returns its choice directly and sends no WM_COMMAND.
            if (lParam)
                Command(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_NOTIFY:
            return Notify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_CONTEXTMENU: {
            // wParam is the window that was right-clicked; only the file box and the result list
            // raise an event, others get the default handling.
            const int id = GetDlgCtrlID(reinterpret_cast<HWND>(wParam));
            if (id == fileBoxId_ || id == resultListId_) {
                Raise(id, Event::RightButtonReleased);
                return 0;
            }
            break;
        }
        case WM_MEASUREITEM: {
            auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            m->itemHeight = 16;  // replaced once the list has its font
            return TRUE;
        }
        case WM_DRAWITEM: {
            const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // The result list is the only owner-drawn control handled here.
            if (resultList_ && static_cast<int>(d->CtlID) == resultListId_) {
                resultList_->Draw(*d);
                return TRUE;
            }
            break;
        }
        case kDriveListClosed:
            driveListDropped_ = false;
            return 0;
        case WM_CLOSE:
            // Closing goes through Close, so a running handler delays the destruction until it has
            // returned.
            Close();
            return 0;
        case WM_DESTROY:
            destroyed_ = true;
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

int Win32MainWindow::Width() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    // The outer width, frame included.
    return r.right - r.left;
}

long long Win32MainWindow::WindowHandle() const {
    // The handle as an integer for the app side; RegisterDropTarget accepts only this value.
    return static_cast<long long>(reinterpret_cast<INT_PTR>(hwnd_));
}

bool Win32MainWindow::RegisterDropTarget(long long windowHandle) {
    // Registers at most once, and only for this window's own handle.
    if (dropTarget_ || windowHandle != WindowHandle())
        return false;
    // Each dropped text runs through Run, so nesting and a pending close apply; Run calls the
    // inner handler before returning, while text still exists.
    auto* target = new DropTarget([this](const app::Text& text) {
        if (onDrop)
            Run([this, &text](app::MainWindow& w) { onDrop(w, text); });
    });
    // On failure, releasing the starting reference deletes the target; on success the window keeps
    // that reference until its destructor.
    if (RegisterDragDrop(hwnd_, target) != S_OK) {
        target->Release();
        return false;
    }
    dropTarget_ = target;
    return true;
}

// The third argument is not used.
bool Win32MainWindow::AttachTip(app::Control& control, const app::Text& text, int) {
    auto* c = dynamic_cast<Win32Control*>(&control);
    if (!c || !tips_)
        return false;
    std::wstring w = Wide(text);
    // The pointer may rest on a child (a combo box's edit field), which gets the tip too.
    std::vector<HWND> targets{c->Handle()};
    // EnumChildWindows lists every descendant, not only the direct children.
    EnumChildWindows(
        c->Handle(),
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&targets));
    bool ok = true;
    for (HWND target : targets) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        // TTF_IDISHWND makes uId the target window handle; TTF_SUBCLASS lets the tooltip watch
        // that window's mouse messages itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = hwnd_;
        tool.uId = reinterpret_cast<UINT_PTR>(target);
        tool.lpszText = w.data();
        // Every add is attempted because the call comes before "&& ok"; the result is false if any
        // of them failed.
        ok = SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE && ok;
    }
    return ok;
}

void Win32MainWindow::PopupMenu() {
    HMENU menu = CreatePopupMenu();
    // Menu IDs are the item index plus one, since with TPM_RETURNCMD 0 means nothing chosen;
    // hidden items are left out but keep their index.
    for (size_t i = 0; i < menuItems_.size(); ++i)
        if (menuItems_[i]->Visible())
            AppendMenuW(menu, MF_STRING, i + 1, menuItems_[i]->text.c_str());
    POINT pt{};
    GetCursorPos(&pt);
    // The window must be in the foreground, or the menu does not close when the user clicks
    // elsewhere.
    SetForegroundWindow(hwnd_);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                         pt.x + 3, pt.y + 3, hwnd_, nullptr));
    DestroyMenu(menu);
    // 0 means the menu was dismissed; an ID past the handlers is ignored.
    if (chosen == 0 || chosen > menuHandlers_.size())
        return;
    Run(menuHandlers_[chosen - 1]);
}

void Win32MainWindow::ProcessEvents() {
    const auto now = std::chrono::steady_clock::now();
    // Returns at once within pumpInterval_ of the last pump, so a long handler can call this often
    // at little cost.
    if (now - lastPump_ < pumpInterval_)
        return;
    // The result list is synced before the messages are pumped, so any repaint shows it up to
    // date.
    if (resultList_)
        resultList_->Sync();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Handed back for the message loop, which ends on it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Timed after pumping, so the interval counts from the end of the last pump.
    lastPump_ = std::chrono::steady_clock::now();
}

}  // namespace ui::win32
