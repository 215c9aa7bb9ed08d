#pragma once
// The folder picker: the drives and their folders as the program sees them,
// chosen with 确定, left with 取消. The choice is a drive path made of the exact
// Texts the listing gave, so no name is altered on the way.
#include <QDialog>

#include "primitives/text.h"

class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

namespace ui {

class FolderPicker : public QDialog {
    Q_OBJECT
  public:
    explicit FolderPicker(const prim::Text& title, QWidget* parent = nullptr);
    // The chosen folder: «D:\» for a drive root, «D:\a\b» below it; empty when
    // nothing is chosen.
    prim::Text Chosen() const;
    QTreeWidget* Tree() const { return tree_; }

  private:
    void ListOnce(QTreeWidgetItem* item);
    static prim::Text PathOf(const QTreeWidgetItem* item);

    QTreeWidget* tree_;
    QPushButton* ok_;
};

}  // namespace ui
