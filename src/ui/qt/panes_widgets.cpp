/*
 * Implements the drive box, the directory box and the file box on Qt item widgets. Each item keeps
 * its exact name bytes under kTextRole beside its display string, and paths and selections are
 * rebuilt from those bytes, never from the display text. The drive box carries each drive letter
 * as item data. The directory box shows the current path as a chain of nested items with the last
 * one's subfolders below it. The file box keeps its selected names as a list and as a ';'-joined
 * Text, and reselects them by exact name after each relisting.
 */
#include "ui/qt/panes_widgets.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <unordered_set>

#include "panes/pane_listing.h"
#include "primitives/drives.h"
#include "primitives/files.h"
#include "ui/qt/qt_text.h"

namespace ui {

namespace {

constexpr int kTextRole = Qt::UserRole + 1;

prim::Text ItemText(const QListWidgetItem* item) {
    QByteArray b = item->data(kTextRole).toByteArray();
    return prim::Text(b.constData(), static_cast<size_t>(b.size()));
}
prim::Text ItemText(const QTreeWidgetItem* item) {
    QByteArray b = item->data(0, kTextRole).toByteArray();
    return prim::Text(b.constData(), static_cast<size_t>(b.size()));
}
QByteArray Bytes(const prim::Text& t) {
    return QByteArray(t.data(), static_cast<qsizetype>(t.size()));
}

}  // namespace

DriveBoxWidget::DriveBoxWidget(QWidget* parent) : Bound(parent) {
    setEditable(false);
    // The item data is the drive letter as a QChar; DriveLetter reads it back with toLatin1.
    for (const prim::DriveInfo& d : prim::Drives())
        addItem(ToQ(panes::DriveItemText(d)), QChar(d.letter));
    view()->setMinimumHeight(80);
    SetDriveLetter(prim::Text(1, prim::CurrentDriveLetter()));
    // activated is raised only by a user's choice, not by setCurrentIndex, so programmatic changes
    // report nothing.
    connect(this, &QComboBox::activated, this, [this](int) { emit driveChanged(); });
}

app::Text DriveBoxWidget::DriveLetter() const {
    // -1 when the box has no items or the last SetDriveLetter matched none; the current drive is
    // reported instead.
    if (currentIndex() < 0)
        return prim::Text(1, prim::CurrentDriveLetter());
    return prim::Text(1, static_cast<char>(currentData().toChar().toLatin1()));
}

void DriveBoxWidget::SetDriveLetter(const app::Text& letter) {
    // Blocks every signal of the box until the function returns, so setting the drive raises no
    // change event.
    QSignalBlocker block(this);
    // The letter is upper-cased to match the stored letters, so «d» finds D. A letter no item
    // carries makes findData return -1, and index -1 clears the box.
    char c = letter.empty()
                 ? '\0'
                 : static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    setCurrentIndex(findData(QChar(c)));
}

void DriveBoxWidget::keyPressEvent(QKeyEvent* e) {
    // On the closed box, keys that would step to another drive open the list
    // instead: a drive changes only once it is confirmed there.
    static const int kSteps[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                 Qt::Key_Home, Qt::Key_End,  Qt::Key_Left,   Qt::Key_Right};
    const bool step = std::find(std::begin(kSteps), std::end(kSteps), e->key()) != std::end(kSteps);
    const bool typed = !e->text().isEmpty() && e->text().at(0).isPrint() &&
                       !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // With Alt held, the step keys fall through to QComboBox's own handling.
    if ((step && !(e->modifiers() & Qt::AltModifier)) || typed) {
        showPopup();
        // Space only opens the list; any other printable key also moves to the first item whose
        // text starts with it.
        if (typed && e->key() != Qt::Key_Space)
            view()->keyboardSearch(e->text());
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void DriveBoxWidget::wheelEvent(QWheelEvent* e) {
    e->ignore();  // a wheel notch over the closed box must not switch the drive
}

DirectoryBoxWidget::DirectoryBoxWidget(QWidget* parent) : Bound(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setExpandsOnDoubleClick(false);
    setRootIsDecorated(true);
    setIndentation(12);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { Activate(item); });
}

void DirectoryBoxWidget::SetDirectory(const app::Text& path) {
    directory_ = path;
    clear();
    // An empty path means the process's current directory, which is also what is stored.
    if (directory_.empty())
        directory_ = prim::CurrentDirectory();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    QTreeWidgetItem* last = nullptr;
    // Splitting «C:\a\b» on backslashes gives C:, a and b, each nested under the last. Empty parts
    // from a trailing or doubled separator are skipped, so «C:\» yields only C:.
    for (const prim::Text& part : prim::SplitText(directory_, "\\")) {
        if (part.empty())
            continue;
        auto* item = last ? new QTreeWidgetItem(last) : new QTreeWidgetItem(this);
        item->setText(0, ToQ(part));
        item->setData(0, kTextRole, Bytes(part));
        item->setIcon(0, open);
        if (last)
            last->setExpanded(true);
        last = item;
    }
    // A path with no non-empty parts leaves the box empty and lists nothing.
    if (!last)
        return;
    setCurrentItem(last);
    ListSubdirectories(last, directory_);
}

void DirectoryBoxWidget::ListSubdirectories(QTreeWidgetItem* under, const app::Text& path) {
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const prim::Text& n : panes::SubfolderNames(path)) {
        auto* item = new QTreeWidgetItem(under);
        item->setText(0, ToQ(n));
        item->setData(0, kTextRole, Bytes(n));
        item->setIcon(0, closed);
    }
    under->setExpanded(true);
}

void DirectoryBoxWidget::Activate(QTreeWidgetItem* item) {
    if (!item)
        return;
    // The chosen item's siblings and former children go; the chain above stays.
    if (QTreeWidgetItem* parent = item->parent()) {
        // Going backwards keeps the indices of the children not yet visited valid while items are
        // taken out.
        for (int i = parent->childCount() - 1; i >= 0; --i)
            if (parent->child(i) != item)
                delete parent->takeChild(i);
    } else {
        for (int i = topLevelItemCount() - 1; i >= 0; --i)
            if (topLevelItem(i) != item)
                delete takeTopLevelItem(i);
    }
    // The former children are deleted and listed afresh below, so folders created since the last
    // listing appear.
    qDeleteAll(item->takeChildren());
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    std::vector<prim::Text> chain;
    for (QTreeWidgetItem* i = item; i; i = i->parent())
        chain.push_back(ItemText(i));
    prim::Text path;
    // Joined from the drive down: items C: and a give «C:\a»; a drive item alone gives «C:» with
    // no separator.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += '\\';
        path += *it;
    }
    directory_ = path;
    setCurrentItem(item);
    // Raised once directory_ holds the new path, before the subfolders are listed.
    emit directoryChanged();
    ListSubdirectories(item, path);
}

void DirectoryBoxWidget::keyPressEvent(QKeyEvent* e) {
    // Enter on the current item acts like a double-click; every other key keeps QTreeWidget's
    // handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentItem()) {
        Activate(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

FileBoxWidget::FileBoxWidget(QWidget* parent) : MenuClicks(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        // Selection changes made by the box itself while it relists are not reported as the
        // user's.
        if (programmatic_ != 0)
            return;
        RebuildSelectedNames();
        NoteSelectionRaised();
        emit selectionChangedByUser();
    });
}

void FileBoxWidget::RebuildSelectedNames() {
    selectedNames_.clear();
    selectedList_.clear();
    for (int i = 0; i < count(); ++i) {
        if (!item(i)->isSelected())
            continue;
        // Names are joined in row order: with rows a and c selected, selectedNames_ becomes «a;c».
        if (!selectedList_.empty())
            selectedNames_ += ';';
        selectedList_.push_back(ItemText(item(i)));
        selectedNames_ += selectedList_.back();
    }
}

void FileBoxWidget::SetDirectory(const app::Text& path) {
    // Reselected by the exact name: names that differ only in letter case are
    // different files here. A set keeps a relist of a long selection linear.
    std::unordered_set<prim::Text> wasSelected(selectedList_.begin(), selectedList_.end());
    // Held for the whole relist, so the selection changes from clear() and select() raise no user
    // event.
    ++programmatic_;
    clear();
    directory_ = path.empty() ? prim::CurrentDirectory() : path;
    const std::vector<prim::Text> names = panes::FileNames(directory_);
    QItemSelection reselect;
    int runStart = -1;
    // The loop runs one row past the end, so a run reaching the last name is closed. With names a,
    // b, c and b, c selected, the run opens at row 1 and closes at row 3, selecting rows 1 to 2.
    for (int row = 0; row <= static_cast<int>(names.size()); ++row) {
        const bool on = row < static_cast<int>(names.size()) && wasSelected.count(names[row]);
        if (row < static_cast<int>(names.size())) {
            auto* it = new QListWidgetItem(ToQ(names[row]), this);
            it->setData(kTextRole, Bytes(names[row]));
        }
        if (on && runStart < 0)
            runStart = row;
        if (!on && runStart >= 0) {
            // Each contiguous run becomes one range, so reselecting costs one range per run rather
            // than one per row.
            reselect.select(model()->index(runStart, 0), model()->index(row - 1, 0));
            runStart = -1;
        }
    }
    if (!reselect.isEmpty())
        selectionModel()->select(reselect, QItemSelectionModel::Select);
    // Names no longer in the folder drop out of the selection here.
    RebuildSelectedNames();
    --programmatic_;
}

}  // namespace ui
