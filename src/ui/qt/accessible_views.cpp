/*
 * Installs a Qt accessibility factory that presents the result list as a list of rows and gives
 * the status bar the status-bar role. ListAccessible makes a RowAccessible only when a child index
 * is asked for, registers it with Qt and caches its id by row number. Any removal, move or reset
 * of the model's rows deletes every cached row, since their row numbers may no longer match. Each
 * RowAccessible reads its text, rectangle and state live from the view, using its row number.
 */
#include "ui/qt/accessible_views.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <unordered_map>

#include "ui/qt/result_list_view.h"
#include "ui/qt/small_widgets.h"

namespace ui {

namespace {

class ListAccessible;

// One row of the list. Made only when asked for: a list may hold a million.
class RowAccessible : public QAccessibleInterface {
  public:
    RowAccessible(QAbstractItemView* view, int row) : view_(view), row_(row) {}
    // The QPointer becomes null when the view is destroyed, so a row that outlives its list
    // reports itself invalid instead of reaching into a destroyed view.
    bool isValid() const override { return view_ && row_ < view_->model()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name)
            return QString();
        return Index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return QRect();
        QRect r = view_->visualRect(Index());
        // visualRect is in viewport coordinates while screen readers expect global ones, hence the
        // shift by the viewport's origin on screen.
        return r.translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = view_->selectionModel()->isSelected(Index());
        s.focused = view_->hasFocus() && view_->currentIndex() == Index();
        // A row scrolled out of the viewport is marked both invisible and offscreen.
        s.invisible = !view_->viewport()->rect().intersects(view_->visualRect(Index()));
        s.offscreen = s.invisible;
        return s;
    }

  private:
    QModelIndex Index() const { return view_->model()->index(row_, 0); }
    QPointer<QAbstractItemView> view_;
    int row_;
};

class ListAccessible : public QAccessibleWidget {
  public:
    explicit ListAccessible(QAbstractItemView* view)
        : QAccessibleWidget(view, QAccessible::List), view_(view) {
        // Rows shift or vanish: the row objects made so far no longer name them.
        QAbstractItemModel* m = view->model();
        // The view is the context of each connection, so the connections also end when the view
        // goes. The destructor disconnects them as well, for when only this interface is deleted.
        connections_ = {
            QObject::connect(m, &QAbstractItemModel::rowsRemoved, view, [this] { Forget(); }),
            QObject::connect(m, &QAbstractItemModel::modelReset, view, [this] { Forget(); }),
            QObject::connect(m, &QAbstractItemModel::rowsMoved, view, [this] { Forget(); }),
        };
    }
    ~ListAccessible() override {
        for (const auto& c : connections_)
            QObject::disconnect(c);
        Forget();
    }
    int childCount() const override { return view_->model()->rowCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto it = rows_.find(index);
        // A cached row is found again through its registered id. Forget deletes all of them, so
        // after a reset the same index gets a fresh object.
        if (it != rows_.end())
            return QAccessible::accessibleInterface(it->second);
        auto* row = new RowAccessible(view_, index);
        // Registering hands the row to Qt's registry, and Forget deletes it through
        // deleteAccessibleInterface.
        rows_[index] = QAccessible::registerAccessibleInterface(row);
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Searches only the cached rows, one by one; a row interface that child() never handed out
        // gives −1.
        for (const auto& [index, id] : rows_)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = view_->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex i = view_->indexAt(at);
        return i.isValid() ? child(i.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex i = view_->currentIndex();
        return view_->hasFocus() && i.isValid() ? child(i.row()) : nullptr;
    }

  private:
    void Forget() {
        for (const auto& [index, id] : rows_)
            QAccessible::deleteAccessibleInterface(id);
        rows_.clear();
    }
    QAbstractItemView* view_;
    mutable std::unordered_map<int, QAccessible::Id> rows_;
    std::vector<QMetaObject::Connection> connections_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* list = qobject_cast<ResultListView*>(object))
        return new ListAccessible(list);
    if (auto* bar = dynamic_cast<StatusBarWidget*>(object))
        return new QAccessibleWidget(bar, QAccessible::StatusBar);
    return nullptr;
}

}  // namespace

void InstallAccessibleFactories() {
    static bool installed = false;
    // This guard keeps a second call from installing the factory twice.
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(Factory);
}

}  // namespace ui
