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

// What the shared start test cannot see: the native tips, the window's styles
// and its client area, and the panes at the machine's drive D: or the root.
TEST_F(Win32WindowTest, StartsWithTheTipsStylesAndSizeOfAWin32Window) {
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

    // The panes open at the machine's D: when there is one.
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
