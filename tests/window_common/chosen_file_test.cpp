// Every action lands on the file the user chose: folders whose last byte is
// that of "\", names holding ";", names differing only in letter case, and a
// click on an item that is already selected. After each action the whole tree
// is compared with what it should be, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/window_ops.h"
#include "driven_window.h"
#include "primitives/codepage.h"

namespace windowtest {
namespace {

using prim::U8;
using testsupport::TempDrives;
using Tree = std::map<std::string, std::string>;  // relative UTF-8 path -> bytes ("/" for folders)

std::string Utf8(const std::filesystem::path& p) {
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

class ChosenFileTest : public DrivenWindowTest {
  protected:
    void SetUp() override {
        DrivenWindowTest::SetUp();
        Start();
    }
    std::string N(std::string_view below) { return Drives().Native('C', below); }
    std::string DN(std::string_view below) { return Drives().Native('D', below); }

    // Every entry of drives C: and D: but the program's own folder.
    Tree Snapshot() {
        Tree t;
        for (char d : {'C', 'D'}) {
            const std::filesystem::path root = std::filesystem::u8path(Drives().Native(d));
            for (auto it = std::filesystem::recursive_directory_iterator(root);
                 it != std::filesystem::recursive_directory_iterator(); ++it) {
                const std::string rel =
                    std::string(1, d) + "/" + Utf8(it->path().lexically_relative(root));
                if (rel.rfind("C/app", 0) == 0)
                    continue;
                t[rel] = it->is_directory() ? "/" : TempDrives::Read(Utf8(it->path())).value();
            }
        }
        return t;
    }
    void ClickFile(const Text& name, bool ctrl = false) {
        const std::vector<Text> names = d().Items("文件框1");
        const auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end()) << name;
        d().ClickItem("文件框1", static_cast<int>(at - names.begin()), ctrl);
    }
    void GoTo(const Text& path) {
        d().Type("编辑框3", path);
        d().Click("按钮转到");
    }
    void ShowFolder(const char* drivePath) {
        w().目录框1->SetDirectory(P(drivePath));
        w().文件框1->SetDirectory(P(drivePath));
    }
};

// 淺 is 9C 5C and 籠 BB 5C: a folder of either name ends in the byte of "\".
TEST_F(ChosenFileTest, FoldersWhoseLastByteIsABackslash) {
    for (const char* folder : {"淺", "籠"}) {
        SCOPED_TRACE(folder);
        const std::string f = folder;
        const Text F = U8(folder);
        TempDrives::Write(N("top/" + f + "/" + f + "a.txt"), "inside");
        TempDrives::Write(N("top/" + f + "/sub/x.txt"), "x");
        TempDrives::Write(N("top/" + f + "report.txt"), "neighbour");
        TempDrives::Write(N("top/" + f + "b.txt"), "neighbour b");
        TempDrives::Write(N("a.b/" + f + "/k.txt"), "k");
        TempDrives::Write(N("src/report.txt"), "to move");
        TempDrives::MakeFolder(DN("t"));

        // The panes: going to a file in the folder shows the folder and its files.
        const Text dir = P("C:\\top\\") + F;
        GoTo(dir + "\\" + F + "a.txt");
        EXPECT_EQ(w().编辑框3->Content(), dir);
        EXPECT_EQ(w().目录框1->Directory(), dir);
        EXPECT_EQ(d().Items("文件框1"), std::vector<Text>{F + "a.txt"});
        const std::vector<Text> tree = d().Items("目录框1");
        const std::vector<int> current = d().SelectedItems("目录框1");
        ASSERT_EQ(current.size(), 1u);
        const auto at = static_cast<std::size_t>(current[0]);
        ASSERT_EQ(tree.size(), at + 2) << "the folder's one subfolder below it";
        EXPECT_EQ(tree[at], F);
        EXPECT_EQ(tree[at + 1], "sub");

        // The selection names the file inside the folder.
        ClickFile(F + "a.txt");
        EXPECT_EQ(w().编辑框3->Content(), dir + "\\" + F + "a.txt");
        d().Choose("文件框1", U8("查看属性"));
        ASSERT_FALSE(services().messages.empty());
        EXPECT_NE(prim::FindText(services().messages.back().message, "6 B", false), -1);

        // A folder path that ends in such a character is cut back by the go-to.
        GoTo(P("C:\\a.b\\") + F);
        EXPECT_EQ(w().编辑框3->Content(), P("C:\\a.b"));

        // The walker enters the folder; the search root may be the folder itself.
        if (!w().选择框指定位置->Checked())
            d().Click("选择框指定位置");
        for (const Text& root : {P("C:\\top"), dir}) {
            app::ListClear(*w().列表框1);
            w().目录框1->SetDirectory(root);
            d().Type("编辑框1", "a.txt");
            d().Click("按钮搜索文件");
            EXPECT_EQ(d().Items("列表框1"), std::vector<Text>{dir + "\\" + F + "a.txt"}) << root;
        }

        // A move into the folder lands inside it, never on its neighbour.
        Tree before = Snapshot();
        ShowFolder("C:\\src");
        ClickFile("report.txt");
        services().folderAnswers = {dir};
        d().Choose("文件框1", U8("移动到"));
        Tree expected = before;
        expected.erase("C/src/report.txt");
        expected["C/top/" + f + "/report.txt"] = "to move";
        EXPECT_EQ(Snapshot(), expected);

        // A move out of the folder takes the selected file from inside it.
        before = Snapshot();
        w().目录框1->SetDirectory(dir);
        w().文件框1->SetDirectory(dir);
        ClickFile(F + "a.txt");
        services().folderAnswers = {P("D:\\t")};
        d().Choose("文件框1", U8("移动到"));
        expected = before;
        expected.erase("C/top/" + f + "/" + f + "a.txt");
        expected["D/t/" + f + "a.txt"] = "inside";
        EXPECT_EQ(Snapshot(), expected);

        // Out of the folders before they go: a current directory cannot be removed.
        ShowFolder("C:\\");
        for (const std::string& gone : {N("top"), N("a.b"), N("src"), DN("t")})
            std::filesystem::remove_all(std::filesystem::u8path(gone));
    }
}

TEST_F(ChosenFileTest, ANameHoldingASemicolonIsOneFile) {
    TempDrives::Write(N("s/a;b.txt"), "chosen");
    TempDrives::Write(N("s/a"), "other a");
    TempDrives::Write(N("s/b.txt"), "other b");
    TempDrives::Write(DN("t/a"), "target a");
    TempDrives::Write(DN("t/b.txt"), "target b");
    ShowFolder("C:\\s");
    Tree before = Snapshot();
    ClickFile("a;b.txt");
    EXPECT_EQ(w().编辑框3->Content(), P("C:\\s\\a;b.txt"));
    services().folderAnswers = {P("D:\\t")};
    d().Choose("文件框1", U8("移动到"));
    Tree expected = before;
    expected.erase("C/s/a;b.txt");
    expected["D/t/a;b.txt"] = "chosen";
    EXPECT_EQ(Snapshot(), expected);

    // Two selected names joined by ";" name no file, even when one has that name.
    TempDrives::Write(N("u/a"), "a");
    TempDrives::Write(N("u/b"), "b");
    TempDrives::Write(N("u/a;b"), "third");
    ShowFolder("C:\\u");
    ClickFile("a");
    ClickFile("b", true);
    EXPECT_EQ(w().编辑框3->Content(), P("C:\\u\\a;b"));
    before = Snapshot();
    services().messages.clear();
    for (const char* item : {"删除文件", "查看属性", "运行该文件", "打开目录"})
        d().Choose("文件框1", U8(item));
    EXPECT_TRUE(services().messages.empty());
    EXPECT_TRUE(services().shellCalls.empty());
    EXPECT_EQ(Snapshot(), before);

    // The one file of that name, chosen alone, is acted on.
    ClickFile("a;b");
    services().messageAnswers = {0, 0, 0};
    d().Choose("文件框1", U8("删除文件"));
    expected = before;
    expected.erase("C/u/a;b");
    EXPECT_EQ(Snapshot(), expected);
}

TEST_F(ChosenFileTest, ReselectionAfterARelistIsByExactName) {
    // Beside A.txt, a name that differs only in case where the system allows it.
    const std::string other = testsupport::kWindows ? "b.txt" : "a.txt";
    TempDrives::Write(N("c/A.txt"), "upper");
    TempDrives::Write(N("c/" + other), "other");
    ShowFolder("C:\\c");
    ClickFile("A.txt");
    services().messageAnswers = {0, 0, 0};
    d().Choose("文件框1", U8("删除文件"));
    EXPECT_FALSE(TempDrives::Exists(N("c/A.txt")));
    EXPECT_EQ(d().Items("文件框1"), std::vector<Text>{other});
    EXPECT_TRUE(d().SelectedItems("文件框1").empty());
    EXPECT_EQ(w().文件框1->SelectedNames(), "");

    // A move right after it takes nothing.
    TempDrives::MakeFolder(DN("t"));
    Tree before = Snapshot();
    services().folderAnswers = {P("D:\\t")};
    d().Choose("文件框1", U8("移动到"));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ChosenFileTest, AClickOnASelectedItemMakesItCurrentAgain) {
    TempDrives::Write(N("k/one.txt"), "1");
    TempDrives::Write(N("k/two.txt"), "2");
    ShowFolder("C:\\k");
    w().列表框1->AddItem(P("C:\\k\\one.txt"));
    w().列表框1->AddItem(P("C:\\k\\two.txt"));

    d().ClickItem("列表框1", 0);
    EXPECT_EQ(w().编辑框3->Content(), P("C:\\k\\one.txt"));
    ClickFile("two.txt");  // another pane changes the current path
    EXPECT_EQ(w().编辑框3->Content(), P("C:\\k\\two.txt"));
    d().ClickItem("列表框1", 0);
    EXPECT_EQ(w().编辑框3->Content(), P("C:\\k\\one.txt"));

    // The same for the file box after the result list took over.
    ClickFile("two.txt");
    d().ClickItem("列表框1", 0);
    ClickFile("two.txt");
    EXPECT_EQ(w().编辑框3->Content(), P("C:\\k\\two.txt"));

    services().messageAnswers = {0, 0, 0};
    Tree before = Snapshot();
    d().Choose("文件框1", U8("删除文件"));
    before.erase("C/k/two.txt");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ChosenFileTest, PropertiesShowTheWholeSizePastTwoGigabytes) {
    for (const auto& [bytes, shown] : {std::pair{2147483648ULL, "2 GB"}, {5368709120ULL, "5 GB"}}) {
        ASSERT_TRUE(TempDrives::MakeFileOfLength(N("big.bin"), bytes));
        w().编辑框3->SetContent(P("C:\\big.bin"));
        services().messages.clear();
        d().Choose("文件框1", U8("查看属性"));
        ASSERT_EQ(services().messages.size(), 1u);
        EXPECT_EQ(prim::SplitText(services().messages[0].message, "\r\n")[2],
                  U8("大小为： ") + shown);
    }
}

}  // namespace
}  // namespace windowtest
