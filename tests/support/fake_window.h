#pragma once
// The main window without any window toolkit: every control of app::MainWindow
// as a plain object that records what the handlers write, with the panes
// listing real folders through the file primitives, so handlers can be driven
// and checked on any system.
//
//   FakeWindow f;                          // every control in its initial state
//   f.byName.SetContent("a");              // what a person typed
//   search::OnStartSearchClicked(f.w);
//   EXPECT_EQ(f.results.items, ...);
//
// The pump runs queued actions: f.queued.push_back([&] { f.w.state.stopRequested = true; })
// has the next ProcessEvents stop a search, as a click on 停止 would.
#include <cctype>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "app/main_window.h"

namespace testsupport {

using prim::Text;

class FakeControl : public virtual app::Control {
  public:
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
    bool Disabled() const override { return disabled; }
    void SetDisabled(bool d) override { disabled = d; }
    void SetFocus() override { focused = true; }
    bool visible = true, disabled = false, focused = false;
};

class FakeEdit : public FakeControl, public app::EditBox {
  public:
    Text Content() const override { return content; }
    void SetContent(const Text& t) override { content = t; }
    void SetSelectionStart(int s) override { selectionStart = s; }
    void AppendText(const Text& t) override { content += t; }
    Text content;
    int selectionStart = 0;
};

class FakeCheck : public FakeControl, public app::CheckBox {
  public:
    bool Checked() const override { return checked; }
    bool checked = false;
};

class FakeCombo : public FakeControl, public app::ComboBox {
  public:
    Text Content() const override { return content; }
    void Clear() override {
        items.clear();
        content.clear();
    }
    int AddItem(const Text& t, int) override {
        items.push_back(t);
        return static_cast<int>(items.size()) - 1;
    }
    int ItemCount() const override { return static_cast<int>(items.size()); }
    Text ItemText(int i) const override { return Valid(i) ? items[i] : Text(); }
    bool Valid(int i) const { return i >= 0 && i < ItemCount(); }
    Text content;
    std::vector<Text> items;
};

class FakeList : public FakeControl, public app::ListBox {
  public:
    int ItemCount() const override { return static_cast<int>(items.size()); }
    Text ItemText(int i) const override { return Valid(i) ? items[i] : Text(); }
    int AddItem(const Text& t) override;
    bool DeleteItem(int i) override;
    void Clear() override;
    bool SelectItem(int i, bool s) override;
    std::vector<int> SelectedIndexes() const override;
    bool Valid(int i) const { return i >= 0 && i < ItemCount(); }
    std::vector<Text> items;
    std::vector<bool> selected;
};

class FakeStatus : public FakeControl, public app::StatusBar {
  public:
    void SetText(int part, const Text& t) override;
    Text PartText(int part) const override;
    int PartWidth(int part) const override;
    void SetPartWidth(int part, int width) override;
    Text parts[2];
    int widths[2] = {-1, -1};
};

class FakeDriveBox : public FakeControl, public app::DriveBox {
  public:
    Text DriveLetter() const override { return letter; }
    // As the real box: one upper-case letter, whatever case was written.
    void SetDriveLetter(const Text& l) override {
        if (!l.empty())
            letter = Text(1, static_cast<char>(std::toupper(static_cast<unsigned char>(l[0]))));
    }
    Text letter = "C";
};

// Holds the path it was given; an empty one stands for the current folder.
class FakeDirectoryBox : public FakeControl, public app::DirectoryBox {
  public:
    Text Directory() const override { return directory; }
    void SetDirectory(const Text& path) override;
    Text directory;
};

// Lists the files of its folder as the real file box does and keeps the
// selected names that are listed again, by their exact bytes.
class FakeFileBox : public FakeControl, public app::FileBox {
  public:
    Text Directory() const override { return directory; }
    void SetDirectory(const Text& path) override;
    Text SelectedNames() const override;
    std::vector<Text> SelectedNameList() const override { return selected; }
    // A person's selection of these listed names (names not listed are ignored).
    void Select(const std::vector<Text>& names);
    Text directory;
    std::vector<Text> names, selected;
};

class FakeMenuItem : public app::MenuItem {
  public:
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
    bool visible = true;
};

class FakeOps : public app::WindowOps {
  public:
    int Width() const override { return 547; }
    long long WindowHandle() const override { return 1; }
    bool RegisterDropTarget(long long) override { return registered = true; }
    bool AttachTip(app::Control&, const Text& t, int) override;
    void PopupMenu() override;
    void ProcessEvents() override;

    bool registered = false;
    std::vector<Text> tips;
    int pumps = 0;
    // Runs one queued action per pump, as the events that arrived meanwhile,
    // and `everyPump` at each pump.
    std::deque<std::function<void()>> queued;
    std::function<void()> everyPump;
    // Each popup records the texts of the visible items, then runs this choice.
    std::vector<std::vector<Text>> popups;
    std::function<void()> menuChoice;
    const app::MainWindow* window = nullptr;
};

// Built from the window's own control and menu tables: one fake per control of
// the kind the table names, stored in its field of `w` by the table's binder.
class FakeWindow {
  public:
    FakeWindow();
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;

    app::MainWindow w;
    FakeOps ops;

  private:
    template <class Fake, class Field>
    static Fake& Of(Field* field) {
        return dynamic_cast<Fake&>(*field);
    }
    struct Build {
        explicit Build(FakeWindow& f);
    };
    std::vector<std::unique_ptr<FakeControl>> controls_;
    std::vector<std::unique_ptr<FakeMenuItem>> menu_;
    Build build_{*this};

  public:
    // The fakes under the controls' names, for tests to script and read.
    FakeControl &标签4 = Of<FakeControl>(w.标签4), &标签3 = Of<FakeControl>(w.标签3),
                &标签1 = Of<FakeControl>(w.标签1), &图片框2 = Of<FakeControl>(w.图片框2),
                &图片框1 = Of<FakeControl>(w.图片框1),
                &按钮加入后缀 = Of<FakeControl>(w.按钮加入后缀),
                &按钮转到 = Of<FakeControl>(w.按钮转到), &按钮停止 = Of<FakeControl>(w.按钮停止),
                &标签2 = Of<FakeControl>(w.标签2),
                &按钮查看文件解说 = Of<FakeControl>(w.按钮查看文件解说),
                &按钮搜索文件 = Of<FakeControl>(w.按钮搜索文件);
    FakeCheck &单选框搜文件 = Of<FakeCheck>(w.单选框搜文件),
              &单选框搜后缀 = Of<FakeCheck>(w.单选框搜后缀), &选择框2 = Of<FakeCheck>(w.选择框2),
              &选择框指定位置 = Of<FakeCheck>(w.选择框指定位置);
    FakeEdit &编辑框3 = Of<FakeEdit>(w.编辑框3), &编辑框说明 = Of<FakeEdit>(w.编辑框说明),
             &编辑框1 = Of<FakeEdit>(w.编辑框1);
    FakeStatus& 状态条1 = Of<FakeStatus>(w.状态条1);
    FakeFileBox& 文件框1 = Of<FakeFileBox>(w.文件框1);
    FakeDirectoryBox& 目录框1 = Of<FakeDirectoryBox>(w.目录框1);
    FakeDriveBox& 驱动器框1 = Of<FakeDriveBox>(w.驱动器框1);
    FakeList& 列表框1 = Of<FakeList>(w.列表框1);
    FakeCombo& 组合框1 = Of<FakeCombo>(w.组合框1);
};

}  // namespace testsupport
