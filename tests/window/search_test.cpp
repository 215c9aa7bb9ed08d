// The search: the extension check, the walker's results and order, the probe,
// stopping, and closing the window mid-search.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "app/window_ops.h"
#include "platform/posix_install.h"
#include "primitives/codepage.h"
#include "primitives/files.h"
#include "search/walker.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

using testsupport::TempDrives;

class SearchTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
    }
    std::string List() { return Drives().Native('C', "app/后缀名列表.txt"); }
    void ByType(const char* extension) {
        Click("单选框搜后缀");
        Find<QComboBox>("组合框1")->setEditText(QString::fromUtf8(extension));
    }
    void InFolder(const Text& folder) {
        if (!W().选择框指定位置->Checked())
            Click("选择框指定位置");
        W().目录框1->SetDirectory(folder);
    }
    std::vector<Text> Results() {
        std::vector<Text> out;
        for (int i = 0; i < W().列表框1->ItemCount(); ++i)
            out.push_back(W().列表框1->ItemText(i));
        return out;
    }
    static std::vector<Text> Sorted(std::vector<Text> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    Text Part(int k) { return W().状态条1->PartText(k); }
    // A small tree: files, a folder named like a file, a hidden folder and a
    // link back to the top.
    void MakeTree() {
        auto N = [&](const char* p) { return Drives().Native('C', p); };
        TempDrives::Write(N("t/readme.txt"), "r");
        TempDrives::Write(N("t/b.TXT"), "b");
        TempDrives::Write(N("t/notes.md"), "n");
        TempDrives::Write(N("t/sub/deep.txt"), "d");
        TempDrives::Write(N("t/.git/x.txt"), "x");
        TempDrives::Write(N("t/dir.txt/inner.md"), "i");
        ASSERT_EQ(symlink(N("t").c_str(), N("t/loop").c_str()), 0);
    }
};

// Qt only: the tree holds a symbolic link back to its top, made and walked past on POSIX only
// (shared twin: NameSearchBelowAFolder in window_common).
TEST_F(SearchTest, NameSearchBelowAFolder) {
    MakeTree();
    struct Case {
        const char* folder;
        const char* keyword;
        std::vector<Text> found;
    };
    const Case cases[] = {
        {"C:\\t",
         "",
         {"C:\\t\\.", "C:\\t\\..", "C:\\t\\readme.txt", "C:\\t\\b.TXT", "C:\\t\\notes.md",
          "C:\\t\\loop", "C:\\t\\sub", "C:\\t\\sub\\.", "C:\\t\\sub\\..", "C:\\t\\sub\\deep.txt",
          "C:\\t\\.git", "C:\\t\\dir.txt", "C:\\t\\dir.txt\\.", "C:\\t\\dir.txt\\..",
          "C:\\t\\dir.txt\\inner.md"}},
        {"C:\\t\\", "READ", {"C:\\t\\readme.txt"}},
        {"C:\\t",
         "txt",
         {"C:\\t\\readme.txt", "C:\\t\\b.TXT", "C:\\t\\sub\\deep.txt", "C:\\t\\dir.txt"}},
        {"C:\\t", "git", {"C:\\t\\.git"}},  // listed, never searched
    };
    for (const Case& c : cases) {
        ListClear(*W().列表框1);
        InFolder(c.folder);
        W().编辑框1->SetContent(c.keyword);
        Click("按钮搜索文件");
        EXPECT_EQ(Sorted(Results()), Sorted(c.found)) << c.folder << " " << c.keyword;
        EXPECT_EQ(Part(0), U8("完成"));
        EXPECT_EQ(Part(1), U8("搜索完毕"));
    }
    // Files of a folder come before its subfolders and what lies below them.
    ListClear(*W().列表框1);
    W().编辑框1->SetContent("");
    Click("按钮搜索文件");
    std::vector<Text> r = Results();
    auto at = [&](const char* t) { return std::find(r.begin(), r.end(), Text(t)) - r.begin(); };
    EXPECT_LT(at("C:\\t\\notes.md"), at("C:\\t\\sub"));
    EXPECT_EQ(at("C:\\t\\sub") + 1, at("C:\\t\\sub\\deep.txt"));
}

// Qt only: the same tree with its symbolic link.
TEST_F(SearchTest, ExtensionSearchAndKeptResults) {
    MakeTree();
    TempDrives::Write(List(), "txt\r\n");
    InFolder("C:\\t");
    Click("选择框2");  // keep what the list holds
    W().列表框1->AddItem("old");
    ByType("txt");
    Click("按钮搜索文件");
    EXPECT_TRUE(services_.messages.empty());
    std::vector<Text> r = Results();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], "old");
    r.erase(r.begin());
    // Wildcard matching ignores case; a folder named dir.txt is not a hit.
    EXPECT_EQ(Sorted(r), Sorted({"C:\\t\\readme.txt", "C:\\t\\b.TXT", "C:\\t\\sub\\deep.txt"}));
}

// Qt only: searches every drive, which under wine are the machine's own.
TEST_F(SearchTest, AllDrivesAreTheWritableOnesAndTheProbeKeepsUserFiles) {
    TempDrives::Write(Drives().Native('C', "测试文件.txt"), "mine");
    TempDrives::Write(Drives().Native('D', "hit-d.txt"), "d");
    TempDrives::Write(Drives().Native('C', "hit-c.txt"), "c");
    W().编辑框1->SetContent("hit-");
    Click("按钮搜索文件");
    EXPECT_EQ(Results(), (std::vector<Text>{"c:\\hit-c.txt", "d:\\hit-d.txt"}));
    EXPECT_EQ(TempDrives::Read(Drives().Native('C', "测试文件.txt")), "mine");
    EXPECT_FALSE(TempDrives::Exists(Drives().Native('D', "测试文件.txt")));
    EXPECT_FALSE(TempDrives::Exists(Drives().Native('C', "测试文件1.txt")));
    EXPECT_EQ(Part(0), U8("完成"));
}

// Three drives: E:'s root is a regular file, so no probe can go there, root or not.
class ThreeDrivesTest : public SearchTest {
  protected:
    testsupport::TempDrives::Options DriveOptions() override {
        return {{{'C', ""}, {'D', ""}, {'E', ""}}, "C/app"};
    }
    void SetUp() override {
        SearchTest::SetUp();
        ASSERT_EQ(rmdir(Drives().Native('E').c_str()), 0);
        TempDrives::Write(Drives().Native('E'), "not a folder");
        for (char d : {'C', 'D'})
            for (int k = 0; k < 5; ++k)
                TempDrives::Write(Drives().Native(d, "hit" + std::to_string(k) + ".txt"), "h");
        W().编辑框1->SetContent("hit");
    }
};

// Qt only: a drive whose root is a regular file can be invented on POSIX only.
TEST_F(ThreeDrivesTest, OnlyWritableDrivesAreWalkedInOrder) {
    Click("按钮搜索文件");
    std::vector<Text> r = Results();
    ASSERT_EQ(r.size(), 10u);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(prim::TextLeft(r[k], 3), "c:\\");
    for (int k = 5; k < 10; ++k)
        EXPECT_EQ(prim::TextLeft(r[k], 3), "d:\\");
    EXPECT_EQ(TempDrives::Read(Drives().Native('E')), "not a folder");
    EXPECT_EQ(Part(0), U8("完成"));
    EXPECT_EQ(Part(1), U8("搜索完毕"));
}

// Qt only: the same invented drives.
TEST_F(ThreeDrivesTest, StopDuringTheFirstRootSkipsTheOthers) {
    QTimer::singleShot(0, [this] { Click("按钮停止"); });
    Click("按钮搜索文件");
    for (const Text& t : Results())
        EXPECT_EQ(prim::TextLeft(t, 3), "c:\\");
    EXPECT_LE(Results().size(), 1u);
    EXPECT_EQ(Part(0), U8("手动停止"));
    EXPECT_EQ(Part(1), U8("搜索完毕"));
}

// Qt only: 15 000 files and a Qt timer polling every pump; making them under wine would double the
// Windows test time.
TEST_F(SearchTest, StopInADeepFolderAppendsNothingAfter) {
    std::string path = "deep";
    for (int level = 0; level < 6; ++level) {
        path += "/l" + std::to_string(level);
        for (int k = 0; k < 2500; ++k)
            TempDrives::Write(Drives().Native('C', path + "/f" + std::to_string(k)), "");
    }
    InFolder("C:\\deep");
    W().编辑框1->SetContent("");
    window_->SetPumpInterval(std::chrono::milliseconds(0));  // a pump at every entry
    int atStop = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const int n = W().列表框1->ItemCount();
        if (atStop < 0 && n > 6000) {
            atStop = n;
            Click("按钮停止");
        }
    });
    poll.start(0);
    Click("按钮搜索文件");
    poll.stop();
    ASSERT_GT(atStop, 0);
    EXPECT_LE(W().列表框1->ItemCount(), atStop + 1);
    EXPECT_EQ(Part(0), U8("手动停止"));
}

// Qt only: PATH_MAX and RLIMIT_NOFILE are POSIX limits.
TEST_F(SearchTest, TreesDeeperThanAPathOrTheOpenFileLimitDoNotBreakTheWalk) {
    const std::string name(60, 'x');
    TempDrives::MakeFolder(Drives().Native('C', "d"));
    // 80 levels of 61 bytes, far beyond PATH_MAX: made step by step, as one
    // mkdir of the whole path would fail too.
    ASSERT_EQ(chdir(Drives().Native('C', "d").c_str()), 0);
    for (int k = 0; k < 80; ++k) {
        ASSERT_EQ(mkdir(name.c_str(), 0755), 0);
        ASSERT_EQ(chdir(name.c_str()), 0);
    }
    TempDrives::Write("bottom.txt", "b");
    ASSERT_EQ(chdir(Drives().Native('C', "app").c_str()), 0);
    TempDrives::Write(Drives().Native('C', "d/sibling.txt"), "s");
    InFolder("C:\\d");
    W().编辑框1->SetContent(".txt");

    // Each level is listed below the one above it, so the length of the whole
    // path does not matter.
    Click("按钮搜索文件");
    std::vector<Text> r = Results();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], "C:\\d\\sibling.txt");
    EXPECT_EQ(prim::TextRight(r[1], 11), "\\bottom.txt");
    EXPECT_GT(r[1].size(), 4096u);
    EXPECT_EQ(Part(0), U8("完成"));

    // With few files left to open, the search still reaches the bottom: each
    // level is read below the one above it and closed once its subfolders are
    // read. The plain walk, which keeps every level open, skips the deep ones
    // and still ends as usual, until the program raises the soft limit to the
    // hard one, as it does at its start.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    ListClear(*W().列表框1);
    Click("按钮搜索文件");
    EXPECT_EQ(Results().size(), 2u);
    EXPECT_EQ(Part(0), U8("完成"));
    auto plainWalk = [&] {
        ListClear(*W().列表框1);
        search::WindowSink sink(W());
        search::SearchDirectory(sink, "C:\\d", false);
        return Results();
    };
    EXPECT_EQ(plainWalk(), std::vector<Text>{"C:\\d\\sibling.txt"});
    platform::RaiseOpenFileLimit();
    const std::size_t raised = plainWalk().size();
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(raised, 2u);
}

}  // namespace
}  // namespace windowtest
