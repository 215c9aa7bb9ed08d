/*
 * Keeps result texts in a TextStore and shows them in a one-column table, announcing appended rows
 * to the view in batches. ResultListModel separates Count, which grows at once on Append, from
 * shown_, the rows the view has been told about. Flush announces the gap in inserts of at most
 * `most` rows. Each append starts a zero-delay timer, and FlushWhenDue flushes at once or waits
 * out the interval since the last flush. Selection writes are queued and applied as runs after
 * flushing. The programmatic_ counter keeps these writes, deletions and clears from raising
 * itemSelected.
 */
#include "ui/qt/result_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>

#include "ui/common/selection_runs.h"
#include "ui/qt/qt_text.h"

namespace ui {

int ResultListModel::rowCount(const QModelIndex& parent) const {
    // Only announced rows are reported, so the view never sees a row before beginInsertRows has
    // introduced it.
    return parent.isValid() ? 0 : shown_;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    // Roles other than display, and rows at or past Count, give an empty QVariant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Count())
        return {};
    return ToQ(Text(index.row()));
}

prim::Text ResultListModel::Text(int i) const {
    return prim::Text(store_.View(i));
}

int ResultListModel::Append(std::string_view text) {
    return store_.Append(text);
}

void ResultListModel::Flush(int most) {
    if (shown_ == Count())
        return;
    // Example: with Count 60000, shown_ 10000 and most 25000, the gap of 50000 exceeds most, so
    // last is 34999 and rows 10000 to 34999 are announced.
    const int last = Count() - shown_ > most ? shown_ + most - 1 : Count() - 1;
    beginInsertRows(QModelIndex(), shown_, last);
    shown_ = last + 1;
    endInsertRows();
}

void ResultListModel::Remove(int i) {
    // Pending rows are announced first so that row i exists in the view when it is removed; store
    // and view then agree, hence shown_ = Count.
    Flush();
    beginRemoveRows(QModelIndex(), i, i);
    store_.Remove(i);
    shown_ = Count();
    endRemoveRows();
}

void ResultListModel::RemoveAll() {
    // One model reset clears the view at once instead of removing rows one by one.
    beginResetModel();
    store_.Clear();
    shown_ = 0;
    endResetModel();
}

ResultListView::ResultListView(QWidget* parent)
    : MenuClicks(parent), model_(new ResultListModel(this)) {
    setModel(model_);
    flushTimer_.setSingleShot(true);
    connect(&flushTimer_, &QTimer::timeout, this, [this] { FlushWhenDue(); });
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    // Fixed sections of one default height let the table place rows without measuring each one.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
    setTabKeyNavigation(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Changes made by the handlers' own calls arrive with programmatic_ above zero and raise
        // nothing.
        if (programmatic_ != 0)
            return;
        NoteSelectionRaised();
        emit itemSelected();
    });
}

int ResultListView::AddItem(const app::Text& text) {
    const int index = model_->Append(text);
    // Outside a search nobody pumps: the row shows at the next idle moment.
    if (!flushTimer_.isActive())
        flushTimer_.start(0);
    return index;
}

void ResultListView::FlushWhenDue() {
    if (!model_->Pending())
        return;
    // Rows that land below the visible ones change only the scroll range, yet
    // each insertion makes the view repaint every visible row: while the view
    // is full, new rows are handed over a few times a second.
    const bool room = rowAt(viewport()->height() - 1) < 0;
    const auto now = std::chrono::steady_clock::now();
    const auto since = now - lastFlush_;
    // Example: with the view full and lastFlush_ 100 ms ago, this branch is skipped and the timer
    // is set for the remaining 150 ms.
    if (room || since >= kFullViewFlushInterval || catchingUp_) {
        Flush(kMostRowsPerBatch);
        // The rest at the next pump, or shortly when no search pumps.
        if (catchingUp_)
            flushTimer_.start(kCatchUpInterval);
        return;
    }
    // Rounding up keeps the timer from firing just before the interval has passed, which would
    // only reschedule it.
    flushTimer_.start(static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(kFullViewFlushInterval - since).count()));
}

void ResultListView::Flush(int most) {
    // Stopping the timer keeps a pending FlushWhenDue from running right after this flush.
    flushTimer_.stop();
    lastFlush_ = std::chrono::steady_clock::now();
    model_->Flush(most);
    ApplyQueuedSelection();
    // True when this batch was capped at most rows and more remain to be announced.
    catchingUp_ = model_->Pending();
}

void ResultListView::ApplyQueuedSelection() {
    if (queuedSelection_.empty())
        return;
    // Queued indexes may name rows that are not yet announced, so every pending row is flushed
    // before selecting.
    model_->Flush();
    ++programmatic_;
    ForEachSelectionRun(queuedSelection_, [this](int first, int last, bool on) {
        selectionModel()->select(QItemSelection(model_->index(first), model_->index(last)),
                                 on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    });
    queuedSelection_.clear();
    --programmatic_;
}

app::Text ResultListView::ItemText(int index) const {
    return model_->Text(index);
}

bool ResultListView::DeleteItem(int index) {
    if (index < 0 || index >= ItemCount())
        return false;
    // Queued indexes refer to the rows as they stand before this deletion, so they are applied
    // first.
    ApplyQueuedSelection();
    ++programmatic_;
    model_->Remove(index);
    --programmatic_;
    return true;
}

void ResultListView::Clear() {
    // Queued writes are dropped because their indexes would name removed rows.
    queuedSelection_.clear();
    ++programmatic_;
    model_->RemoveAll();
    --programmatic_;
}

bool ResultListView::SelectItem(int index, bool selected) {
    if (index < 0 || index >= ItemCount())
        return false;
    // Only the first queued write schedules the zero-delay apply; later writes join the same
    // queue.
    if (queuedSelection_.empty())
        QTimer::singleShot(0, this, [this] { ApplyQueuedSelection(); });
    queuedSelection_.emplace_back(index, selected);
    return true;
}

std::vector<int> ResultListView::SelectedIndexes() const {
    // The view's selection with the queued writes laid over it, in order; the
    // queue itself is applied at the next flush.
    std::vector<char> marked(static_cast<size_t>(ItemCount()), 0);
    for (const QItemSelectionRange& r : selectionModel()->selection())
        for (int row = r.top(); row <= r.bottom() && row < ItemCount(); ++row)
            marked[static_cast<size_t>(row)] = 1;
    for (const auto& [index, on] : queuedSelection_)
        if (index >= 0 && index < ItemCount())
            marked[static_cast<size_t>(index)] = on ? 1 : 0;
    std::vector<int> out;
    for (size_t i = 0; i < marked.size(); ++i)
        if (marked[i])
            out.push_back(static_cast<int>(i));
    return out;
}

}  // namespace ui
