// The context-menu commands on real files: properties, open folder, delete,
// run and move, each checked against what is left on disk.
#include <sys/stat.h>
#include <unistd.h>

#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <ctime>
#include <fstream>

#include "actions/file_actions.h"
#include "app/window_ops.h"
#include "primitives/codepage.h"
#include "primitives/files.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

using testsupport::TempDrives;

// Each test starts with the window already running. The helpers write files under drive C, set the
// path the menu commands act on, and read back the prompts and the result list.
class ActionsTest : public WindowTest {
  protected:
    // The base SetUp runs before Start, so the window exists before any test body uses W().
    void SetUp() override {
        WindowTest::SetUp();
        Start();
    }
    // Files are made on disk through this native path. The window refers to the same file as
    // "C:\\…".
    std::string N(const char* below) { return Drives().Native('C', below); }
    // Every command below acts on whatever this box holds when the command is chosen.
    void Current(const Text& path) { W().编辑框3->SetContent(path); }
    // Keeps only each prompt's text, so a test can compare the whole order of prompts in one
    // vector.
    std::vector<Text> Messages() {
        std::vector<Text> out;
        for (const auto& m : services_.messages)
            out.push_back(m.message);
        return out;
    }
    // Items are read from index 0 upward, so duplicates and their order show in the result.
    std::vector<Text> Results() {
        std::vector<Text> out;
        for (int i = 0; i < W().列表框1->ItemCount(); ++i)
            out.push_back(W().列表框1->ItemText(i));
        return out;
    }
    // Truncating the empty file gives it exactly `size` bytes without writing any content.
    static void Sized(const std::string& native, off_t size) {
        TempDrives::Write(native, "");
        ASSERT_EQ(truncate(native.c_str(), size), 0);
    }
};

TEST_F(ActionsTest, PropertiesOfAFileAndOfAFolder) {
    // 2048 bytes is expected to read as "2 KB", and mode 0444 as the read-only attribute.
    TempDrives::Write(N("a.txt"), std::string(2048, 'a'));
    ASSERT_EQ(chmod(N("a.txt").c_str(), 0444), 0);
    TempDrives::MakeFolder(N("dir"));
    struct stat st;
    ASSERT_EQ(stat(N("a.txt").c_str(), &st), 0);
    std::tm tm{};
    // The expected date uses local time. tm_year counts from 1900 and tm_mon from 0, hence the
    // +1900 and +1.
    localtime_r(&st.st_mtime, &tm);
    const Text date = U8(std::to_string(tm.tm_year + 1900) + "年" + std::to_string(tm.tm_mon + 1) +
                         "月" + std::to_string(tm.tm_mday) + "日");

    Current("C:\\a.txt");
    Choose(true, "查看属性");
    Current("C:\\dir");
    Choose(false, "查看属性");
    // One message per command; the folder's own text is checked line by line below.
    ASSERT_EQ(services_.messages.size(), 2u);
    EXPECT_EQ(
        services_.messages[0].message,
        U8("文件: a.txt  的属性如下\r\n文件属性为：  只读  存档文件\r\n大小为： 2 KB\r\n创建于") +
            date);
    EXPECT_EQ(services_.messages[0].title, U8("信息："));
    EXPECT_EQ(services_.messages[0].buttonSet, 0);
    EXPECT_EQ(prim::SplitText(services_.messages[1].message, "\r\n")[1], U8("文件属性为：  目录"));
    EXPECT_EQ(prim::SplitText(services_.messages[1].message, "\r\n")[2], U8("大小为： 0 B"));
}

TEST_F(ActionsTest, OpenFolderAndRun) {
    TempDrives::Write(N("dir/a.txt"), "a");
    // A file opens its parent folder with a trailing backslash. A folder without a trailing
    // backslash opens its parent. A trailing backslash or a missing path opens nothing.
    const struct {
        const char* path;
        const char* opened;  // nullptr: nothing opened
    } cases[] = {{"C:\\dir\\a.txt", "C:\\dir\\"},
                 {"C:\\dir", "C:\\"},
                 {"C:\\dir\\", nullptr},
                 {"C:\\none", nullptr}};
    for (const auto& c : cases) {
        // Cleared for each case, so the count covers only this case's command.
        services_.shellCalls.clear();
        Current(c.path);
        Choose(false, "打开目录");
        ASSERT_EQ(services_.shellCalls.size(), c.opened ? 1u : 0u) << c.path;
        if (c.opened) {
            EXPECT_EQ(services_.shellCalls[0].target, c.opened);
        }
    }
    for (const char* path : {"C:\\dir\\a.txt", "C:\\dir\\", ""}) {
        services_.shellCalls.clear();
        // The notes box is emptied first, so the text found below comes from this run alone.
        W().编辑框说明->SetContent("");
        Current(path);
        Choose(true, "运行该文件");
        // Only the existing file runs; the folder path and the empty path make no shell call.
        const bool runs = Text(path) == "C:\\dir\\a.txt";
        ASSERT_EQ(services_.shellCalls.size(), runs ? 1u : 0u) << path;
        if (runs) {
            EXPECT_EQ(services_.shellCalls[0].operation, 4);
        }
        // The run note is expected in every case, including those where nothing runs.
        EXPECT_EQ(prim::FindText(W().编辑框说明->Content(), U8("运行文件只是调用该文件"), false),
                  1);
    }
    // Properties and delete do nothing either with a folder path ending in "\".
    Current("C:\\dir\\");
    Choose(false, "查看属性");
    Choose(false, "删除文件");
    EXPECT_TRUE(services_.messages.empty());
    EXPECT_EQ(TempDrives::Read(N("dir/a.txt")), "a");
}

// A warning always comes first, then the prompts listed per case. In the answers, 0 goes on and 1
// stops. For example, ReadOnly with {0, 0, 1} passes the warning and the read-only prompt, then
// stops at the final prompt.
TEST_F(ActionsTest, DeleteAsksInOrderAndKeepsWhatWasRefused) {
    const Text warn = U8("本程序删除的文件不能在回收站找到，删除前请确认！");
    const Text sure = U8("真的要删除吗？\r\n");
    const Text ro = U8("这是一个只读文件，真的要删除吗？\r\n");
    const Text sys = U8("这是一个系统文件，真的要删除吗？\r\n");
    const Text dir = U8("这是一个文件夹，删除的话会把文件夹里所有文件全部删除！确认吗？");
    const Text done = U8("已删除");
    enum Kind { Plain, ReadOnly, ReadOnlySystem, Folder, FolderWithReadOnly };
    struct Case {
        Kind kind;
        std::deque<int> answers;  // after the warning, which answers too
        std::vector<Text> asked;  // after the warning; P is "C:\x"
        bool gone;
        bool stillReadOnly;
    };
    const Text p = "C:\\x";
    const Case cases[] = {
        {Plain, {0, 0}, {sure + p, done}, true, false},
        {Plain, {0, 1}, {sure + p}, false, false},
        {ReadOnly, {0, 0, 0}, {ro + p, sure + p, done}, true, false},
        {ReadOnly, {0, 1}, {ro + p}, false, true},
        {ReadOnly, {0, 0, 1}, {ro + p, sure + p}, false, false},
        {ReadOnlySystem, {0, 0, 0}, {sys + p, sure + p}, false, true},  // cannot go: read-only
        {Folder, {0, 0}, {dir, done}, true, false},
        {Folder, {0, 1}, {dir}, false, false},
        {FolderWithReadOnly, {0, 0, 0}, {dir, sure + p}, false, false},
    };
    // SCOPED_TRACE labels any failure with the index of its case.
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(k++);
        // Rewritten each round to show that a delete touches nothing beside x.
        TempDrives::Write(N("keep.txt"), "keep");
        switch (c.kind) {
            case Plain:
            case ReadOnly:
                TempDrives::Write(N("x"), "x");
                if (c.kind == ReadOnly)
                    chmod(N("x").c_str(), 0444);
                break;
            case ReadOnlySystem:
                // A FIFO with mode 0444 is expected to draw the system-file prompt and to survive
                // all three yes answers.
                ASSERT_EQ(mkfifo(N("x").c_str(), 0444), 0);
                break;
            case Folder:
                TempDrives::Write(N("x/a.txt"), "a");
                TempDrives::Write(N("x/sub/b.txt"), "b");
                break;
            case FolderWithReadOnly:
                TempDrives::Write(N("x/a.txt"), "a");
                TempDrives::Write(N("x/ro.txt"), "r");
                chmod(N("x/ro.txt").c_str(), 0444);
                break;
        }
        services_.messages.clear();
        // The queue is consumed one answer per prompt, in order.
        services_.messageAnswers = c.answers;
        Current(p);
        Choose(false, "删除文件");
        std::vector<Text> expected{warn};
        expected.insert(expected.end(), c.asked.begin(), c.asked.end());
        EXPECT_EQ(Messages(), expected);
        EXPECT_EQ(TempDrives::Exists(N("x")), !c.gone);
        // A completed delete empties the path box; a refused one leaves p there.
        EXPECT_EQ(W().编辑框3->Content(), c.gone ? "" : p);
        EXPECT_EQ(TempDrives::Read(N("keep.txt")), "keep");
        struct stat st;
        if (!c.gone) {
            // lstat reads x itself, whether it is a file, a FIFO or a folder.
            ASSERT_EQ(lstat(N("x").c_str(), &st), 0);
            // When the read-only prompt is accepted and the next prompt refused, x is expected to
            // have lost its read-only bit. When the read-only prompt itself is refused, the bit
            // stays.
            EXPECT_EQ((st.st_mode & S_IWUSR) == 0, c.stillReadOnly);
        }
        if (c.kind == Folder && !c.gone) {
            EXPECT_EQ(TempDrives::Read(N("x/sub/b.txt")), "b");
        }
        // The folder holding a read-only file stays, with only that file left inside.
        if (c.kind == FolderWithReadOnly) {
            EXPECT_EQ(TempDrives::Read(N("x/ro.txt")), "r");
            EXPECT_FALSE(TempDrives::Exists(N("x/a.txt")));
        }
        // Clears whatever is left of x so the next case starts from nothing.
        std::string rm = "rm -rf '" + N("x") + "'";
        ASSERT_EQ(std::system(rm.c_str()), 0);
    }
}

TEST_F(ActionsTest, DeleteFromTheResultListRemovesTheFirstEqualItemAndRelists) {
    TempDrives::Write(N("d/a.txt"), "a");
    TempDrives::Write(N("d/b.txt"), "b");
    // Both panes point at C:\\d, so the file box can be checked after the delete relists it.
    W().目录框1->SetDirectory("C:\\d");
    W().文件框1->SetDirectory("C:\\d");
    for (const char* t : {"C:\\d\\a.txt", "other", "C:\\d\\a.txt"})
        W().列表框1->AddItem(t);
    Current("C:\\d\\a.txt");
    Choose(true, "删除文件");
    // Of the two equal items, only the first is removed.
    EXPECT_EQ(Results(), (std::vector<Text>{"other", "C:\\d\\a.txt"}));
    EXPECT_FALSE(TempDrives::Exists(N("d/a.txt")));
    EXPECT_EQ(TempDrives::Read(N("d/b.txt")), "b");
    auto* files = Find<QListWidget>("文件框1");
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), "b.txt");
    EXPECT_EQ(services_.messages.back().message, U8("已删除"));
}

TEST_F(ActionsTest, MoveFromTheFileBoxLogsEachFileAndItsOutcome) {
    TempDrives::Write(N("src/a.txt"), "a");
    TempDrives::Write(N("src/b.txt"), "bb");
    TempDrives::Write(N("src/c.txt"), "c");
    // A folder already named b.txt at the target makes b's move fail.
    TempDrives::MakeFolder(Drives().Native('D', "target/b.txt"));  // b cannot go there
    W().目录框1->SetDirectory("C:\\src");
    W().文件框1->SetDirectory("C:\\src");
    auto* files = Find<QListWidget>("文件框1");
    ASSERT_EQ(files->count(), 3);
    // Only the first two listed files are selected; c.txt stays unselected and untouched.
    files->item(0)->setSelected(true);
    files->item(1)->setSelected(true);
    // The queued answer is what the folder picker returns.
    services_.folderAnswers = {"D:\\target"};
    Choose(false, "移动到");
    EXPECT_EQ(services_.pickerTitles, std::vector<Text>{U8("要把文件移动到")});
    // The chosen folder is logged with a backslash added. Each file gets a size line, then either
    // a success line or a failure line.
    EXPECT_EQ(W().编辑框说明->Content(),
              U8("任务：移动文件！\r\n要移动到的文件夹为：D:\\target\\\r\n"
                 "正在移动: C:\\src\\a.txt    文件大小: 1 B\r\n移动成功！！\r\n"
                 "正在移动: C:\\src\\b.txt    文件大小: 2 B\r\n"
                 "!!!!!!!注意!!!!!!!!移动文件： C:\\src\\b.txt  失败!\r\n移动文件完毕！\r\n"));
    // One beep, matching the one failed move.
    EXPECT_EQ(services_.beeps, 1);
    EXPECT_EQ(TempDrives::Read(Drives().Native('D', "target/a.txt")), "a");
    EXPECT_FALSE(TempDrives::Exists(N("src/a.txt")));
    EXPECT_EQ(TempDrives::Read(N("src/b.txt")), "bb");
    EXPECT_EQ(TempDrives::Read(N("src/c.txt")), "c");
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->item(0)->text(), "b.txt");
}

TEST_F(ActionsTest, MoveFromTheResultListRemovesEveryMovedItem) {
    TempDrives::Write(N("a.txt"), "a");
    TempDrives::MakeFolder(Drives().Native('D', "t"));
    for (const char* t : {"C:\\a.txt", "keep", "C:\\gone.txt", "C:\\a.txt"})
        W().列表框1->AddItem(t);
    // Selects C:\\a.txt and C:\\gone.txt. The second does not exist, so its size is logged as -1
    // B.
    app::ListSelectItem(*W().列表框1, 0, true);
    app::ListSelectItem(*W().列表框1, 2, true);
    services_.folderAnswers = {"D:\\t\\"};
    Choose(true, "移动到");
    // The later duplicate of C:\\a.txt and the missing C:\\gone.txt are expected to leave the list
    // as well.
    EXPECT_EQ(Results(), std::vector<Text>{"keep"});
    EXPECT_EQ(TempDrives::Read(Drives().Native('D', "t/a.txt")), "a");
    EXPECT_NE(prim::FindText(W().编辑框说明->Content(), U8("文件大小: -1 B"), false), -1);
    EXPECT_EQ(services_.beeps, 1);

    // A cancelled picker moves nothing.
    TempDrives::Write(N("b.txt"), "b");
    W().列表框1->AddItem("C:\\b.txt");
    // The picker's answer queue is now empty, so choosing the command gets no folder back.
    app::ListSelectItem(*W().列表框1, 1, true);
    Choose(true, "移动到");
    EXPECT_EQ(W().编辑框说明->Content(), U8("目标文件夹没选好！"));
    EXPECT_EQ(TempDrives::Read(N("b.txt")), "b");
    // The picker gave no folder, so the list keeps the new item and b.txt is not moved.
    EXPECT_EQ(Results(), (std::vector<Text>{"keep", "C:\\b.txt"}));
}

}  // namespace
}  // namespace windowtest
