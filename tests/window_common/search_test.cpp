// Searches started from the 开 始 button, stopped by 停 止 or by closing the
// window while the walk lets events through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/window_ops.h"
#include "driven_window.h"
#include "primitives/codepage.h"
#include "primitives/drives.h"
#include "primitives/files.h"

namespace windowtest {
namespace {

using prim::U8;
using testsupport::TempDrives;

class SearchTest : public DrivenWindowTest {
  protected:
    void SetUp() override {
        DrivenWindowTest::SetUp();
        Start();
    }
    // The panes at a folder, and the search limited to it, as a person sets it up.
    void InFolder(const char* drivePath) {
        d().Type("编辑框3", P(drivePath));
        d().Click("按钮转到");
        if (!w().选择框指定位置->Checked())
            d().Click("选择框指定位置");
    }
    std::vector<Text> Sorted(std::vector<Text> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    Text Part(int k) { return w().状态条1->PartText(k); }
    void ManyFolders(int count) {
        for (int k = 0; k < count; ++k)
            TempDrives::Write(Drives().Native('D', "s/" + std::to_string(k) + "/a.txt"), "a");
    }
};

TEST_F(SearchTest, NameSearchBelowAFolder) {
    TempDrives::Write(Drives().Native('D', "s/砚舟一.txt"), "1");
    TempDrives::Write(Drives().Native('D', "s/sub/砚舟二.doc"), "2");
    TempDrives::Write(Drives().Native('D', "s/sub/其他.txt"), "3");
    TempDrives::Write(Drives().Native('D', "elsewhere/砚舟三.txt"), "4");
    InFolder("D:\\s");
    d().Type("编辑框1", U8("砚舟"));
    d().Click("按钮搜索文件");
    EXPECT_EQ(Sorted(d().Items("列表框1")),
              Sorted({P(U8("D:\\s\\砚舟一.txt")), P(U8("D:\\s\\sub\\砚舟二.doc"))}));
    EXPECT_EQ(Part(0), U8("完成"));
    EXPECT_EQ(Part(1), U8("搜索完毕"));
}

TEST_F(SearchTest, StopEndsTheWalkAndALaterSearchRunsWhole) {
    ManyFolders(30);
    InFolder("D:\\s");
    d().Type("编辑框1", "a.txt");
    // The click waits in the queue and runs when the walk first lets events through.
    d().ClickLater("按钮停止");
    d().Click("按钮搜索文件");
    EXPECT_LT(d().Items("列表框1").size(), 30u);
    EXPECT_EQ(Part(0), U8("手动停止"));
    EXPECT_EQ(Part(1), U8("搜索完毕"));
    EXPECT_FALSE(w().组合框1->Disabled());

    app::ListClear(*w().列表框1);
    d().Click("按钮搜索文件");
    EXPECT_EQ(d().Items("列表框1").size(), 30u);
    EXPECT_EQ(Part(0), U8("完成"));
}

TEST_F(SearchTest, ClosingTheWindowStopsTheSearchThenCloses) {
    ManyFolders(200);
    InFolder("D:\\s");
    d().Type("编辑框1", "a.txt");
    d().CloseLater();
    d().Click("按钮搜索文件");
    EXPECT_LT(w().列表框1->ItemCount(), 200);
    EXPECT_TRUE(d().Closed());
    // The notes file the startup left open was closed: it is no longer in use.
    EXPECT_TRUE(prim::DeleteFile(P(U8("C:\\app\\后缀解说.txt"))));
}

}  // namespace
}  // namespace windowtest
