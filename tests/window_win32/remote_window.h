#pragma once
// Reading and driving another process's window, as a person's tools would:
// controls by their IDs, texts through WM_GETTEXT, common-control texts through
// a buffer in the other process, clicks posted so that a long handler cannot
// block the caller.
#include <windows.h>

#include <string>
#include <vector>

namespace windowtest {

class RemoteWindow {
  public:
    // Waits up to timeoutMs for a top-level window of the class owned by the process.
    static RemoteWindow Find(HANDLE process, const wchar_t* windowClass, DWORD timeoutMs);
    RemoteWindow(HANDLE process, HWND window) : process_(process), window_(window) {}

    HWND Window() const { return window_; }
    HWND Child(std::string_view name) const;  // by the control table's name
    std::wstring Text(HWND control) const;
    void SetText(HWND control, const std::wstring& text) const;
    void Click(HWND button) const;      // BM_CLICK, waits for the handler
    void PostClick(HWND button) const;  // BM_CLICK, returns at once
    void ClickListItem(HWND list, int index) const;
    std::wstring StatusText(HWND bar, int part) const;
    std::vector<int> StatusEdges(HWND bar) const;
    std::vector<std::wstring> ListTexts(HWND list) const;  // a list box with strings

  private:
    HANDLE process_;
    HWND window_;
};

// Polls cond every 50 ms until it holds or timeoutMs passes; gives its last value.
template <class Cond>
bool WaitFor(Cond cond, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (cond())
            return true;
        if (GetTickCount64() > end)
            return false;
        Sleep(50);
    }
}

}  // namespace windowtest
