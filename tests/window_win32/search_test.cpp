// Searches started from the Win32 window's 开 始 button, stopped by 停 止 or by
// closing the window while the walk pumps events.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/window_ops.h"
#include "primitives/codepage.h"
#include "primitives/drives.h"
#include "support/temp_drives.h"
#include "ui/win32/wide_text.h"
#include "win32_window_driver.h"

namespace {

using prim::Text;
using prim::U8;
using testsupport::TempDrives;
using windowtest::Win32WindowDriver;

class Win32SearchTest : public ::testing::Test {
  protected:
    Win32SearchTest() : driver_(std::make_unique<Win32WindowDriver>()) {}
    app::MainWindow& w() { return driver_->Window(); }
    Win32WindowDriver& d() { return *driver_; }

    // The panes at a folder, and the search limited to it, as a person sets it up.
    void InFolder(const char* drivePath) {
        d().Type("编辑框3", drives_.P(drivePath));
        d().Click("按钮转到");
        if (!w().选择框指定位置->Checked())
            d().Click("选择框指定位置");
    }
    std::set<Text> Results() {
        std::set<Text> out;
        for (int i = 0; i < app::ListItemCount(*w().列表框1); ++i)
            out.insert(app::ListItemText(*w().列表框1, i));
        return out;
    }

    TempDrives drives_;
    std::unique_ptr<Win32WindowDriver> driver_;
};

TEST_F(Win32SearchTest, NameSearchBelowAFolder) {
    TempDrives::Write(drives_.Native('D', "s/砚舟一.txt"), "1");
    TempDrives::Write(drives_.Native('D', "s/sub/砚舟二.doc"), "2");
    TempDrives::Write(drives_.Native('D', "s/sub/其他.txt"), "3");
    TempDrives::Write(drives_.Native('D', "elsewhere/砚舟三.txt"), "4");
    InFolder("D:\\s");
    d().Type("编辑框1", U8("砚舟"));
    d().Click("按钮搜索文件");
    EXPECT_EQ(Results(), (std::set<Text>{drives_.P(U8("D:\\s\\砚舟一.txt")),
                                         drives_.P(U8("D:\\s\\sub\\砚舟二.doc"))}));
    EXPECT_EQ(w().状态条1->PartText(0), U8("完成"));
    EXPECT_EQ(w().状态条1->PartText(1), U8("搜索完毕"));
    // The control shows every result the handlers added.
    EXPECT_EQ(SendMessageW(d().Handle("列表框1"), LB_GETCOUNT, 0, 0), 2);
}

TEST_F(Win32SearchTest, StopEndsTheWalk) {
    for (int k = 0; k < 200; ++k)
        TempDrives::Write(drives_.Native('D', "s/" + std::to_string(k) + "/a.txt"), "a");
    InFolder("D:\\s");
    d().Type("编辑框1", "a.txt");
    // The click waits in the queue and runs when the walk first pumps.
    PostMessageW(d().Handle("按钮停止"), BM_CLICK, 0, 0);
    d().Click("按钮搜索文件");
    EXPECT_LT(Results().size(), 200u);
    EXPECT_EQ(w().状态条1->PartText(0), U8("手动停止"));
}

TEST_F(Win32SearchTest, ClosingTheWindowStopsTheSearchThenCloses) {
    for (int k = 0; k < 200; ++k)
        TempDrives::Write(drives_.Native('D', "s/" + std::to_string(k) + "/a.txt"), "a");
    InFolder("D:\\s");
    d().Type("编辑框1", "a.txt");
    PostMessageW(d().Win().Handle(), WM_CLOSE, 0, 0);
    d().Click("按钮搜索文件");
    EXPECT_LT(Results().size(), 200u);
    EXPECT_TRUE(d().Win().Destroyed());
    EXPECT_FALSE(IsWindow(d().Win().Handle()));
    // The notes file the startup left open was closed: it is no longer in use.
    const Text notes = prim::ConcatText({prim::CurrentDirectory(), U8("\\后缀解说.txt")});
    EXPECT_TRUE(DeleteFileW(ui::win32::Wide(notes).c_str()));
}

TEST_F(Win32SearchTest, ComboClearEmptiesListAndField) {
    app::ComboAddItem(*w().组合框1, "doc", 0);
    EXPECT_EQ(w().组合框1->ItemCount(), 1);
    EXPECT_EQ(w().组合框1->ItemText(0), "doc");
    app::ComboClear(*w().组合框1);
    EXPECT_EQ(w().组合框1->ItemCount(), 0);
    EXPECT_EQ(w().组合框1->Content(), Text());
}

}  // namespace
