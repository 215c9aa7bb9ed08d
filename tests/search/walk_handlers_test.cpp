// The search command and the walker driven through controls without a window,
// over real temporary drives: order, stop, a nested search, folders whose
// last byte is that of "\", and names the keyword must not match by halves.
#include <gtest/gtest.h>

#include "primitives/codepage.h"
#include "search/search_command.h"
#include "search/walker.h"
#include "support/fake_window.h"
#include "support/scripted_services.h"
#include "support/temp_drives.h"

namespace {

using prim::Text;
using prim::U8;
using testsupport::TempDrives;

class WalkHandlers : public ::testing::Test {
  protected:
    std::string N(std::string_view below) { return drives_.Native('C', below); }
    // A search by name for `keyword` below `folder`, as the start button runs it;
    // the results spelt from «C:\» whatever folder stands for C: on this system.
    std::vector<Text> Find(const Text& folder, const Text& keyword) {
        f_.选择框指定位置.checked = true;
        f_.目录框1.SetDirectory(drives_.P(folder));
        f_.编辑框1.content = keyword;
        search::OnStartSearchClicked(f_.w);
        const Text base = drives_.P("C:\\");
        std::vector<Text> out;
        for (const Text& r : f_.列表框1.items)
            out.push_back(r.rfind(base, 0) == 0 ? "C:\\" + r.substr(base.size()) : r);
        return out;
    }
    testsupport::ScriptedServices services_;
    TempDrives drives_{TempDrives::Options()};
    testsupport::FakeWindow f_;
};

TEST_F(WalkHandlers, FilesOfAFolderComeBeforeItsSubfoldersInDepthOrder) {
    TempDrives::Write(N("t/b.txt"), "");
    TempDrives::Write(N("t/sub/deep.txt"), "");
    TempDrives::Write(N("t/sub/more/deeper.txt"), "");
    TempDrives::Write(N("t/.hidden/x.txt"), "");
    TempDrives::Write(N("t/z.txt"), "");
    std::vector<Text> r = Find("C:\\t", ".txt");
    auto at = [&](const char* p) { return std::find(r.begin(), r.end(), Text(p)) - r.begin(); };
    ASSERT_EQ(r.size(), 4u);
    EXPECT_LT(at("C:\\t\\b.txt"), at("C:\\t\\sub\\deep.txt"));
    EXPECT_LT(at("C:\\t\\z.txt"), at("C:\\t\\sub\\deep.txt"));
    EXPECT_EQ(at("C:\\t\\sub\\deep.txt") + 1, at("C:\\t\\sub\\more\\deeper.txt"));
    EXPECT_EQ(f_.状态条1.parts[0], U8("完成"));
    EXPECT_EQ(f_.状态条1.parts[1], U8("搜索完毕"));
    EXPECT_FALSE(f_.组合框1.disabled);
}

TEST_F(WalkHandlers, FoldersEndingInTheByteOfABackslashAreEntered) {
    for (const char* folder : {"淺", "籠"}) {
        const std::string f = folder;
        const std::string top = "top" + f;  // a tree of its own for each name
        TempDrives::Write(N(top + "/" + f + "/" + f + "a.txt"), "");
        TempDrives::Write(N(top + "/" + f + "a.txt"), "");
        const Text root = U8(("C:\\" + top).c_str()), dir = root + "\\" + U8(folder);
        f_.列表框1.Clear();
        EXPECT_EQ(Find(root, "a.txt"), (std::vector<Text>{root + "\\" + U8(folder) + "a.txt",
                                                          dir + "\\" + U8(folder) + "a.txt"}))
            << folder;
        f_.列表框1.Clear();
        EXPECT_EQ(Find(dir, "a.txt"), std::vector<Text>{dir + "\\" + U8(folder) + "a.txt"})
            << folder;
    }
}

TEST_F(WalkHandlers, AKeywordMatchesWholeCharactersOnly) {
    TempDrives::Write(N("k/귭가.txt"), "");
    TempDrives::Write(N("k/귬.txt"), "");
    EXPECT_EQ(Find("C:\\k", U8("귬")), std::vector<Text>{U8("C:\\k\\귬.txt")});
}

TEST_F(WalkHandlers, AStopEndsTheWalkAndANestedSearchRunsWhole) {
    for (int i = 0; i < 5; ++i)
        TempDrives::Write(N("s/f" + std::to_string(i) + ".txt"), "");
    TempDrives::Write(N("s/sub/g.txt"), "");
    // A stop click arrives once two results are in (the walk also pumps while
    // it waits for a folder's read, so counting pumps would depend on timing).
    f_.ops.everyPump = [this] {
        if (f_.列表框1.items.size() == 2)
            f_.w.state.stopRequested = true;
    };
    std::vector<Text> r = Find("C:\\s", ".txt");
    EXPECT_EQ(r.size(), 2u);
    EXPECT_EQ(f_.状态条1.parts[0], U8("手动停止"));
    EXPECT_EQ(f_.状态条1.parts[1], U8("搜索完毕"));

    // A click on the start button during a search runs a whole search inside it.
    f_.列表框1.Clear();
    f_.选择框2.checked = false;
    bool nested = false;
    f_.ops.everyPump = [&] {
        if (!nested && f_.列表框1.items.size() == 1) {
            nested = true;
            search::OnStartSearchClicked(f_.w);
        }
    };
    r = Find("C:\\s", ".txt");
    EXPECT_TRUE(nested);
    EXPECT_EQ(r.size(), 12u);  // the outer one's first, six from the nested search, five more
    EXPECT_EQ(f_.状态条1.parts[0], U8("完成"));
}

}  // namespace

namespace {

// A sink of its own: the walker needs no window.
class RecordingSink : public search::WalkSink {
  public:
    bool SearchByName() override { return true; }
    Text Keyword() override {
        ++keywordReads;
        return keyword;
    }
    Text Extension() override { return "txt"; }
    void AddPath(const Text& p) override { paths.push_back(p); }
    void Pump() override {
        ++pumps;
        if (stopAtPump == pumps)
            stop = true;
    }
    void PumpWhileWaiting() override { ++waitingPumps; }
    bool StopRequested() override { return stop; }
    void SetStatus(int part, const Text& t) override { status.push_back({part, t}); }
    void EnableTypeBox() override { ++enabled; }

    Text keyword;
    std::vector<Text> paths;
    std::vector<std::pair<int, Text>> status;
    int pumps = 0, waitingPumps = 0, keywordReads = 0, enabled = 0, stopAtPump = -1;
    bool stop = false;
};

TEST(WalkerSink, OnePumpPerFileAndPerFolderAndTheStopTexts) {
    TempDrives drives{TempDrives::Options()};
    TempDrives::Write(drives.Native('C', "w/a.txt"), "");
    TempDrives::Write(drives.Native('C', "w/b.md"), "");
    TempDrives::Write(drives.Native('C', "w/s1/c.txt"), "");
    TempDrives::MakeFolder(drives.Native('C', "w/s2"));
    RecordingSink sink;
    sink.keyword = "txt";
    search::SearchDirectory(sink, drives.P("C:\\w"));
    EXPECT_EQ(sink.paths,
              (std::vector<Text>{drives.P("C:\\w\\a.txt"), drives.P("C:\\w\\s1\\c.txt")}));
    // Three folders (w, s1, s2) and three files (a.txt, b.md, c.txt).
    EXPECT_EQ(sink.pumps, 3 + 3);
    EXPECT_GE(sink.keywordReads, 3);  // read again for every entry
    EXPECT_EQ(sink.enabled, 0);

    RecordingSink stopped;
    stopped.stopAtPump = 2;  // right after the first entry
    search::SearchDirectory(stopped, drives.P("C:\\w"));
    EXPECT_EQ(stopped.status,
              (std::vector<std::pair<int, Text>>{{0, U8("手动停止")}, {1, U8("任务未完成")}}));
    EXPECT_EQ(stopped.enabled, 1);
}

}  // namespace
