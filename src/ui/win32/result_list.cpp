/*
 * Backs the result list with a TextStore and a list box holding only the count and the selection.
 * AddItem and SelectItem touch only the store and a queue of selection changes; Sync pushes the
 * new count with LB_SETCOUNT, then replays the queue as ranges. DeleteItem and SelectedIndexes
 * sync first, so the control matches the store before it is changed or read. Draw paints each
 * row's text from the store.
 */
#include "ui/win32/result_list.h"

#include "ui/common/selection_runs.h"
#include "ui/win32/wide_text.h"

namespace ui::win32 {

ResultListControl::ResultListControl(HWND hwnd) : Win32Control(hwnd) {
    SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, RowHeight(hwnd_));
}

int ResultListControl::RowHeight(HWND list) {
    // One pixel taller than the font.
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return tm.tmHeight + 1;
}

app::Text ResultListControl::ItemText(int index) const {
    return app::Text(store_.View(index));
}

int ResultListControl::AddItem(const app::Text& text) {
    return store_.Append(text);
}

void ResultListControl::SyncCount() {
    // Nothing to do when the control already shows every stored item.
    if (shown_ == store_.Count())
        return;
    // LB_SETCOUNT may drop the selection of the items already there; keep it.
    std::vector<int> selected;
    const LRESULT n = SendMessageW(hwnd_, LB_GETSELCOUNT, 0, 0);
    if (n > 0) {
        selected.resize(static_cast<size_t>(n));
        SendMessageW(hwnd_, LB_GETSELITEMS, n, reinterpret_cast<LPARAM>(selected.data()));
    }
    SendMessageW(hwnd_, LB_SETCOUNT, static_cast<WPARAM>(store_.Count()), 0);
    shown_ = store_.Count();
    // Saved indexes are grouped into runs of consecutive rows: 3, 4, 5, 9 are restored as 3..5 and
    // 9..9.
    for (size_t k = 0; k < selected.size();) {
        size_t j = k + 1;
        while (j < selected.size() && selected[j] == selected[j - 1] + 1)
            ++j;
        SendMessageW(hwnd_, LB_SELITEMRANGEEX, selected[k], selected[j - 1]);
        k = j;
    }
}

void ResultListControl::ApplyQueuedSelection() {
    ForEachSelectionRun(queuedSelection_, [this](int first, int last, bool on) {
        // LB_SELITEMRANGEEX selects first..last, and deselects when first > last.
        if (on)
            SendMessageW(hwnd_, LB_SELITEMRANGEEX, first, last);
        else
            SendMessageW(hwnd_, LB_SELITEMRANGEEX, last, first);
    });
    queuedSelection_.clear();
}

void ResultListControl::Sync() {
    SyncCount();
    if (!queuedSelection_.empty())
        ApplyQueuedSelection();
}

bool ResultListControl::DeleteItem(int index) {
    if (index < 0 || index >= store_.Count())
        return false;
    // Syncing first makes the control's count equal the store's, so LB_DELETESTRING removes the
    // same row the store does.
    Sync();
    store_.Remove(index);
    SendMessageW(hwnd_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    shown_ = store_.Count();
    return true;
}

void ResultListControl::Clear() {
    // Queued changes are dropped, since their indexes would name rows that no longer exist.
    queuedSelection_.clear();
    store_.Clear();
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    shown_ = 0;
}

bool ResultListControl::SelectItem(int index, bool selected) {
    // Checked against the store, not the control, so a row just appended can be selected before
    // the control knows it.
    if (index < 0 || index >= store_.Count())
        return false;
    queuedSelection_.emplace_back(index, selected);
    return true;
}

std::vector<int> ResultListControl::SelectedIndexes() const {
    // Reading the selection needs the queued writes applied first, hence the sync from a const
    // method.
    const_cast<ResultListControl*>(this)->Sync();
    std::vector<int> out;
    const LRESULT n = SendMessageW(hwnd_, LB_GETSELCOUNT, 0, 0);
    if (n <= 0)
        return out;
    out.resize(static_cast<size_t>(n));
    const LRESULT got =
        SendMessageW(hwnd_, LB_GETSELITEMS, n, reinterpret_cast<LPARAM>(out.data()));
    out.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return out;
}

void ResultListControl::Draw(const DRAWITEMSTRUCT& item) const {
    // An itemID of -1 comes with an empty list, when there is no row to paint.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const std::wstring w = Wide(store_.View(static_cast<int>(item.itemID)));
    RECT r = item.rcItem;
    r.left += 2;
    DrawTextW(item.hDC, w.c_str(), static_cast<int>(w.size()), &r,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace ui::win32
