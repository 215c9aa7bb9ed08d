// The Win32 window in this process, driven through its controls as a person
// would, on real temporary folders.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/window_ops.h"
#include "primitives/codepage.h"
#include "primitives/drives.h"
#include "support/temp_drives.h"
#include "ui/win32/basic_controls.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/wide_text.h"
#include "win32_window_driver.h"

namespace {

using prim::Text;
using prim::U8;
using testsupport::TempDrives;
using windowtest::Win32WindowDriver;

class Win32WindowTest : public ::testing::Test {
  protected:
    Win32WindowTest() : driver_(std::make_unique<Win32WindowDriver>()) {}
    app::MainWindow& w() { return driver_->Window(); }
    Win32WindowDriver& d() { return *driver_; }
    Text Root() { return Text(1, prim::CurrentDriveLetter()) + ":\\"; }

    TempDrives drives_;  // made first: the window starts on its run directory
    std::unique_ptr<Win32WindowDriver> driver_;
};

TEST_F(Win32WindowTest, StartsWithTheDescribedControls) {
    EXPECT_TRUE(w().编辑框1->Visible());
    EXPECT_EQ(w().编辑框1->Content(), U8("砚舟"));
    EXPECT_FALSE(w().组合框1->Visible());
    EXPECT_EQ(w().组合框1->Content(), U8("txt"));
    EXPECT_TRUE(w().单选框搜文件->Checked());
    EXPECT_FALSE(w().单选框搜后缀->Checked());
    EXPECT_TRUE(w().选择框2->Checked());
    EXPECT_FALSE(w().选择框指定位置->Checked());
    EXPECT_TRUE(w().按钮加入后缀->Disabled());
    EXPECT_EQ(d().Read("按钮搜索文件"), U8("开 始"));
    EXPECT_EQ(d().Read("按钮停止"), U8("停 止"));
    EXPECT_FALSE(d().Exists("拖放对象1"));  // the window itself is the drop target

    // The tips: one per control of the start's table, with their line breaks.
    HWND tips = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM found) -> BOOL {
            wchar_t cls[32] = {};
            GetClassNameW(h, cls, 32);
            if (std::wstring(cls) != TOOLTIPS_CLASSW)
                return TRUE;
            *reinterpret_cast<HWND*>(found) = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&tips));
    ASSERT_NE(tips, nullptr);
    EXPECT_GE(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 17);
    wchar_t tip[1024] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = d().Win().Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(d().Handle("按钮转到"));
    tool.lpszText = tip;
    SendMessageW(tips, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
    const Text tipText = ui::win32::FromWide(tip);
    EXPECT_EQ(tipText.substr(0, U8("转到该目录下，目录以‘\\’结束，\r\n").size()),
              U8("转到该目录下，目录以‘\\’结束，\r\n"));

    // No minimize, maximize or sizing border; no menu bar.
    const LONG_PTR style = GetWindowLongPtrW(d().Win().Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_EQ(GetMenu(d().Win().Handle()), nullptr);
    // The client area is the designed one; the width property is the outer width.
    RECT client{}, outer{};
    GetClientRect(d().Win().Handle(), &client);
    GetWindowRect(d().Win().Handle(), &outer);
    EXPECT_EQ(client.right, app::kOuterWidth - 2 * app::kFrameWidth);
    EXPECT_EQ(client.bottom, app::kOuterHeight - app::kCaptionHeight - 2 * app::kFrameWidth);
    EXPECT_EQ(d().Win().Width(), outer.right - outer.left);

    // The start: data files beside the program, the status bar, the panes.
    EXPECT_TRUE(TempDrives::Exists(drives_.Native('C', "app/后缀解说.txt")));
    EXPECT_EQ(app::StatusGetPartWidth(*w().状态条1, 0), 400);
    EXPECT_EQ(app::StatusGetPartWidth(*w().状态条1, 1), d().Win().Width() - 400);
    EXPECT_EQ(app::StatusGetPartWidth(*w().状态条1, 5), 0);
    EXPECT_FALSE(w().state.notesText.empty());
    const bool hasD = (GetLogicalDrives() & (1u << 3)) != 0;
    EXPECT_EQ(w().编辑框3->Content(), hasD ? Text("D:\\") : Root());
}

TEST_F(Win32WindowTest, ControlsSitWhereTheTablePutsThem) {
    for (const app::ControlSpec& c : app::ControlTable()) {
        HWND h = d().Handle(c.name);
        if (!h || c.kind == app::ControlKind::StatusBar || c.kind == app::ControlKind::ComboBox ||
            c.kind == app::ControlKind::DriveBox)
            continue;  // the bar docks at the bottom; combo boxes size themselves
        RECT r{};
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, d().Win().Handle(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, c.left) << c.name;
        EXPECT_EQ(r.top, c.top) << c.name;
        EXPECT_EQ(r.right - r.left, c.width) << c.name;
        EXPECT_EQ(r.bottom - r.top, c.height) << c.name;
    }
    RECT bar{}, client{};
    GetWindowRect(d().Handle("状态条1"), &bar);
    MapWindowPoints(nullptr, d().Win().Handle(), reinterpret_cast<POINT*>(&bar), 2);
    GetClientRect(d().Win().Handle(), &client);
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_EQ(bar.right - bar.left, client.right);
}

TEST_F(Win32WindowTest, RadioButtonsSwitchTheSearchBox) {
    d().Click("单选框搜后缀");
    EXPECT_TRUE(w().单选框搜后缀->Checked());
    EXPECT_FALSE(w().单选框搜文件->Checked());
    EXPECT_TRUE(w().组合框1->Visible());
    EXPECT_FALSE(w().编辑框1->Visible());
    d().Click("单选框搜文件");
    EXPECT_TRUE(w().单选框搜文件->Checked());
    EXPECT_TRUE(w().编辑框1->Visible());
    EXPECT_FALSE(w().组合框1->Visible());
}

TEST_F(Win32WindowTest, ContextMenusShowTheVisibleItems) {
    app::ListAddItem(*w().列表框1, U8("C:\\甲.txt"));
    struct Case {
        const char* control;
        std::vector<const char*> items;
        bool fromResultList;
    };
    const Case cases[] = {
        {"文件框1", {"打开目录", "查看属性", "删除文件", "移动到", "运行该文件"}, false},
        {"列表框1",
         {"打开目录", "查看属性", "从列表中删除", "删除文件", "移动到", "全部选择", "运行该文件"},
         true},
    };
    for (const Case& c : cases) {
        d().AnswerNextMenu(Text());  // dismissed: nothing runs
        d().RightClick(c.control);
        std::vector<Text> expected;
        for (const char* item : c.items)
            expected.push_back(U8(item));
        EXPECT_EQ(d().LastMenu(), expected) << c.control;
        EXPECT_EQ(w().state.menuFromResultList, c.fromResultList) << c.control;
    }
    EXPECT_TRUE(app::ListSelectedIndexes(*w().列表框1).empty());
}

TEST_F(Win32WindowTest, SelectAllFromTheMenuSelectsEveryResult) {
    for (const char* t : {"C:\\a.txt", "C:\\b.txt", "C:\\c.txt"})
        app::ListAddItem(*w().列表框1, t);
    d().Pump();
    d().AnswerNextMenu(U8("全部选择"));
    d().RightClick("列表框1");
    EXPECT_EQ(app::ListSelectedIndexes(*w().列表框1), (std::vector<int>{0, 1, 2}));
    // The control itself shows them selected.
    EXPECT_EQ(SendMessageW(d().Handle("列表框1"), LB_GETSELCOUNT, 0, 0), 3);
}

TEST_F(Win32WindowTest, ResultListOperationsAndClicks) {
    app::ListBox& list = *w().列表框1;
    for (const char* t : {"C:\\一.txt", "C:\\二.txt", "C:\\三.txt"})
        app::ListAddItem(list, U8(t));
    EXPECT_EQ(app::ListItemText(list, 3), Text());
    EXPECT_FALSE(app::ListDeleteItem(list, -1));
    EXPECT_EQ(app::ListItemCount(list), 3);

    // Writing the selection raises no event: 编辑框3 keeps its text.
    const Text before = w().编辑框3->Content();
    EXPECT_TRUE(app::ListSelectItem(list, 0, true));
    EXPECT_TRUE(app::ListSelectItem(list, 2, true));
    EXPECT_FALSE(app::ListSelectItem(list, 3, true));
    EXPECT_EQ(app::ListSelectedIndexes(list), (std::vector<int>{0, 2}));
    d().Pump();
    EXPECT_EQ(w().编辑框3->Content(), before);

    // A click selects one item and raises item selected; Ctrl+click adds one.
    d().ClickItem("列表框1", 1);
    EXPECT_EQ(app::ListSelectedIndexes(list), (std::vector<int>{1}));
    EXPECT_EQ(w().编辑框3->Content(), U8("C:\\二.txt"));
    d().ClickItem("列表框1", 2, true);
    EXPECT_EQ(app::ListSelectedIndexes(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(w().编辑框3->Content(), U8("C:\\三.txt"));

    // Deleting moves the later items up, selection included.
    EXPECT_TRUE(app::ListDeleteItem(list, 0));
    EXPECT_EQ(app::ListItemText(list, 0), U8("C:\\二.txt"));
    EXPECT_EQ(app::ListSelectedIndexes(list), (std::vector<int>{0, 1}));
    app::ListClear(list);
    EXPECT_EQ(app::ListItemCount(list), 0);
    EXPECT_TRUE(app::ListSelectedIndexes(list).empty());
}

TEST_F(Win32WindowTest, FileBoxSelectionByClicksAndRelist) {
    TempDrives::Write(drives_.Native('D', "files/a.txt"), "a");
    TempDrives::Write(drives_.Native('D', "files/b.txt"), "b");
    TempDrives::Write(drives_.Native('D', "files/c;d.txt"), "c");
    TempDrives::Write(drives_.Native('D', "files/乙.txt"), "z");
    const Text dir = drives_.P("D:\\files");
    w().文件框1->SetDirectory(dir);
    ASSERT_EQ(SendMessageW(d().Handle("文件框1"), LB_GETCOUNT, 0, 0), 4);

    d().ClickItem("文件框1", 0);
    d().ClickItem("文件框1", 2, true);
    EXPECT_EQ(w().文件框1->SelectedNames(), Text("a.txt;c;d.txt"));
    EXPECT_EQ(w().文件框1->SelectedNameList(), (std::vector<Text>{"a.txt", "c;d.txt"}));
    EXPECT_EQ(w().state.selectedFileName, Text("a.txt;c;d.txt"));

    // A relist keeps the selection by name; a missing folder empties everything.
    TempDrives::Write(drives_.Native('D', "files/0.txt"), "0");
    w().文件框1->SetDirectory(dir);
    EXPECT_EQ(w().文件框1->SelectedNameList(), (std::vector<Text>{"a.txt", "c;d.txt"}));
    EXPECT_EQ(SendMessageW(d().Handle("文件框1"), LB_GETSELCOUNT, 0, 0), 2);
    w().文件框1->SetDirectory(drives_.P("D:\\missing"));
    EXPECT_EQ(SendMessageW(d().Handle("文件框1"), LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(w().文件框1->SelectedNames(), Text());
}

TEST_F(Win32WindowTest, DirectoryBoxShowsTheChainAndChangesOnDoubleClick) {
    TempDrives::MakeFolder(drives_.Native('D', "top/甲"));
    TempDrives::MakeFolder(drives_.Native('D', "top/乙"));
    TempDrives::Write(drives_.Native('D', "top/甲/笔记.txt"), "x");
    const Text top = drives_.P("D:\\top");
    w().目录框1->SetDirectory(top);
    EXPECT_EQ(w().目录框1->Directory(), top);
    HWND tree = d().Handle("目录框1");
    const int chain = static_cast<int>(prim::SplitText(top, "\\").size());
    ASSERT_EQ(static_cast<int>(TreeView_GetCount(tree)), chain + 2);

    // The first subfolder, double-clicked, becomes the directory; the file box follows.
    d().DoubleClickItem("目录框1", chain);
    EXPECT_EQ(w().目录框1->Directory(), top + "\\" + U8("甲"));
    EXPECT_EQ(w().文件框1->Directory(), top + "\\" + U8("甲"));
    EXPECT_EQ(SendMessageW(d().Handle("文件框1"), LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(static_cast<int>(TreeView_GetCount(tree)), chain + 1);  // its sibling went

    // Enter on the selected item does the same.
    w().目录框1->SetDirectory(top);
    HTREEITEM last = TreeView_GetSelection(tree);
    TreeView_SelectItem(tree, TreeView_GetNextSibling(tree, TreeView_GetChild(tree, last)));
    EXPECT_EQ(w().目录框1->Directory(), top);  // selecting alone changes nothing
    d().PressEnter("目录框1");
    EXPECT_EQ(w().目录框1->Directory(), top + "\\" + U8("乙"));
    EXPECT_EQ(w().文件框1->Directory(), top + "\\" + U8("乙"));
}

TEST_F(Win32WindowTest, DriveLetterOfAMissingDriveSelectsNothing) {
    char missing = 0;
    for (char c = 'Y'; c > 'C' && !missing; --c)
        if (!(GetLogicalDrives() & (1u << (c - 'A'))))
            missing = c;
    ASSERT_NE(missing, 0);
    w().驱动器框1->SetDriveLetter(Text(1, static_cast<char>(missing + 32)));
    EXPECT_EQ(SendMessageW(d().Handle("驱动器框1"), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(w().驱动器框1->DriveLetter(), Text(1, prim::CurrentDriveLetter()));
    w().驱动器框1->SetDriveLetter("c");
    EXPECT_EQ(w().驱动器框1->DriveLetter(), "C");
}

TEST_F(Win32WindowTest, ADriveCountsOnlyWhenConfirmedInTheDroppedList) {
    HWND box = d().Handle("驱动器框1");
    ASSERT_GE(SendMessageW(box, CB_GETCOUNT, 0, 0), 2) << "needs two drives";
    HWND combo = reinterpret_cast<HWND>(SendMessageW(box, CBEM_GETCOMBOCONTROL, 0, 0));
    w().驱动器框1->SetDriveLetter(Text(1, prim::Drives().front().letter));
    const Text start = w().目录框1->Directory();
    const Text second(1, prim::Drives()[1].letter);

    // An arrow key on the closed box moves the selection without a drive change.
    SetFocus(combo);
    SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 1);
    SendMessageW(combo, WM_KEYUP, VK_DOWN, 0xC0000001);
    d().Pump();
    EXPECT_EQ(w().驱动器框1->DriveLetter(), second);
    EXPECT_EQ(w().目录框1->Directory(), start);

    // Confirmed with Enter in the dropped list, it is a drive change.
    w().驱动器框1->SetDriveLetter(Text(1, prim::Drives().front().letter));
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 1);
    SendMessageW(combo, WM_KEYDOWN, VK_RETURN, 1);
    d().Pump();
    EXPECT_EQ(w().驱动器框1->DriveLetter(), second);
    EXPECT_EQ(w().目录框1->Directory(), second + ":\\");
    EXPECT_EQ(w().编辑框3->Content(), second + ":\\");
}

TEST_F(Win32WindowTest, EditBoxesCaretAndAppend) {
    w().编辑框1->SetContent("abc");
    w().编辑框1->SetSelectionStart(-1);
    DWORD start = 0, end = 0;
    SendMessageW(d().Handle("编辑框1"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 3u);

    HWND notes = d().Handle("编辑框说明");
    w().编辑框说明->SetContent(U8("第一行\r\n第二行"));
    SendMessageW(notes, EM_SETSEL, 1, 3);  // the user's selection in the middle
    app::EditAppendText(*w().编辑框说明, U8("。末尾"));
    EXPECT_EQ(w().编辑框说明->Content(), U8("第一行\r\n第二行。末尾"));
    SendMessageW(notes, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, static_cast<DWORD>(GetWindowTextLengthW(notes)));
    EXPECT_EQ(end, start);
}

TEST_F(Win32WindowTest, MessageBoxesReadChineseAndAnswer) {
    struct Case {
        int buttonSet, answer, result;
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {1, 1, 1, {"要删除吗？", "确定", "取消"}},
        {1, 0, 0, {"要删除吗？", "确定", "取消"}},
        {1, -1, 1, {"要删除吗？", "确定", "取消"}},
        {0, -1, 0, {"要删除吗？", "确定"}},  // OK only: Esc still means OK
    };
    for (const Case& c : cases) {
        d().AnswerNextBox(c.answer);
        EXPECT_EQ(prim::MessageBox(U8("要删除吗？"), c.buttonSet), c.result);
        std::vector<Text> shown;
        for (const char* s : c.shown)
            shown.push_back(U8(s));
        EXPECT_EQ(d().LastBox(), shown);
    }
}

TEST_F(Win32WindowTest, DropsRaiseOneEventPerFormInOrder) {
    std::vector<Text> got;
    d().Win().onDrop = [&](app::MainWindow&, const Text& t) { got.push_back(t); };
    windowtest::WindowDriver::DropData data;
    data.text = U8("第一行\n第二行");
    data.html = U8("<b>粗体</b>");
    data.url = "https://example.org/a";
    data.files = {U8("C:\\甲.txt"), U8("C:\\乙 丙.txt")};
    d().Drop(data);
    EXPECT_EQ(got,
              (std::vector<Text>{U8("第一行\r\n第二行"), U8("<b>粗体</b>"), "https://example.org/a",
                                 U8("C:\\甲.txt\r\nC:\\乙 丙.txt\r\n")}));
}

TEST_F(Win32WindowTest, ADroppedFileTakesThePanesToItsFolder) {
    TempDrives::Write(drives_.Native('D', "放下/a.txt"), "a");
    const Text file = drives_.P(U8("D:\\放下\\a.txt"));
    windowtest::WindowDriver::DropData data;
    data.files = {file};
    d().Drop(data);
    EXPECT_EQ(w().编辑框3->Content(), file);
    EXPECT_EQ(w().目录框1->Directory(), drives_.P(U8("D:\\放下")));
    EXPECT_EQ(SendMessageW(d().Handle("文件框1"), LB_GETCOUNT, 0, 0), 1);
}

TEST_F(Win32WindowTest, ProcessEventsReturnsAtOnceAndHandsBackAQuit) {
    d().Win().SetPumpInterval(std::chrono::milliseconds(0));
    const auto start = std::chrono::steady_clock::now();
    app::ProcessEvents(w());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    PostQuitMessage(7);
    app::ProcessEvents(w());
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(Win32WindowTest, ACloseDuringAHandlerWaitsForItsEnd) {
    int shutdowns = 0;
    d().Win().onWillBeDestroyed = [&](app::MainWindow&) { ++shutdowns; };
    d().Win().Run([&](app::MainWindow& mw) {
        SendMessageW(d().Win().Handle(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(mw.state.stopRequested);
        EXPECT_TRUE(IsWindow(d().Win().Handle()));
        EXPECT_EQ(shutdowns, 0);
    });
    EXPECT_EQ(shutdowns, 1);
    EXPECT_FALSE(IsWindow(d().Win().Handle()));
}

}  // namespace
