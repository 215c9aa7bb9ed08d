// The popup menu's commands on real files, through the window: properties,
// open folder, run, delete and move, each checked against what is left on
// disk and what the message boxes said.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "app/window_ops.h"
#include "driven_window.h"
#include "primitives/codepage.h"
#include "primitives/files.h"

namespace windowtest {
namespace {

using prim::U8;
using testsupport::On;
using testsupport::TempDrives;

// Runs the popup menu's commands on real files in temporary drives and checks the disk, the
// message boxes, the shell calls and the log text after each command. Each test puts a path in
// 编辑框3 through Current before it chooses a command from 列表框1 or 文件框1, and the command acts on that
// path. Scripted answers (messageAnswers, folderAnswers) are set before Choose, because the boxes
// and the picker use them up while the command runs. Read-only entries are made writable again
// before a test ends, directly or through RemoveTree, so the temporary drives can be removed.
class ActionsTest : public DrivenWindowTest {
  protected:
    // The window starts at once; every test writes its files after that.
    void SetUp() override {
        DrivenWindowTest::SetUp();
        Start();
    }
    // Maps a path below C's root to its native path, e.g. "dir/a.txt" on drive C.
    std::string N(std::string_view below) { return Drives().Native('C', below); }
    void Current(const Text& path) { w().编辑框3->SetContent(path); }
    // Checks only the read-only bit of the attribute mask, so other bits such as archive do not
    // matter.
    bool IsReadOnly(const char* drivePath) {
        return (prim::GetFileAttributes(P(drivePath)) & prim::kAttrReadOnly) != 0;
    }
    // Removes a tree that may hold read-only entries.
    static void RemoveTree(const std::string& native) {
        // The error_code overloads keep a missing tree from throwing: is_directory is then false
        // and remove_all does nothing.
        std::error_code e;
        if (std::filesystem::is_directory(native, e))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(native, e))
                TempDrives::SetReadOnly(entry.path().string(), false);
        // The recursive iterator does not visit its own root, so the top entry is made writable
        // separately.
        TempDrives::SetReadOnly(native, false);
        // Entries were made writable first so that read-only ones do not stop the removal.
        std::filesystem::remove_all(native, e);
    }
};

TEST_F(ActionsTest, PropertiesOfAFileAndOfAFolder) {
    TempDrives::Write(N("a.txt"), std::string(2048, 'a'));
    TempDrives::SetReadOnly(N("a.txt"));
    TempDrives::MakeFolder(N("dir"));
    // tm_year counts from 1900 and tm_mon from 0, so tm_mon 0 is written as 1月.
    const std::time_t now = std::time(nullptr);
    const std::tm tm = *std::localtime(&now);
    const Text date = U8(std::to_string(tm.tm_year + 1900) + "年" + std::to_string(tm.tm_mon + 1) +
                         "月" + std::to_string(tm.tm_mday) + "日");

    // One command from each list shows that both lists offer it.
    Current(P("C:\\a.txt"));
    d().Choose("列表框1", U8("查看属性"));
    Current(P("C:\\dir"));
    d().Choose("文件框1", U8("查看属性"));
    ASSERT_EQ(services().messages.size(), 2u);
    EXPECT_EQ(
        services().messages[0].message,
        U8("文件: a.txt  的属性如下\r\n文件属性为：  只读  存档文件\r\n大小为： 2 KB\r\n创建于") +
            date);
    EXPECT_EQ(services().messages[0].title, U8("信息："));
    EXPECT_EQ(services().messages[0].buttonSet, 0);
    // The box shown last holds the folder's message, the second one recorded.
    EXPECT_EQ(d().LastBox().front(), services().messages[1].message) << "the box shows it";
    const std::vector<Text> folder = prim::SplitText(services().messages[1].message, "\r\n");
    ASSERT_GE(folder.size(), 3u);
    EXPECT_EQ(folder[1], U8("文件属性为：  目录"));
    EXPECT_EQ(folder[2], U8("大小为： 0 B"));
    // Cleared so the temporary drive can be removed.
    TempDrives::SetReadOnly(N("a.txt"), false);
}

// A file opens its folder with a trailing backslash, a folder opens its parent, and a path ending
// in "\" or a missing path opens nothing.
TEST_F(ActionsTest, OpenFolderAndRun) {
    TempDrives::Write(N("dir/a.txt"), "a");
    const struct {
        const char* path;
        const char* opened;  // nullptr: nothing opened
    } cases[] = {{"C:\\dir\\a.txt", "C:\\dir\\"},
                 {"C:\\dir", "C:\\"},
                 {"C:\\dir\\", nullptr},
                 {"C:\\none", nullptr}};
    for (const auto& c : cases) {
        services().shellCalls.clear();
        Current(P(c.path));
        d().Choose("文件框1", U8("打开目录"));
        // ASSERT stops the test before shellCalls[0] is read when no call was made.
        ASSERT_EQ(services().shellCalls.size(), c.opened ? 1u : 0u) << c.path;
        if (c.opened) {
            EXPECT_EQ(services().shellCalls[0].target, P(c.opened));
        }
    }
    // Only the existing file runs; the folder path ending in "\" and the empty path make no shell
    // call.
    for (const char* path : {"C:\\dir\\a.txt", "C:\\dir\\", ""}) {
        services().shellCalls.clear();
        // Emptied first so the note found below must come from this choice.
        w().编辑框说明->SetContent("");
        Current(P(path));
        d().Choose("列表框1", U8("运行该文件"));
        const bool runs = Text(path) == "C:\\dir\\a.txt";
        ASSERT_EQ(services().shellCalls.size(), runs ? 1u : 0u) << path;
        if (runs) {
            EXPECT_EQ(services().shellCalls[0].operation, 4);
            EXPECT_EQ(services().shellCalls[0].target, P(path));
        }
        // FindText must give 1 for every path, so the note is written whether a shell call was
        // made or not.
        EXPECT_EQ(prim::FindText(w().编辑框说明->Content(), U8("运行文件只是调用该文件"), false),
                  1);
    }
    // Properties and delete do nothing either with a folder path ending in "\".
    Current(P("C:\\dir\\"));
    d().Choose("文件框1", U8("查看属性"));
    d().Choose("文件框1", U8("删除文件"));
    // Not even the deletion warning box appears.
    EXPECT_TRUE(services().messages.empty());
    EXPECT_EQ(TempDrives::Read(N("dir/a.txt")), "a");
}

// Answer 0 goes on and 1 refuses: {0, 1} for a plain file answers the warning, then refuses at the
// confirmation, so x stays.
TEST_F(ActionsTest, DeleteAsksInOrderAndKeepsWhatWasRefused) {
    const Text warn = U8("本程序删除的文件不能在回收站找到，删除前请确认！");
    const Text sure = U8("真的要删除吗？\r\n");
    const Text ro = U8("这是一个只读文件，真的要删除吗？\r\n");
    const Text sys = U8("这是一个系统文件，真的要删除吗？\r\n");
    const Text dir = U8("这是一个文件夹，删除的话会把文件夹里所有文件全部删除！确认吗？");
    const Text done = U8("已删除");
    enum Kind { Plain, ReadOnly, ReadOnlySystem, Folder, FolderWithReadOnly };
    struct Case {
        On on;
        Kind kind;
        std::deque<int> answers;  // after the warning, which answers too
        std::vector<Text> asked;  // after the warning; P is "C:\x"
        bool gone;
        bool stillReadOnly;
    };
    const Text p = P("C:\\x");
    // E.g. ReadOnly with {0, 0, 1} accepts the read-only prompt and refuses the confirmation; x
    // stays, but its read-only flag is already cleared.
    const Case cases[] = {
        {On::Both, Plain, {0, 0}, {sure + p, done}, true, false},
        {On::Both, Plain, {0, 1}, {sure + p}, false, false},
        {On::Both, ReadOnly, {0, 0, 0}, {ro + p, sure + p, done}, true, false},
        {On::Both, ReadOnly, {0, 1}, {ro + p}, false, true},
        {On::Both, ReadOnly, {0, 0, 1}, {ro + p, sure + p}, false, false},
        // A named pipe is a system file here; Windows has none in a folder.
        {On::Posix, ReadOnlySystem, {0, 0, 0}, {sys + p, sure + p}, false, true},
        {On::Both, Folder, {0, 0}, {dir, done}, true, false},
        {On::Both, Folder, {0, 1}, {dir}, false, false},
        {On::Both, FolderWithReadOnly, {0, 0, 0}, {dir, sure + p}, false, false},
    };
    // Skipped cases still advance k, so the trace matches the row of the table.
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(k++);
        if (!testsupport::Here(c.on))
            continue;
        // Rewritten each case to show that deleting x leaves its sibling alone.
        TempDrives::Write(N("keep.txt"), "keep");
        switch (c.kind) {
            case Plain:
            case ReadOnly:
                TempDrives::Write(N("x"), "x");
                if (c.kind == ReadOnly)
                    TempDrives::SetReadOnly(N("x"));
                break;
            case ReadOnlySystem:
                ASSERT_TRUE(TempDrives::MakePipe(N("x")));
                TempDrives::SetReadOnly(N("x"));
                break;
            case Folder:
                TempDrives::Write(N("x/a.txt"), "a");
                TempDrives::Write(N("x/sub/b.txt"), "b");
                break;
            case FolderWithReadOnly:
                TempDrives::Write(N("x/a.txt"), "a");
                TempDrives::Write(N("x/ro.txt"), "r");
                TempDrives::SetReadOnly(N("x/ro.txt"));
                break;
        }
        // Old messages are cleared so Messages() holds only this case's boxes, in order.
        services().messages.clear();
        services().messageAnswers = c.answers;
        Current(p);
        d().Choose("文件框1", U8("删除文件"));
        // The warning always comes first, before any per-case question.
        std::vector<Text> expected{warn};
        expected.insert(expected.end(), c.asked.begin(), c.asked.end());
        EXPECT_EQ(Messages(), expected);
        EXPECT_EQ(d().LastBox().front(), expected.back()) << "the last box shown";
        EXPECT_EQ(TempDrives::Exists(N("x")), !c.gone);
        // 编辑框3 is emptied only when x is really gone.
        EXPECT_EQ(w().编辑框3->Content(), c.gone ? "" : p);
        EXPECT_EQ(TempDrives::Read(N("keep.txt")), "keep");
        // The read-only bit is checked only for a plain file or pipe left behind.
        if (!c.gone && c.kind != Folder && c.kind != FolderWithReadOnly) {
            EXPECT_EQ(IsReadOnly("C:\\x"), c.stillReadOnly);
        }
        if (c.kind == Folder && !c.gone) {
            EXPECT_EQ(TempDrives::Read(N("x/sub/b.txt")), "b");
        }
        // The folder stays, its plain file is gone and its read-only file is kept.
        if (c.kind == FolderWithReadOnly) {
            EXPECT_EQ(TempDrives::Read(N("x/ro.txt")), "r");
            EXPECT_FALSE(TempDrives::Exists(N("x/a.txt")));
        }
        // Clears x, read-only or not, so the next case starts without it.
        RemoveTree(N("x"));
    }
}

TEST_F(ActionsTest, DeleteFromTheResultListRemovesTheFirstEqualItemAndRelists) {
    TempDrives::Write(N("d/a.txt"), "a");
    TempDrives::Write(N("d/b.txt"), "b");
    w().目录框1->SetDirectory(P("C:\\d"));
    w().文件框1->SetDirectory(P("C:\\d"));
    const Text a = P("C:\\d\\a.txt");
    // The same path twice, so the test can show which copy is removed.
    for (const Text& t : {a, Text("other"), a})
        w().列表框1->AddItem(t);
    Current(a);
    d().Choose("列表框1", U8("删除文件"));
    // Only the first equal item goes; the later copy of a stays.
    EXPECT_EQ(d().Items("列表框1"), (std::vector<Text>{"other", a}));
    EXPECT_FALSE(TempDrives::Exists(N("d/a.txt")));
    EXPECT_EQ(TempDrives::Read(N("d/b.txt")), "b");
    // 文件框1 is listed again, so the deleted file no longer shows.
    EXPECT_EQ(d().Items("文件框1"), std::vector<Text>{"b.txt"});
    EXPECT_EQ(services().messages.back().message, U8("已删除"));
}

TEST_F(ActionsTest, MoveFromTheFileBoxLogsEachFileAndItsOutcome) {
    TempDrives::Write(N("src/a.txt"), "a");
    TempDrives::Write(N("src/b.txt"), "bb");
    TempDrives::Write(N("src/c.txt"), "c");
    // A folder named b.txt on D makes b's move fail.
    TempDrives::MakeFolder(Drives().Native('D', "target/b.txt"));  // b cannot go there
    w().目录框1->SetDirectory(P("C:\\src"));
    w().文件框1->SetDirectory(P("C:\\src"));
    ASSERT_EQ(d().Items("文件框1"), (std::vector<Text>{"a.txt", "b.txt", "c.txt"}));
    // a is clicked and b ctrl-clicked; c is not selected and must stay.
    d().ClickItem("文件框1", 0);
    d().ClickItem("文件框1", 1, true);
    services().folderAnswers = {P("D:\\target")};
    d().Choose("文件框1", U8("移动到"));
    EXPECT_EQ(services().pickerTitles, std::vector<Text>{U8("要把文件移动到")});
    // Each file's line gives its size, then success or the failure line for that path.
    EXPECT_EQ(w().编辑框说明->Content(),
              U8("任务：移动文件！\r\n要移动到的文件夹为：") + P("D:\\target\\") +
                  U8("\r\n正在移动: ") + P("C:\\src\\a.txt") +
                  U8("    文件大小: 1 B\r\n移动成功！！\r\n正在移动: ") + P("C:\\src\\b.txt") +
                  U8("    文件大小: 2 B\r\n!!!!!!!注意!!!!!!!!移动文件： ") + P("C:\\src\\b.txt") +
                  U8("  失败!\r\n移动文件完毕！\r\n"));
    // One beep in this run, which had one failure.
    EXPECT_EQ(services().beeps, 1);
    EXPECT_EQ(TempDrives::Read(Drives().Native('D', "target/a.txt")), "a");
    EXPECT_FALSE(TempDrives::Exists(N("src/a.txt")));
    EXPECT_EQ(TempDrives::Read(N("src/b.txt")), "bb");
    EXPECT_EQ(TempDrives::Read(N("src/c.txt")), "c");
    // Only the file that moved leaves the list.
    EXPECT_EQ(d().Items("文件框1"), (std::vector<Text>{"b.txt", "c.txt"}));
}

TEST_F(ActionsTest, MoveFromTheResultListRemovesEveryMovedItem) {
    TempDrives::Write(N("a.txt"), "a");
    TempDrives::MakeFolder(Drives().Native('D', "t"));
    for (const Text& t : {P("C:\\a.txt"), Text("keep"), P("C:\\gone.txt"), P("C:\\a.txt")})
        w().列表框1->AddItem(t);
    // Items 0 and 2 are selected: an existing file and a missing one.
    app::ListSelectItem(*w().列表框1, 0, true);
    app::ListSelectItem(*w().列表框1, 2, true);
    // A target with a trailing backslash is accepted too.
    services().folderAnswers = {P("D:\\t\\")};
    d().Choose("列表框1", U8("移动到"));
    // The unselected second copy of C:\a.txt is removed as well, with the selected items.
    EXPECT_EQ(d().Items("列表框1"), std::vector<Text>{"keep"});
    EXPECT_EQ(TempDrives::Read(Drives().Native('D', "t/a.txt")), "a");
    // The missing file is logged with size -1 B.
    EXPECT_NE(prim::FindText(w().编辑框说明->Content(), U8("文件大小: -1 B"), false), -1);
    EXPECT_EQ(services().beeps, 1);

    // A cancelled picker moves nothing.
    TempDrives::Write(N("b.txt"), "b");
    w().列表框1->AddItem(P("C:\\b.txt"));
    // Index 1 is b.txt after keep; folderAnswers is now empty, so the picker returns no folder.
    app::ListSelectItem(*w().列表框1, 1, true);
    d().Choose("列表框1", U8("移动到"));
    // The log holds only this text, so nothing was moved.
    EXPECT_EQ(w().编辑框说明->Content(), U8("目标文件夹没选好！"));
    EXPECT_EQ(TempDrives::Read(N("b.txt")), "b");
    EXPECT_EQ(d().Items("列表框1"), (std::vector<Text>{"keep", P("C:\\b.txt")}));
}

}  // namespace
}  // namespace windowtest
