/*
 * Implements prim::Services for Win32: message boxes owned by owner_, a beep, the shell's folder
 * picker, and ShellExecuteW launches. MessageBox installs a CBT hook on the calling thread only
 * for the span of ::MessageBoxW, then puts back whatever boxHook held before, so nested boxes
 * unwind in order. BrowseForFolder turns the picked item list into a path and keeps only
 * drive-letter paths, so cancel, failure and non-drive places all give an empty Text.
 */
#include "ui/win32/services.h"

#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "ui/win32/wide_text.h"

namespace ui::win32 {

namespace {

// The box's buttons read 确定 / 取消 whatever the system's language: a CBT hook
// renames them when the box is activated, before it is drawn.
HHOOK boxHook = nullptr;

// Runs for each CBT event on this thread while the hook is installed and acts only on
// HCBT_ACTIVATE, where wParam is the window being activated. Every event is still passed on
// through CallNextHookEx.
LRESULT CALLBACK RenameBoxButtons(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t cls[16] = {};
        GetClassNameW(box, cls, 16);
        // Only the standard dialog class is renamed; other windows activated on this thread keep
        // their captions. A longer class name is truncated by the 16-slot buffer and cannot match.
        if (std::wstring(cls) == L"#32770") {
            static const std::wstring ok = WideU8("确定"), cancel = WideU8("取消");
            SetDlgItemTextW(box, IDOK, ok.c_str());
            SetDlgItemTextW(box, IDCANCEL, cancel.c_str());
        }
    }
    return CallNextHookEx(boxHook, code, wParam, lParam);
}

}  // namespace

int Win32Services::MessageBox(const prim::Text& message, int buttonSet, const prim::Text& title) {
    const std::wstring text = Wide(message), caption = Wide(title);
    // buttonSet 1 asks for OK and Cancel; any other value gives OK alone.
    const UINT buttons = buttonSet == 1 ? MB_OKCANCEL : MB_OK;
    HHOOK outer = boxHook;
    boxHook = SetWindowsHookExW(WH_CBT, RenameBoxButtons, nullptr, GetCurrentThreadId());
    const int answer = ::MessageBoxW(owner_, text.c_str(), caption.c_str(), buttons | MB_TASKMODAL);
    // If SetWindowsHookExW fails it returns null, and the box was still shown, only with the
    // system's captions.
    if (boxHook)
        UnhookWindowsHookEx(boxHook);
    boxHook = outer;
    // An OK-only box answers OK however it was closed.
    return buttonSet == 1 && answer == IDCANCEL ? 1 : 0;
}

void Win32Services::Beep() {
    MessageBeep(MB_OK);
}

// Passes anything whose second character is ':' after an ASCII letter, so «C:», «C:\a» and «c:x»
// are kept, while «\\server\share» and texts shorter than two characters give empty.
prim::Text DrivePathOrEmpty(const prim::Text& path) {
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive ? path : prim::Text();
}

prim::Text Win32Services::BrowseForFolder(const prim::Text& title) {
    const std::wstring caption = Wide(title);
    BROWSEINFOW info{};
    info.hwndOwner = owner_;
    info.lpszTitle = caption.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX;
    // The window that was active before the picker opened is brought back to the foreground after
    // it closes, whatever the answer.
    HWND active = GetActiveWindow();
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
    if (active)
        SetForegroundWindow(active);
    if (!list)
        return prim::Text();
    // SHGetPathFromIDListW writes into a buffer of at least MAX_PATH characters; the string is cut
    // at the first null afterwards.
    std::wstring path(MAX_PATH, L'\0');
    const bool got = SHGetPathFromIDListW(list, path.data()) != FALSE;
    CoTaskMemFree(list);
    if (!got)
        return prim::Text();
    path.resize(wcslen(path.c_str()));
    // Network folders and other places outside the drives give nothing, as cancel does.
    return DrivePathOrEmpty(FromWide(path));
}

void Win32Services::ShellExecuteFile(int operation, const prim::Text& file) {
    static const wchar_t* const verbs[] = {L"edit", L"explore", L"find", L"open", L"print"};
    // Operations 1 to 5 pick edit, explore, find, open or print; any other value passes a null
    // verb, which leaves the choice to the shell's default verb.
    const wchar_t* verb = operation >= 1 && operation <= 5 ? verbs[operation - 1] : nullptr;
    const std::wstring w = Wide(file);
    ShellExecuteW(owner_, verb, w.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32Services::OpenInShell(const prim::Text& target) {
    const std::wstring w = Wide(target);
    ShellExecuteW(owner_, L"open", w.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace ui::win32
