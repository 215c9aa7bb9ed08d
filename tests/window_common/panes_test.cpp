// The panes on both windows: the file box's selection by clicks, the folder
// tree's chain and its double click and Enter, and a dropped file.
#include <gtest/gtest.h>

#include "driven_window.h"
#include "primitives/codepage.h"

namespace windowtest {
namespace {

using prim::U8;
using testsupport::TempDrives;

class PanesTest : public DrivenWindowTest {
  protected:
    void SetUp() override {
        DrivenWindowTest::SetUp();
        Start();
    }
    std::string DN(std::string_view below) { return Drives().Native('D', below); }
};

TEST_F(PanesTest, FileBoxSelectionByClicksAndRelist) {
    for (const char* name : {"a.txt", "b.txt", "c;d.txt", "乙.txt"})
        TempDrives::Write(DN(std::string("files/") + name), name);
    const Text dir = P("D:\\files");
    w().文件框1->SetDirectory(dir);
    ASSERT_EQ(d().Items("文件框1").size(), 4u);

    d().ClickItem("文件框1", 0);
    d().ClickItem("文件框1", 2, true);
    EXPECT_EQ(w().文件框1->SelectedNames(), Text("a.txt;c;d.txt"));
    EXPECT_EQ(w().文件框1->SelectedNameList(), (std::vector<Text>{"a.txt", "c;d.txt"}));
    EXPECT_EQ(w().state.selectedFileName, Text("a.txt;c;d.txt"));

    // A relist keeps the selection by name; a missing folder empties everything.
    TempDrives::Write(DN("files/0.txt"), "0");
    w().文件框1->SetDirectory(dir);
    EXPECT_EQ(w().文件框1->SelectedNameList(), (std::vector<Text>{"a.txt", "c;d.txt"}));
    EXPECT_EQ(d().SelectedItems("文件框1"), (std::vector<int>{1, 3}));
    w().文件框1->SetDirectory(P("D:\\missing"));
    EXPECT_TRUE(d().Items("文件框1").empty());
    EXPECT_EQ(w().文件框1->SelectedNames(), Text());
}

TEST_F(PanesTest, DirectoryBoxShowsTheChainAndChangesOnDoubleClickOrEnter) {
    TempDrives::MakeFolder(DN("top/1甲"));
    TempDrives::MakeFolder(DN("top/2乙"));
    TempDrives::Write(DN("top/1甲/笔记.txt"), "x");
    const Text top = P("D:\\top");
    w().目录框1->SetDirectory(top);
    EXPECT_EQ(w().目录框1->Directory(), top);
    std::vector<Text> shown = d().Items("目录框1");
    ASSERT_GE(shown.size(), 4u);
    const int chain = static_cast<int>(shown.size()) - 2;  // the drive down to top
    EXPECT_EQ(shown[static_cast<std::size_t>(chain) - 1], "top");
    EXPECT_EQ(shown[static_cast<std::size_t>(chain)], U8("1甲"));
    EXPECT_EQ(d().SelectedItems("目录框1"), std::vector<int>{chain - 1});

    // The first subfolder, double-clicked, becomes the directory; the file box follows.
    d().DoubleClickItem("目录框1", chain);
    EXPECT_EQ(w().目录框1->Directory(), top + "\\" + U8("1甲"));
    EXPECT_EQ(w().文件框1->Directory(), top + "\\" + U8("1甲"));
    EXPECT_EQ(d().Items("文件框1"), std::vector<Text>{U8("笔记.txt")});
    EXPECT_EQ(d().Items("目录框1").size(),
              static_cast<std::size_t>(chain) + 1);  // its sibling went

    // Enter on the selected item does the same.
    w().目录框1->SetDirectory(top);
    d().ClickItem("目录框1", chain + 1);
    EXPECT_EQ(w().目录框1->Directory(), top);  // selecting alone changes nothing
    d().PressEnter("目录框1");
    EXPECT_EQ(w().目录框1->Directory(), top + "\\" + U8("2乙"));
    EXPECT_EQ(w().文件框1->Directory(), top + "\\" + U8("2乙"));
}

TEST_F(PanesTest, ADroppedFileTakesThePanesToItsFolder) {
    TempDrives::Write(DN("放下/a.txt"), "a");
    TempDrives::Write(DN("放下/b.txt"), "b");
    const Text file = P(U8("D:\\放下\\a.txt"));
    WindowDriver::DropData data;
    data.files = {file};
    d().Drop(data);
    EXPECT_EQ(w().编辑框3->Content(), file);
    EXPECT_EQ(w().目录框1->Directory(), P(U8("D:\\放下")));
    EXPECT_EQ(d().Items("文件框1"), (std::vector<Text>{"a.txt", "b.txt"}));
}

}  // namespace
}  // namespace windowtest
