/*
 * Drives a real Qt main window for tests: the constructor builds it, binds its routes, raises its
 * created event and shows it. Each action finds a child widget by object name, sends input through
 * QTest or Qt events, and most then pump the queue once so handlers run before the caller checks.
 * Reads and listings choose what to read by casting the widget and give empty results for types
 * they do not know. Menu and message box answers are armed with zero-delay timers before the call
 * that opens the popup, because its modal loop blocks the caller; they record what they saw in
 * lastMenu_ and lastBox_.
 */
#include "qt_window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "primitives/drives.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/result_list_view.h"
#include "ui/qt/routing.h"

namespace windowtest {

std::unique_ptr<WindowDriver> StartWindow() {
    return std::make_unique<QtWindowDriver>();
}

namespace {

// The length is passed explicitly because a string_view need not end in a null.
QString Q(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Where mouse events go: a list's or tree's viewport, any other widget itself.
QWidget* MouseTarget(QWidget* w) {
    // Every QAbstractScrollArea, including the plain text edit, takes mouse input on its viewport,
    // and item rectangles are in viewport coordinates.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        return area->viewport();
    return w;
}

// The index-th row counted from the top; a tree counts its expanded items.
QModelIndex Row(QAbstractItemView* view, int index) {
    // Only expanded items are counted: with C: expanded to abc, index 0 is C: and index 1 is abc;
    // walking past the end gives an invalid index.
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        QModelIndex at = tree->model()->index(0, 0);
        for (int i = 0; i < index && at.isValid(); ++i)
            at = tree->indexBelow(at);
        return at;
    }
    // An out-of-range row gives an invalid index, which is what ends the listing loops.
    return view->model()->index(index, 0);
}

// The result list shows what the handlers added once it is flushed.
void Flush(QWidget* w) {
    // Without the flush the view's model may still lag behind the items the handlers have added.
    if (auto* results = qobject_cast<ui::ResultListView*>(w))
        results->Flush();
}

}  // namespace

QtWindowDriver::QtWindowDriver() {
    window_ = std::make_unique<ui::QtMainWindow>();
    // Routes are bound before RaiseCreated, so the created event reaches its handlers; the pump
    // then lets the show and startup work settle.
    ui::BindRoutes(*window_);
    window_->RaiseCreated();
    window_->show();
    Pump();
}

QtWindowDriver::~QtWindowDriver() {
    // close() runs while the driver still owns the window, then reset destroys it.
    if (window_)
        window_->close();
    window_.reset();
}

QWidget* QtWindowDriver::Widget(std::string_view name) const {
    // findChild searches all descendants by object name and returns null for an unknown name.
    return window_->findChild<QWidget*>(Q(name));
}

// A button, line edit, plain text edit, combo box or label is read by its text, with plain text
// edit line breaks converted by LinesToText; any other widget, or an unknown name, reads as empty.
Text QtWindowDriver::Read(std::string_view name) const {
    QWidget* w = Widget(name);
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return ui::ToText(b->text());
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return ui::ToText(l->text());
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return ui::LinesToText(e->toPlainText());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return ui::ToText(c->currentText());
    if (auto* l = qobject_cast<QLabel*>(w))
        return ui::ToText(l->text());
    return Text();
}

std::vector<Text> QtWindowDriver::Items(std::string_view name) const {
    QWidget* w = Widget(name);
    std::vector<Text> out;
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < c->count(); ++i)
            out.push_back(ui::ToText(c->itemText(i)));
        return out;
    }
    Flush(w);
    // Each step asks Row for index out.size(), so the index grows with the results until the first
    // invalid row.
    if (auto* view = qobject_cast<QAbstractItemView*>(w))
        for (QModelIndex at = Row(view, 0); at.isValid();
             at = Row(view, static_cast<int>(out.size())))
            out.push_back(ui::ToText(at.data().toString()));
    return out;
}

std::vector<int> QtWindowDriver::SelectedItems(std::string_view name) const {
    std::vector<int> out;
    auto* view = qobject_cast<QAbstractItemView*>(Widget(name));
    if (!view)
        return out;
    Flush(view);
    // A tree reports only its current item as selected, while other views ask their selection
    // model.
    const bool tree = qobject_cast<QTreeView*>(view) != nullptr;
    for (int i = 0;; ++i) {
        const QModelIndex at = Row(view, i);
        if (!at.isValid())
            break;
        if (tree ? at == view->currentIndex() : view->selectionModel()->isSelected(at))
            out.push_back(i);
    }
    return out;
}

void QtWindowDriver::Click(std::string_view name) {
    // A name that is not a button clicks nothing, but the queue is still pumped.
    auto* b = qobject_cast<QAbstractButton*>(Widget(name));
    if (b)
        QTest::mouseClick(b, Qt::LeftButton);
    Pump();
}

void QtWindowDriver::ClickLater(std::string_view name) {
    QAbstractButton* b = qobject_cast<QAbstractButton*>(Widget(name));
    // Nothing is clicked now; the timer's context is the button, so Qt drops the click if the
    // button is destroyed before it fires, letting it land inside a modal loop started afterwards.
    QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
}

void QtWindowDriver::CloseLater() {
    QTimer::singleShot(0, window_.get(), [this] { window_->close(); });
}

bool QtWindowDriver::Closed() const {
    // Closed is judged by visibility, so any hidden window counts as closed.
    return !window_->isVisible();
}

void QtWindowDriver::Type(std::string_view name, const Text& text) {
    QWidget* w = Widget(name);
    w->setFocus();
    // The text is set in one step, not typed key by key; types other than line edit, combo box and
    // plain text edit get only the focus.
    if (auto* l = qobject_cast<QLineEdit*>(w))
        l->setText(ui::ToQ(text));
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(ui::ToQ(text));
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->setPlainText(ui::LinesToQ(text));
    Pump();
}

QPoint QtWindowDriver::ItemCentre(std::string_view name, int index) const {
    auto* view = qobject_cast<QAbstractItemView*>(Widget(name));
    Flush(view);
    const QModelIndex at = Row(view, index);
    // Scrolling first keeps the centre inside the viewport, where the mouse events are sent.
    view->scrollTo(at);
    return view->visualRect(at).center();
}

void QtWindowDriver::ClickItem(std::string_view name, int index, bool ctrl) {
    const QPoint at = ItemCentre(name, index);
    QWidget* w = Widget(name);
    w->setFocus();
    QTest::mouseClick(MouseTarget(w), Qt::LeftButton,
                      ctrl ? Qt::ControlModifier : Qt::KeyboardModifiers(), at);
    Pump();
}

void QtWindowDriver::DoubleClickItem(std::string_view name, int index) {
    const QPoint at = ItemCentre(name, index);
    QWidget* target = MouseTarget(Widget(name));
    // A person's double click: a click first, so the view knows the pressed item.
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    Pump();
}

// With no position given, QTest clicks the centre of the target.
void QtWindowDriver::RightClick(std::string_view name) {
    QTest::mouseClick(MouseTarget(Widget(name)), Qt::RightButton);
    Pump();
}

void QtWindowDriver::PressEnter(std::string_view name) {
    QWidget* w = Widget(name);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
    Pump();
}

void QtWindowDriver::DropDown(std::string_view name) {
    auto* combo = qobject_cast<QComboBox*>(Widget(name));
    // The popup is opened and closed in one step, so whatever reacts to the drop-down runs without
    // leaving it open.
    combo->showPopup();
    combo->hidePopup();
    Pump();
}

void QtWindowDriver::AnswerNextMenu(const Text& item) {
    // Cleared now, so if no menu appears the list stays empty and holds nothing from an earlier
    // menu.
    lastMenu_.clear();
    QTimer::singleShot(0, window_.get(), [this, item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            lastMenu_.push_back(ui::ToText(a->text()));
            // With duplicate texts the last match is chosen; an empty item, or one that matches
            // nothing, closes the menu without choosing.
            if (!item.empty() && lastMenu_.back() == item)
                chosen = a;
        }
        if (!chosen) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

void QtWindowDriver::AnswerNextBox(int answer) {
    lastBox_.clear();
    QTimer::singleShot(0, window_.get(), [this, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        lastBox_.push_back(ui::LinesToText(box->text()));
        // lastBox_ holds the message text, then the OK and Cancel button texts when those buttons
        // exist.
        for (auto which : {QMessageBox::Ok, QMessageBox::Cancel})
            if (QAbstractButton* b = box->button(which))
                lastBox_.push_back(ui::ToText(b->text()));
        // A negative answer presses Esc, 1 clicks Cancel and any other value clicks OK.
        if (answer < 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(answer == 1 ? QMessageBox::Cancel : QMessageBox::Ok)->click();
    });
}

void QtWindowDriver::Drop(const DropData& data) {
    QMimeData mime;
    if (!data.text.empty())
        mime.setText(ui::ToQ(data.text));
    if (!data.html.empty())
        mime.setHtml(ui::ToQ(data.html));
    // Addresses and files travel in one URI list, files percent-encoded from
    // their native bytes as a file manager sends them.
    QByteArray uris;
    if (!data.url.empty())
        uris += QByteArray::fromStdString(data.url) + "\r\n";
    for (const Text& f : data.files) {
        const std::string native = prim::NativePathFromDrivePath(f);
        uris += "file://" +
                QByteArray(native.data(), static_cast<qsizetype>(native.size()))
                    .toPercentEncoding("/") +
                "\r\n";
    }
    if (!uris.isEmpty())
        mime.setData("text/uri-list", uris);
    // Every drop lands on the result list's viewport, and it is sent only when the enter event is
    // accepted.
    QWidget* target = MouseTarget(Widget("列表框1"));
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (enter.isAccepted()) {
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    Pump();
}

void QtWindowDriver::Pump() {
    // One pass over the queue; work that needs several passes, such as the result list taking rows
    // in parts, needs Flush or further pumps.
    QApplication::processEvents();
}

}  // namespace windowtest
