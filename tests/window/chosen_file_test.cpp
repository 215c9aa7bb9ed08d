// Every action lands on the file the user chose: folders whose last byte is
// that of "\", names holding ";", names differing only in letter case, and a
// click on an item that is already selected. After each action the whole tree
// is compared with what it should be, byte for byte.
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>
#include <map>

#include "app/window_ops.h"
#include "ui/qt/result_list_view.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

using testsupport::TempDrives;
using Tree = std::map<std::string, std::string>;  // relative native path -> bytes ("/" for folders)

class ChosenFileTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
    }
    std::string N(std::string_view below) { return Drives().Native('C', below); }
    std::string DN(std::string_view below) { return Drives().Native('D', below); }

    // Every entry of drives C: and D: but the program's own folder.
    Tree Snapshot() {
        Tree t;
        for (char d : {'C', 'D'}) {
            const std::filesystem::path root = Drives().Native(d);
            for (auto it = std::filesystem::recursive_directory_iterator(root);
                 it != std::filesystem::recursive_directory_iterator(); ++it) {
                const std::string rel =
                    std::string(1, d) + "/" + it->path().lexically_relative(root).string();
                if (rel.rfind("C/app", 0) == 0)
                    continue;
                t[rel] = it->is_directory() ? "/" : TempDrives::Read(it->path().string()).value();
            }
        }
        return t;
    }

    QListWidget* Files() { return Find<QListWidget>("文件框1"); }
    QStringList FileNames() {
        QStringList out;
        for (int i = 0; i < Files()->count(); ++i)
            out << Files()->item(i)->text();
        return out;
    }
    void ClickFile(const QString& name, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        auto items = Files()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        QTest::mouseClick(Files()->viewport(), Qt::LeftButton, mods,
                          Files()->visualItemRect(items[0]).center());
    }
    void GoTo(const Text& path) {
        W().编辑框3->SetContent(path);
        Click("按钮转到");
    }
    std::vector<Text> Results() {
        std::vector<Text> out;
        for (int i = 0; i < W().列表框1->ItemCount(); ++i)
            out.push_back(W().列表框1->ItemText(i));
        return out;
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
        const Text dir = U8("C:\\top\\") + F;
        GoTo(dir + U8("\\") + F + "a.txt");
        EXPECT_EQ(W().编辑框3->Content(), dir);
        EXPECT_EQ(W().目录框1->Directory(), dir);
        EXPECT_EQ(FileNames(), QStringList{QString::fromUtf8(f + "a.txt")});
        auto* tree = Find<QTreeWidget>("目录框1");
        ASSERT_NE(tree->currentItem(), nullptr);
        EXPECT_EQ(tree->currentItem()->text(0), QString::fromUtf8(folder));
        ASSERT_EQ(tree->currentItem()->childCount(), 1);
        EXPECT_EQ(tree->currentItem()->child(0)->text(0), "sub");

        // The selection names the file inside the folder.
        ClickFile(QString::fromUtf8(f + "a.txt"));
        EXPECT_EQ(W().编辑框3->Content(), dir + U8("\\") + F + "a.txt");
        services_.messageAnswers = {};
        Choose(false, "查看属性");
        ASSERT_FALSE(services_.messages.empty());
        EXPECT_NE(prim::FindText(services_.messages.back().message, "6 B", false), -1);

        // A folder path that ends in such a character is cut back by the go-to.
        GoTo(U8("C:\\a.b\\") + F);
        EXPECT_EQ(W().编辑框3->Content(), "C:\\a.b");

        // The walker enters the folder; the search root may be the folder itself.
        W().编辑框1->SetContent("");
        if (!W().选择框指定位置->Checked())
            Click("选择框指定位置");
        for (const Text& root : {Text("C:\\top"), dir}) {
            ListClear(*W().列表框1);
            W().目录框1->SetDirectory(root);
            W().编辑框1->SetContent("a.txt");
            Click("按钮搜索文件");
            EXPECT_EQ(Results(), std::vector<Text>{dir + U8("\\") + F + "a.txt"}) << root;
        }

        // A move into the folder lands inside it, never on its neighbour.
        Tree before = Snapshot();
        W().目录框1->SetDirectory("C:\\src");
        W().文件框1->SetDirectory("C:\\src");
        ClickFile("report.txt");
        services_.folderAnswers = {dir};
        Choose(false, "移动到");
        Tree expected = before;
        expected.erase("C/src/report.txt");
        expected["C/top/" + f + "/report.txt"] = "to move";
        EXPECT_EQ(Snapshot(), expected);

        // A move out of the folder takes the selected file from inside it.
        before = Snapshot();
        W().目录框1->SetDirectory(dir);
        W().文件框1->SetDirectory(dir);
        ClickFile(QString::fromUtf8(f + "a.txt"));
        services_.folderAnswers = {"D:\\t"};
        Choose(false, "移动到");
        expected = before;
        expected.erase("C/top/" + f + "/" + f + "a.txt");
        expected["D/t/" + f + "a.txt"] = "inside";
        EXPECT_EQ(Snapshot(), expected);

        std::filesystem::remove_all(N("top"));
        std::filesystem::remove_all(N("a.b"));
        std::filesystem::remove_all(N("src"));
        std::filesystem::remove_all(DN("t"));
    }
}

TEST_F(ChosenFileTest, ANameHoldingASemicolonIsOneFile) {
    TempDrives::Write(N("s/a;b.txt"), "chosen");
    TempDrives::Write(N("s/a"), "other a");
    TempDrives::Write(N("s/b.txt"), "other b");
    TempDrives::Write(DN("t/a"), "target a");
    TempDrives::Write(DN("t/b.txt"), "target b");
    W().目录框1->SetDirectory("C:\\s");
    W().文件框1->SetDirectory("C:\\s");
    Tree before = Snapshot();
    ClickFile("a;b.txt");
    EXPECT_EQ(W().编辑框3->Content(), "C:\\s\\a;b.txt");
    services_.folderAnswers = {"D:\\t"};
    Choose(false, "移动到");
    Tree expected = before;
    expected.erase("C/s/a;b.txt");
    expected["D/t/a;b.txt"] = "chosen";
    EXPECT_EQ(Snapshot(), expected);

    // Two selected names joined by ";" name no file, even when one has that name.
    TempDrives::Write(N("u/a"), "a");
    TempDrives::Write(N("u/b"), "b");
    TempDrives::Write(N("u/a;b"), "third");
    W().目录框1->SetDirectory("C:\\u");
    W().文件框1->SetDirectory("C:\\u");
    ClickFile("a");
    ClickFile("b", Qt::ControlModifier);
    EXPECT_EQ(W().编辑框3->Content(), "C:\\u\\a;b");
    before = Snapshot();
    services_.messages.clear();
    for (const char* item : {"删除文件", "查看属性", "运行该文件", "打开目录"})
        Choose(false, item);
    EXPECT_TRUE(services_.messages.empty());
    EXPECT_TRUE(services_.shellCalls.empty());
    EXPECT_EQ(Snapshot(), before);

    // The one file of that name, chosen alone, is acted on.
    ClickFile("a;b");
    services_.messageAnswers = {0, 0, 0};
    Choose(false, "删除文件");
    expected = before;
    expected.erase("C/u/a;b");
    EXPECT_EQ(Snapshot(), expected);
}

TEST_F(ChosenFileTest, ReselectionAfterARelistIsByExactName) {
    TempDrives::Write(N("c/A.txt"), "upper");
    TempDrives::Write(N("c/a.txt"), "lower");
    W().目录框1->SetDirectory("C:\\c");
    W().文件框1->SetDirectory("C:\\c");
    ClickFile("A.txt");
    services_.messageAnswers = {0, 0, 0};
    Choose(false, "删除文件");
    EXPECT_FALSE(TempDrives::Exists(N("c/A.txt")));
    EXPECT_EQ(FileNames(), QStringList{"a.txt"});
    EXPECT_TRUE(Files()->selectedItems().isEmpty());
    EXPECT_EQ(W().文件框1->SelectedNames(), "");

    // A move right after it takes nothing.
    TempDrives::MakeFolder(DN("t"));
    Tree before = Snapshot();
    services_.folderAnswers = {"D:\\t"};
    Choose(false, "移动到");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ChosenFileTest, RelistingALongSelectionTakesAMoment) {
    for (int i = 0; i < 20000; ++i)
        TempDrives::Write(N("many/f" + std::to_string(i)), "");
    W().文件框1->SetDirectory("C:\\many");
    Files()->selectAll();
    ASSERT_EQ(W().文件框1->SelectedNameList().size(), 20000u);
    const auto start = std::chrono::steady_clock::now();
    W().文件框1->SetDirectory("C:\\many");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(W().文件框1->SelectedNameList().size(), 20000u);
    // Quadratic reselection took a minute here; linear takes well under a second.
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(ChosenFileTest, AClickOnASelectedItemMakesItCurrentAgain) {
    TempDrives::Write(N("k/one.txt"), "1");
    TempDrives::Write(N("k/two.txt"), "2");
    W().目录框1->SetDirectory("C:\\k");
    W().文件框1->SetDirectory("C:\\k");
    W().列表框1->AddItem("C:\\k\\one.txt");
    W().列表框1->AddItem("C:\\k\\two.txt");
    static_cast<ui::ResultListView*>(Find<QTableView>("列表框1"))->Flush();
    auto* results = Find<QTableView>("列表框1");
    const QPoint first = results->visualRect(results->model()->index(0, 0)).center();

    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(W().编辑框3->Content(), "C:\\k\\one.txt");
    ClickFile("two.txt");  // another pane changes the current path
    EXPECT_EQ(W().编辑框3->Content(), "C:\\k\\two.txt");
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(W().编辑框3->Content(), "C:\\k\\one.txt");

    // The same for the file box after the result list took over.
    ClickFile("two.txt");
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, first);
    ClickFile("two.txt");
    EXPECT_EQ(W().编辑框3->Content(), "C:\\k\\two.txt");

    services_.messageAnswers = {0, 0, 0};
    Tree before = Snapshot();
    Choose(false, "删除文件");
    before.erase("C/k/two.txt");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ChosenFileTest, PropertiesShowTheWholeSizePastTwoGigabytes) {
    for (const auto& [bytes, shown] : {std::pair{2147483648ULL, "2 GB"}, {5368709120ULL, "5 GB"}}) {
        ASSERT_TRUE(TempDrives::MakeFileOfLength(N("big.bin"), bytes));
        W().编辑框3->SetContent("C:\\big.bin");
        services_.messages.clear();
        Choose(false, "查看属性");
        ASSERT_EQ(services_.messages.size(), 1u);
        EXPECT_EQ(prim::SplitText(services_.messages[0].message, "\r\n")[2],
                  U8("大小为： ") + shown);
    }
}

}  // namespace
}  // namespace windowtest
