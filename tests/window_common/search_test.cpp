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
    std::string List() { return Drives().Native('C', "app/后缀名列表.txt"); }
    void ByType(const char* extension) {
        d().Click("单选框搜后缀");
        d().Type("组合框1", extension);
    }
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

TEST_F(SearchTest, BadExtensionsChangeNothing) {
    w().列表框1->AddItem("old");
    app::StatusSetText(*w().状态条1, 0, "p0");
    for (const char* ext : {".txt", "a.b", ""}) {
        ByType(ext);
        const int items = w().组合框1->ItemCount();
        services().messages.clear();
        d().Click("按钮搜索文件");
        ASSERT_EQ(services().messages.size(), 1u) << ext;
        EXPECT_EQ(services().messages[0].message, U8("格式错误"));
        EXPECT_EQ(services().messages[0].buttonSet, 0);
        EXPECT_EQ(services().messages[0].title, U8("信息："));
        EXPECT_EQ(d().Items("列表框1"), std::vector<Text>{"old"}) << ext;
        EXPECT_EQ(Part(0), "p0");
        EXPECT_EQ(w().组合框1->ItemCount(), items);
        EXPECT_FALSE(w().组合框1->Disabled());
    }
}

TEST_F(SearchTest, UnlistedExtensionIsOfferedAndAppended) {
    InFolder("C:\\app");
    const struct {
        const char* before;
        const char* ext;
        int answer;
        const char* after;
        bool asked;
    } cases[] = {
        {"txt\r\ndoc\r\n", "TXT", 0, "txt\r\ndoc\r\nTXT\r\n", true},  // exact comparison
        {"txt\r\ndoc\r\n", "abc", 1, "txt\r\ndoc\r\n", true},         // Cancel writes nothing
        {"txt\r\ndoc", "abc", 0, "txt\r\ndocabc\r\n", true},          // no line end: joined
        {"txt\r\ndoc\r\nmp3\r\n", "doc", 0, "txt\r\ndoc\r\nmp3\r\n", false},
    };
    for (const auto& c : cases) {
        TempDrives::Write(List(), c.before);
        w().组合框1->Clear();
        ByType(c.ext);
        services().messages.clear();
        services().messageAnswers = {c.answer};
        d().Click("按钮搜索文件");
        EXPECT_EQ(TempDrives::Read(List()), c.after) << c.ext;
        ASSERT_EQ(services().messages.size(), c.asked ? (c.answer == 0 ? 2u : 1u) : 0u) << c.ext;
        if (c.asked) {
            EXPECT_EQ(services().messages[0].message, U8("记录里没有这个后缀，是不是增加？"));
            EXPECT_EQ(services().messages[0].buttonSet, 1);
            EXPECT_EQ(services().messages[0].title, U8("增加后缀吗？"));
            if (c.answer == 0) {
                EXPECT_EQ(services().messages[1].message, U8("写入成功！"));
                EXPECT_EQ(d().LastBox().front(), U8("写入成功！"));
            }
        } else {
            // The lines down to the match went into the drop-down list.
            EXPECT_EQ(d().Items("组合框1"), (std::vector<Text>{"txt", "doc"}));
        }
        EXPECT_EQ(Part(0), U8("完成")) << "the search ran";
        EXPECT_EQ(Part(1), U8("搜索完毕"));
    }
    // A list that cannot be opened: asked every time, OK fails silently.
    ASSERT_TRUE(TempDrives::Remove(List()));
    TempDrives::MakeFolder(List());
    services().messages.clear();
    d().Click("按钮搜索文件");
    ASSERT_EQ(services().messages.size(), 1u);
    EXPECT_EQ(services().messages[0].message, U8("记录里没有这个后缀，是不是增加？"));
}

TEST_F(SearchTest, NestedSearchRunsWholeInsideTheFirst) {
    for (int k = 0; k < 20; ++k)
        TempDrives::Write(Drives().Native('D', "n/f" + std::to_string(k) + ".txt"), "f");
    InFolder("D:\\n");
    d().Type("编辑框1", "f");
    // The second click arrives at the first pump, before the first search has
    // listed anything: it clears the list, lists all 20, and the first goes on.
    d().ClickLater("按钮搜索文件");
    d().Click("按钮搜索文件");
    const std::vector<Text> r = d().Items("列表框1");
    ASSERT_EQ(r.size(), 40u);
    EXPECT_EQ(Sorted({r.begin(), r.begin() + 20}), Sorted({r.begin() + 20, r.end()}));
    EXPECT_EQ(Part(0), U8("完成"));
}

TEST_F(SearchTest, StopEndsTheWalkAndALaterSearchRunsWhole) {
    ManyFolders(30);
    InFolder("D:\\s");
    d().Type("编辑框1", "a.txt");
    // The click waits in the queue and runs when the walk first lets events through.
    d().ClickLater("按钮停止");
    d().Click("按钮搜索文件");
    EXPECT_LE(d().Items("列表框1").size(), 1u) << "stopped at the top folder's start";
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
