/*
 * Shows a modal tree of the drives, with each drive's folders listed only when it is first
 * expanded. Each item keeps its exact name bytes in kNameRole beside its display string. PathOf
 * rebuilds a drive path from those bytes by walking up to the drive, so Chosen returns names as
 * listed. The OK button is enabled only while some item is current.
 */
#include "ui/qt/folder_picker.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "panes/pane_listing.h"
#include "primitives/codepage.h"
#include "primitives/drives.h"
#include "ui/qt/qt_text.h"

namespace ui {

namespace {

constexpr int kNameRole = Qt::UserRole + 1;  // the exact Text: «C:» or a folder name
// Set once an item's children have been added, so a second expansion does not list them again.
constexpr int kListedRole = Qt::UserRole + 2;

// The size is passed explicitly, so every byte of the Text, zero bytes included, goes into the
// item data and back out in NameOf.
QByteArray Bytes(const prim::Text& t) {
    return QByteArray(t.data(), static_cast<qsizetype>(t.size()));
}

prim::Text NameOf(const QTreeWidgetItem* item) {
    const QByteArray b = item->data(0, kNameRole).toByteArray();
    return prim::Text(b.constData(), static_cast<size_t>(b.size()));
}

}  // namespace

FolderPicker::FolderPicker(const prim::Text& title, QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQ(title));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(320, 400);

    auto* instruction = new QLabel(ToQ(title), this);
    instruction->setWordWrap(true);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("文件夹"));
    tree_->setAccessibleName(QStringLiteral("文件夹"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setIndentation(14);
    instruction->setBuddy(tree_);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    ok_->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addWidget(tree_, 1);
    layout->addWidget(buttons);

    const QIcon drive = style()->standardIcon(QStyle::SP_DriveHDIcon);
    const char current = prim::CurrentDriveLetter();
    for (const prim::DriveInfo& d : prim::Drives()) {
        auto* item = new QTreeWidgetItem(tree_);
        item->setText(0, ToQ(panes::DriveItemText(d)));
        item->setData(0, kNameRole, Bytes(prim::Text(1, d.letter) + ":"));
        item->setIcon(0, drive);
        // The expand arrow shows before any folder is known, so an unlisted drive can still be
        // opened.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        if (d.letter == current)
            tree_->setCurrentItem(item);
    }
    // Folders are listed when first opened: a whole drive is never walked.
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { ListOnce(i); });
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* now) { ok_->setEnabled(now != nullptr); });
    // Covers the current drive, which was made current before the currentItemChanged connection
    // existed.
    ok_->setEnabled(tree_->currentItem() != nullptr);
    tree_->setFocus();
}

void FolderPicker::ListOnce(QTreeWidgetItem* item) {
    if (item->data(0, kListedRole).toBool())
        return;
    item->setData(0, kListedRole, true);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const prim::Text& name : panes::SubfolderNames(PathOf(item))) {
        auto* child = new QTreeWidgetItem(item);
        child->setText(0, ToQ(name));
        child->setData(0, kNameRole, Bytes(name));
        child->setIcon(0, closed);
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    // Once listed, an item with no subfolders loses its arrow.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

prim::Text FolderPicker::PathOf(const QTreeWidgetItem* item) {
    std::vector<prim::Text> chain;
    for (; item; item = item->parent())
        chain.push_back(NameOf(item));
    // The chain runs from the item up to its drive, so back() is the drive. For b under a under
    // D:, the chain is {b, a, D:}: the path starts as D:\, then a is added without a separator and
    // b after one, giving D:\a\b. The item must not be null.
    prim::Text path = chain.back() + "\\";  // the drive root keeps its separator
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        if (it != chain.rbegin() + 1)
            path += '\\';
        path += *it;
    }
    return path;
}

prim::Text FolderPicker::Chosen() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    return item ? PathOf(item) : prim::Text();
}

}  // namespace ui
