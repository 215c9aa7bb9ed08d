/*
 * Finds and drives a window owned by another process from outside. Find polls the top-level
 * windows until one of the process with the given class is visible. Plain controls are read and
 * set with messages the system copies across. Status-bar queries need a RemoteBlock allocated
 * inside the target process, because the reply is written to a pointer that must be valid there.
 * Every method except Find works on the process handle and window kept by the instance.
 */
#include "remote_window.h"

#include <commctrl.h>

#include "ui/win32/control_ids.h"

namespace windowtest {

namespace {

// Shared with Visit through EnumWindows' LPARAM; found stays null until a match is seen.
struct Search {
    DWORD pid;
    const wchar_t* cls;
    HWND found;
};

// Matching needs all three tests to pass: owner process id, exact class name (truncated to 63
// characters) and visibility. Returning FALSE stops the enumeration at the first match.
BOOL CALLBACK Visit(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    if (pid == s->pid && std::wstring(cls) == s->cls && IsWindowVisible(hwnd)) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A block of memory in the other process for the messages that carry a pointer
// and that the system does not copy across for us.
class RemoteBlock {
  public:
    // The address lives in the other process and is null if the allocation failed. Read and the
    // destructor both check for that.
    RemoteBlock(HANDLE process, size_t size) : process_(process), size_(size) {
        at_ = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    // The whole region is released with size 0 and MEM_RELEASE, as VirtualFreeEx requires.
    ~RemoteBlock() {
        if (at_)
            VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
    }
    // Valid only as a pointer inside the target process, which is why it is passed as a message's
    // LPARAM.
    LPARAM Address() const { return reinterpret_cast<LPARAM>(at_); }
    // Copies all size_ bytes back. A failed allocation or read gives an empty vector, so callers
    // see an empty result.
    std::vector<char> Read() const {
        std::vector<char> bytes(size_);
        SIZE_T got = 0;
        if (!at_ || !ReadProcessMemory(process_, at_, bytes.data(), size_, &got))
            bytes.clear();
        return bytes;
    }

  private:
    HANDLE process_;
    size_t size_;
    void* at_;
};

}  // namespace

// If the wait times out, s.found is still null and the returned RemoteWindow holds a null window.
RemoteWindow RemoteWindow::Find(HANDLE process, const wchar_t* windowClass, DWORD timeoutMs) {
    Search s{GetProcessId(process), windowClass, nullptr};
    WaitFor(
        [&] {
            EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
            return s.found != nullptr;
        },
        timeoutMs);
    return RemoteWindow(process, s.found);
}

HWND RemoteWindow::Child(std::string_view name) const {
    return GetDlgItem(window_, ui::win32::ControlId(name));
}

std::wstring RemoteWindow::Text(HWND control) const {
    wchar_t buffer[4096] = {};
    DWORD_PTR got = 0;
    // got receives the character count WM_GETTEXT returned. It stays 0 when the control hangs past
    // the 5-second timeout, so the result is then empty.
    SendMessageTimeoutW(control, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer),
                        SMTO_ABORTIFHUNG, 5000, &got);
    return std::wstring(buffer, got);
}

void RemoteWindow::SetText(HWND control, const std::wstring& text) const {
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void RemoteWindow::Click(HWND button) const {
    SendMessageW(button, BM_CLICK, 0, 0);
}

void RemoteWindow::PostClick(HWND button) const {
    PostMessageW(button, BM_CLICK, 0, 0);
}

void RemoteWindow::ClickListItem(HWND list, int index) const {
    const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    // x is 4 pixels in from the left; y is the middle of the item's row relative to the scrolled
    // top. For example, height 16, top 2 and index 5 give y = 3*16 + 8 = 56.
    const LPARAM at = MAKELPARAM(4, (index - top) * height + height / 2);
    // Posted rather than sent, so a long selection handler cannot block this caller.
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
}

std::wstring RemoteWindow::StatusText(HWND bar, int part) const {
    RemoteBlock block(process_, 4096);
    SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), block.Address());
    std::vector<char> bytes = block.Read();
    // The 4096 bytes are read as 2048 wide characters and then cut at the first null. A failed
    // read gives an empty string.
    std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

std::vector<int> RemoteWindow::StatusEdges(HWND bar) const {
    RemoteBlock block(process_, 64 * sizeof(int));
    // The target process writes up to 64 edges into the block. The return value is the part count,
    // treated as 0 when it is not positive.
    const int n = static_cast<int>(SendMessageW(bar, SB_GETPARTS, 64, block.Address()));
    std::vector<char> bytes = block.Read();
    std::vector<int> edges(static_cast<size_t>(n > 0 ? n : 0));
    // The loop also stops at the bytes actually read. After a failed read, every edge stays 0.
    for (size_t i = 0; i < edges.size() && (i + 1) * sizeof(int) <= bytes.size(); ++i)
        edges[i] = reinterpret_cast<const int*>(bytes.data())[i];
    return edges;
}

std::vector<std::wstring> RemoteWindow::ListTexts(HWND list) const {
    std::vector<std::wstring> out;
    const int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t buffer[1024] = {};
        const LRESULT len = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                                         reinterpret_cast<LPARAM>(buffer));
        // A negative return, as LB_GETTEXT gives on error, yields an empty string for that item.
        out.emplace_back(buffer, len > 0 ? static_cast<size_t>(len) : 0);
    }
    return out;
}

}  // namespace windowtest
