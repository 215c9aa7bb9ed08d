#pragma once
// 列表框1 on Windows: an owner-drawn LBS_NODATA list box with extended
// selection over a TextStore. The list box keeps only the count and the
// selection; the texts are drawn from the store. Appends and selection writes
// are batched: count and texts are right at once, the control catches up at
// the next Sync() (the pump, the end of a handler, before any read of the
// selection), with runs of selection changes applied as ranges.
#include <windows.h>

#include <utility>
#include <vector>

#include "ui/common/text_store.h"
#include "ui/win32/basic_controls.h"

namespace ui::win32 {

class ResultListControl : public Win32Control, public app::ListBox {
  public:
    explicit ResultListControl(HWND hwnd);
    int ItemCount() const override { return store_.Count(); }
    app::Text ItemText(int index) const override;
    int AddItem(const app::Text& text) override;
    bool DeleteItem(int index) override;
    void Clear() override;
    bool SelectItem(int index, bool selected) override;
    std::vector<int> SelectedIndexes() const override;

    void Sync();
    // WM_DRAWITEM and WM_MEASUREITEM for this list, sent to its parent.
    void Draw(const DRAWITEMSTRUCT& item) const;
    static int RowHeight(HWND list);

  private:
    void SyncCount();
    void ApplyQueuedSelection();
    TextStore store_;
    int shown_ = 0;  // items the control knows about
    std::vector<std::pair<int, bool>> queuedSelection_;
};

}  // namespace ui::win32
