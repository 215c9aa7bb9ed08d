#pragma once
// The three browsing panes on native controls: a ComboBoxEx of the drives, a
// tree view of the directory chain and an extended-selection list box of file
// names. Each keeps its names as Texts; the controls show them converted.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <vector>

#include "ui/win32/basic_controls.h"

namespace ui::win32 {

class DriveBoxControl : public Win32Control, public app::DriveBox {
  public:
    explicit DriveBoxControl(HWND hwnd);
    app::Text DriveLetter() const override;
    void SetDriveLetter(const app::Text& letter) override;

  private:
    std::vector<char> letters_;
};

class DirectoryBoxControl : public Win32Control, public app::DirectoryBox {
  public:
    explicit DirectoryBoxControl(HWND hwnd);
    ~DirectoryBoxControl() override;
    app::Text Directory() const override { return directory_; }
    void SetDirectory(const app::Text& path) override;
    // A double click or Enter on the item: it becomes the directory, `changed`
    // runs, then its subfolders are listed. False when there is no such item.
    bool Activate(HTREEITEM item, const std::function<void()>& changed);
    HTREEITEM ItemAtCursor() const;

  private:
    HTREEITEM Insert(HTREEITEM parent, const app::Text& name, bool open);
    void ListSubfolders(HTREEITEM under, const app::Text& path);
    void DeleteChildren(HTREEITEM item);
    app::Text directory_;
    std::vector<app::Text> names_;  // an item's lParam indexes here
    int rebuilds_ = 0;              // tells whether a handler rebuilt the tree
    HIMAGELIST images_ = nullptr;
};

class FileBoxControl : public Win32Control, public app::FileBox {
  public:
    explicit FileBoxControl(HWND hwnd);
    app::Text Directory() const override { return directory_; }
    void SetDirectory(const app::Text& path) override;
    app::Text SelectedNames() const override { return selectedNames_; }
    std::vector<app::Text> SelectedNameList() const override { return selectedList_; }
    // LBN_SELCHANGE: the user changed the selection.
    void SelectionChangedByUser() { RebuildSelectedNames(); }

  private:
    void RebuildSelectedNames();
    app::Text directory_;
    std::vector<app::Text> names_;
    app::Text selectedNames_;
    std::vector<app::Text> selectedList_;
};

}  // namespace ui::win32
