/*
 * Implements the app's control interfaces by sending messages to native Win32 child windows. Each
 * wrapper holds only the window handle and reads its state back from the control, except the
 * status bar, which keeps its own copy of the part widths and texts and rebuilds the native parts
 * from them. Win32Control supplies the visibility, enabling and focus calls common to every
 * control; the edit box, check control, type combo and status bar add their own calls on top.
 */
#include "ui/win32/basic_controls.h"

#include <commctrl.h>

#include "ui/win32/wide_text.h"

namespace ui::win32 {

bool Win32Control::Visible() const {
    // The control's own flag: IsWindowVisible would also ask about the parent.
    return (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Control::SetVisible(bool visible) {
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

bool Win32Control::Disabled() const {
    return !IsWindowEnabled(hwnd_);
}

void Win32Control::SetDisabled(bool disabled) {
    // EnableWindow takes an enable flag, so the disabled flag is inverted.
    EnableWindow(hwnd_, disabled ? FALSE : TRUE);
}

void Win32Control::SetFocus() {
    ::SetFocus(hwnd_);
}

EditBoxControl::EditBoxControl(HWND hwnd) : Win32Control(hwnd) {
    // No length limit: 0 asks for the largest the control allows.
    SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
}

app::Text EditBoxControl::Content() const {
    return WindowText(hwnd_);
}

void EditBoxControl::SetContent(const app::Text& text) {
    SetWindowTextW(hwnd_, Wide(text).c_str());
}

void EditBoxControl::SetSelectionStart(int start) {
    // Only -1 is handled: it puts the caret after the last character; any other start does
    // nothing.
    if (start != -1)
        return;
    const LRESULT end = GetWindowTextLengthW(hwnd_);
    // A selection that starts and ends at the text length is an empty caret at the end;
    // EM_SCROLLCARET then brings it into view.
    SendMessageW(hwnd_, EM_SETSEL, end, end);
    SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
}

void EditBoxControl::AppendText(const app::Text& text) {
    const LRESULT end = GetWindowTextLengthW(hwnd_);
    // The empty selection at the end makes EM_REPLACESEL insert there instead of replacing what
    // the user had selected; FALSE makes the insertion not undoable.
    SendMessageW(hwnd_, EM_SETSEL, end, end);
    const std::wstring w = Wide(text);
    SendMessageW(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(w.c_str()));
    SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
}

bool CheckControl::Checked() const {
    // An indeterminate button counts as unchecked.
    return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

app::Text TypeComboControl::Content() const {
    return WindowText(hwnd_);
}

void TypeComboControl::Clear() {
    SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
    // CB_RESETCONTENT empties the list only; setting the window text also clears what was typed.
    SetWindowTextW(hwnd_, L"");
}

int TypeComboControl::AddItem(const app::Text& text, int value) {
    const std::wstring w = Wide(text);
    // CB_ADDSTRING returns the index the string landed at, or a negative error code, which becomes
    // -1. The value is stored as that item's data.
    const LRESULT i = SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
    if (i < 0)
        return -1;
    SendMessageW(hwnd_, CB_SETITEMDATA, static_cast<WPARAM>(i), value);
    return static_cast<int>(i);
}

int TypeComboControl::ItemCount() const {
    return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0));
}

app::Text TypeComboControl::ItemText(int index) const {
    if (index < 0 || index >= ItemCount())
        return app::Text();
    // The length excludes the terminator, hence the extra character in the buffer.
    const LRESULT n = SendMessageW(hwnd_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n <= 0)
        return app::Text();
    std::wstring buffer(static_cast<size_t>(n) + 1, L'\0');
    const LRESULT got = SendMessageW(hwnd_, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(buffer.data()));
    // The buffer is cut to the characters actually copied; a negative error gives empty text.
    buffer.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return FromWide(buffer);
}

StatusBarControl::StatusBarControl(HWND hwnd) : Win32Control(hwnd) {
    // Lays out the two default parts at once, so the bar has both parts before any handler sets a
    // width.
    LayOutParts();
}

// Turns widths into cumulative right edges. Example: {400, 100} gives {400, 500}; {400, -1} gives
// {400, -1}; {-1, 100} gives {-1, -1}, because once one part reaches the edge every later one does
// too.
void StatusBarControl::LayOutParts() {
    // SB_SETPARTS takes right edges; -1 reaches the bar's right edge.
    std::vector<int> edges;
    int x = 0;
    bool toEdge = false;
    for (int w : widths_) {
        if (w < 0 || toEdge) {
            toEdge = true;
            edges.push_back(-1);
            continue;
        }
        x += w;
        edges.push_back(x);
    }
    SendMessageW(hwnd_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    // Every stored text is sent again after the parts are set, so the bar shows the stored copy in
    // each part.
    for (size_t i = 0; i < texts_.size(); ++i)
        SendMessageW(hwnd_, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(Wide(texts_[i]).c_str()));
}

void StatusBarControl::SetText(int part, const app::Text& text) {
    if (part < 0 || part >= static_cast<int>(texts_.size()))
        return;
    // The stored copy lets PartText answer without asking the control and lets LayOutParts send it
    // again.
    texts_[static_cast<size_t>(part)] = text;
    const std::wstring w = Wide(text);
    SendMessageW(hwnd_, SB_SETTEXTW, static_cast<WPARAM>(part),
                 reinterpret_cast<LPARAM>(w.c_str()));
}

app::Text StatusBarControl::PartText(int part) const {
    if (part < 0 || part >= static_cast<int>(texts_.size()))
        return app::Text();
    return texts_[static_cast<size_t>(part)];
}

int StatusBarControl::PartWidth(int part) const {
    if (part < 0 || part >= static_cast<int>(widths_.size()))
        return 0;
    return widths_[static_cast<size_t>(part)];
}

void StatusBarControl::SetPartWidth(int part, int width) {
    if (part < 0 || part >= static_cast<int>(widths_.size()))
        return;
    // Clamped as in the Qt version, then laid out at once.
    widths_[static_cast<size_t>(part)] = width < -1 ? -1 : width;
    LayOutParts();
}

}  // namespace ui::win32
