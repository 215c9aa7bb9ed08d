// The context menu and the file actions through controls without a window, on
// real temporary drives: which items show, what each box asks, and what is on
// disk afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "actions/file_actions.h"
#include "actions/result_list_commands.h"
#include "primitives/codepage.h"
#include "support/fake_window.h"
#include "support/scripted_services.h"
#include "support/temp_drives.h"

namespace {

using prim::Text;
using prim::U8;
using testsupport::On;
using testsupport::TempDrives;

// Each test gets fresh temporary C and D drives, a services object whose message and folder
// answers are scripted, and a window of controls with no real window behind it.
class ActionsHandlers : public ::testing::Test {
  protected:
    // N and DN give the host path of a place below the temporary C and D drives, for writing and
    // checking files directly; P turns a program-side path written as UTF-8 into the Text the
    // handlers take.
    std::string N(std::string_view below) { return drives_.Native('C', below); }
    std::string DN(std::string_view below) { return drives_.Native('D', below); }
    Text P(const char* path) { return drives_.P(U8(path)); }
    std::vector<Text> Messages() {
        std::vector<Text> out;
        for (const auto& m : services_.messages)
            out.push_back(m.message);
        return out;
    }
    testsupport::ScriptedServices services_;
    TempDrives drives_{TempDrives::Options()};
    testsupport::FakeWindow f_;
};

// The file box's menu is opened again after the list's, so the result checks that the list's flag
// does not stay set.
TEST_F(ActionsHandlers, TheMenuShowsFiveItemsForTheFileBoxAndSevenForTheList) {
    actions::OnFileBoxRightClick(f_.w);
    actions::OnResultListRightClick(f_.w);
    actions::OnFileBoxRightClick(f_.w);
    const std::vector<Text> five = {U8("打开目录"), U8("查看属性"), U8("删除文件"), U8("移动到"),
                                    U8("运行该文件")};
    const std::vector<Text> seven = {U8("打开目录"),  U8("查看属性"), U8("从列表中删除"),
                                     U8("删除文件"),  U8("移动到"),   U8("全部选择"),
                                     U8("运行该文件")};
    EXPECT_EQ(f_.ops.popups, (std::vector<std::vector<Text>>{five, seven, five}));
    EXPECT_FALSE(f_.w.state.menuFromResultList);
}

// Each case scripts the box answers, with 0 as OK and 1 as Cancel, and checks the boxes shown, the
// file's fate and that the file box is emptied only on success.
TEST_F(ActionsHandlers, DeleteAsksInOrderAndTakesOnlyThatFile) {
    const Text warn = U8("本程序删除的文件不能在回收站找到，删除前请确认！");
    const Text sure = U8("真的要删除吗？\r\n");
    const Text ro = U8("这是一个只读文件，真的要删除吗？\r\n");
    const Text dir = U8("这是一个文件夹，删除的话会把文件夹里所有文件全部删除！确认吗？");
    const Text done = U8("已删除");
    enum Kind { Plain, ReadOnly, Folder };
    struct Case {
        Kind kind;
        std::deque<int> answers;  // the warning answers first
        std::vector<Text> asked;  // after the warning; "~" stands for the path
        bool gone;
    } cases[] = {
        {Plain, {0, 0, 0}, {sure + "~", done}, true},
        {Plain, {0, 1}, {sure + "~"}, false},
        {ReadOnly, {0, 0, 0, 0}, {ro + "~", sure + "~", done}, true},
        {ReadOnly, {0, 1}, {ro + "~"}, false},
        {Folder, {0, 0, 0}, {dir, done}, true},
        {Folder, {0, 1}, {dir}, false},
    };
    const Text p = P("C:\\x");
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(k++);
        // keep.txt and x.txt sit beside the target so that a deletion matching by prefix or by a
        // wider pattern would show up as a changed neighbour.
        TempDrives::Write(N("keep.txt"), "keep");
        TempDrives::Write(N("x.txt"), "look-alike");
        if (c.kind == Folder) {
            TempDrives::Write(N("x/a.txt"), "a");
            TempDrives::Write(N("x/sub/b.txt"), "b");
        } else {
            TempDrives::Write(N("x"), "x");
            if (c.kind == ReadOnly)
                TempDrives::SetReadOnly(N("x"));
        }
        services_.messages.clear();
        services_.messageAnswers = c.answers;
        f_.编辑框3.content = p;
        actions::OnMenuDeleteFile(f_.w);
        std::vector<Text> expected{warn};
        // A trailing "~" is replaced by the deleted path; for example «真的要删除吗？\r\n~» becomes that
        // prompt followed by «C:\x».
        for (Text t : c.asked) {
            if (t.size() > 1 && t.back() == '~')
                t = t.substr(0, t.size() - 1) + p;
            expected.push_back(t);
        }
        EXPECT_EQ(Messages(), expected);
        EXPECT_EQ(TempDrives::Exists(N("x")), !c.gone);
        EXPECT_EQ(f_.编辑框3.content, c.gone ? "" : p);
        EXPECT_EQ(TempDrives::Read(N("keep.txt")), "keep");
        EXPECT_EQ(TempDrives::Read(N("x.txt")), "look-alike");
        if (!c.gone && c.kind == Folder) {
            EXPECT_EQ(TempDrives::Read(N("x/sub/b.txt")), "b");
        }
        // The read-only flag is cleared before cleanup, since remove_all may fail on a read-only
        // file.
        if (!c.gone && c.kind == ReadOnly)
            TempDrives::SetReadOnly(N("x"), false);
        if (TempDrives::Exists(N("x")))
            std::filesystem::remove_all(N("x"));
    }
}

TEST_F(ActionsHandlers, MoveTakesTheSelectedNamesOneByOne) {
    // The chosen name contains ';', and files named «a» and «b.txt» exist both here and in the
    // target, so a move that split the selection at ';' would touch them.
    TempDrives::Write(N("s/a;b.txt"), "chosen");
    TempDrives::Write(N("s/a"), "other a");
    TempDrives::Write(N("s/b.txt"), "other b");
    TempDrives::Write(DN("淺/b.txt"), "target b");
    // A file whose name starts with the target folder's name lies beside it, so the source must be
    // joined below the folder and not glued onto its name.
    TempDrives::Write(DN("淺report.txt"), "neighbour");
    f_.目录框1.SetDirectory(P("C:\\s"));
    f_.文件框1.SetDirectory(P("C:\\s"));
    f_.文件框1.Select({"a;b.txt"});
    services_.folderAnswers = {P("D:\\淺")};
    actions::OnMenuMoveTo(f_.w);
    EXPECT_EQ(TempDrives::Read(DN("淺/a;b.txt")), "chosen");
    EXPECT_FALSE(TempDrives::Exists(N("s/a;b.txt")));
    EXPECT_EQ(TempDrives::Read(N("s/a")), "other a");
    EXPECT_EQ(TempDrives::Read(N("s/b.txt")), "other b");
    EXPECT_EQ(TempDrives::Read(DN("淺/b.txt")), "target b");
    EXPECT_EQ(TempDrives::Read(DN("淺report.txt")), "neighbour");
    EXPECT_NE(prim::FindText(f_.编辑框说明.content, U8("移动成功！！"), false), -1);
    // After the move the file box lists only the names left in C:\s.
    EXPECT_EQ(f_.文件框1.names, (std::vector<Text>{"a", "b.txt"}));
}

// Sizes are shown in the largest unit that keeps the number at least 1, rounded down: 1536 bytes
// is 1 KB and 1048575 bytes is 1023 KB.
TEST_F(ActionsHandlers, FileSizesInTheirUnits) {
    const struct {
        std::uint64_t size;
        const char* text;
    } cases[] = {{0, "0 B"},
                 {1023, "1023 B"},
                 {1024, "1 KB"},
                 {1536, "1 KB"},
                 {1048575, "1023 KB"},
                 {1048576, "1 MB"},
                 {1073741823, "1023 MB"},
                 {1073741824, "1 GB"},
                 {2147483648ULL, "2 GB"},
                 {5368709120ULL, "5 GB"}};  // past 32 bits: the whole size
    for (const auto& c : cases) {
        ASSERT_TRUE(TempDrives::MakeFileOfLength(N("size.bin"), c.size));
        EXPECT_EQ(actions::FormatFileSize(P("C:\\size.bin")), c.text) << c.size;
    }
    TempDrives::MakeFolder(N("dir"));
    EXPECT_EQ(actions::FormatFileSize(P("C:\\dir")), "0 B");
    // A folder counts as 0 B, while a path that does not exist gives -1 B.
    EXPECT_EQ(actions::FormatFileSize(P("C:\\missing")), "-1 B");
}

}  // namespace
