/*
 * Declares the three browsing panes as Qt widgets: a combo box for the drive, a tree for
 * directories and a list for files. Each one is bound to its app pane interface through Bound and
 * reports changes through signals that routing.cpp connects to handlers by the control's name. The
 * file box also stacks MenuClicks, whose three hooks it turns into signals of its own.
 */
#pragma once
// The three browsing panes: drive box, directory tree and file box.
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include "ui/qt/bound_control.h"
#include "ui/qt/menu_clicks.h"

namespace ui {

class DriveBoxWidget : public Bound<QComboBox, app::DriveBox> {
    Q_OBJECT
  public:
    explicit DriveBoxWidget(QWidget* parent);
    app::Text DriveLetter() const override;
    void SetDriveLetter(const app::Text& letter) override;

  signals:
    // Routing connects this signal to panes::OnDriveChanged for the control named 驱动器框1.
    void driveChanged();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};

class DirectoryBoxWidget : public Bound<QTreeWidget, app::DirectoryBox> {
    Q_OBJECT
  public:
    explicit DirectoryBoxWidget(QWidget* parent);
    // Returns the stored directory_ rather than reading the tree's current item.
    app::Text Directory() const override { return directory_; }
    void SetDirectory(const app::Text& path) override;

  signals:
    void directoryChanged();

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Activate(QTreeWidgetItem* item);
    void ListSubdirectories(QTreeWidgetItem* under, const app::Text& path);
    app::Text directory_;
};

// MenuClicks sits outside Bound, so the protected overrides below receive the menu, double-click
// and selection-click events and re-emit them as signals.
class FileBoxWidget : public MenuClicks<Bound<QListWidget, app::FileBox>> {
    Q_OBJECT
  public:
    explicit FileBoxWidget(QWidget* parent);
    app::Text Directory() const override { return directory_; }
    void SetDirectory(const app::Text& path) override;
    // Both selection getters return cached members and do not query the list widget.
    app::Text SelectedNames() const override { return selectedNames_; }
    std::vector<app::Text> SelectedNameList() const override { return selectedList_; }

  signals:
    void selectionChangedByUser();
    void itemDoubleClicked();
    void rightButtonReleased();

  protected:
    // Each hook only emits the matching signal, which routing connects to a handler for 文件框1.
    void MenuRequested() override { emit rightButtonReleased(); }
    void ItemDoubleClicked() override { emit itemDoubleClicked(); }
    void SelectionClicked() override { emit selectionChangedByUser(); }

  private:
    void RebuildSelectedNames();
    app::Text directory_;
    app::Text selectedNames_;
    std::vector<app::Text> selectedList_;
    int programmatic_ = 0;
};

}  // namespace ui
