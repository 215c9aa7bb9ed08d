#pragma once
// 列表框1: an unsorted list with extended selection that holds millions of
// items. Texts live in one arena; appended items reach the view in batches (at
// the next pump or idle moment), while count and texts are right at once.
#include <QAbstractListModel>
#include <QTableView>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ui/common/text_store.h"
#include "ui/qt/bound_control.h"
#include "ui/qt/menu_clicks.h"

namespace ui {

class ResultListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int Count() const { return store_.Count(); }
    prim::Text Text(int i) const;
    int Append(std::string_view text);
    void Remove(int i);
    void RemoveAll();
    // Tells the view about the items appended since the last flush, at most
    // `most` of them.
    void Flush(int most = std::numeric_limits<int>::max());
    bool Pending() const { return shown_ != Count(); }

  private:
    TextStore store_;
    int shown_ = 0;  // rows the view knows about
};

// A one-column table view without headers or grid: unlike QListView, which lays
// out every row again whenever rows are added, it takes a million rows in
// batches at a cost that follows the batch.
class ResultListView : public MenuClicks<Bound<QTableView, app::ListBox>> {
    Q_OBJECT
  public:
    explicit ResultListView(QWidget* parent);
    int ItemCount() const override { return model_->Count(); }
    app::Text ItemText(int index) const override;
    int AddItem(const app::Text& text) override;
    bool DeleteItem(int index) override;
    void Clear() override;
    bool SelectItem(int index, bool selected) override;
    std::vector<int> SelectedIndexes() const override;
    // Brings the view up to date: appended rows (at most `most` of them) and
    // queued selection changes.
    void Flush(int most = std::numeric_limits<int>::max());
    // The same for the pump during a search: at once while the view has room
    // for more rows, otherwise a few times a second.
    void FlushWhenDue();

  signals:
    void itemSelected();
    void rightButtonReleased();
    void itemDoubleClicked();

  protected:
    void MenuRequested() override { emit rightButtonReleased(); }
    void ItemDoubleClicked() override { emit itemDoubleClicked(); }
    void SelectionClicked() override { emit itemSelected(); }

  private:
    void ApplyQueuedSelection();

    static constexpr auto kFullViewFlushInterval = std::chrono::milliseconds(250);
    // A batch costs the view time in proportion to its rows (a tenth of a
    // microsecond and more each): a quarter second of a fast search, hundreds
    // of thousands of rows, would hold the pump for tens of milliseconds.
    // Larger batches are handed over in parts, one per pump (or, with no
    // search pumping, one per kCatchUpInterval), until the view has caught up.
    static constexpr int kMostRowsPerBatch = 25000;
    static constexpr auto kCatchUpInterval = std::chrono::milliseconds(10);
    bool catchingUp_ = false;
    ResultListModel* model_;
    QTimer flushTimer_;
    std::chrono::steady_clock::time_point lastFlush_;
    // Selection writes are queued and applied as runs, so selecting every item of
    // a long list is one range instead of a million.
    std::vector<std::pair<int, bool>> queuedSelection_;
    int programmatic_ = 0;  // selection changes made by the handlers raise no event
};

}  // namespace ui
