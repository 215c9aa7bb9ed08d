// The pane handlers through controls without a window: the current path that
// every change writes, the go-to's cuts, and the drop texts.
#include <gtest/gtest.h>

#include "panes/panes.h"
#include "primitives/codepage.h"
#include "support/fake_window.h"
#include "support/temp_drives.h"

namespace {

using prim::Text;
using prim::U8;
using testsupport::TempDrives;

class PanesHandlers : public ::testing::Test {
  protected:
    std::string N(std::string_view below) { return drives_.Native('C', below); }
    TempDrives drives_{TempDrives::Options()};
    testsupport::FakeWindow f_;
};

TEST_F(PanesHandlers, GoToCutsAFilePathBackToItsFolder) {
    struct Case {
        const char* typed;
        const char* current;  // 编辑框3 after the click
        const char* folder;   // the directory box and the file box
    } cases[] = {
        {"C:\\abc", "C:\\abc\\", "C:\\abc\\"},
        {"C:\\abc\\a.txt", "C:\\abc", "C:\\abc"},
        {"C:\\a.b\\", "C:\\a.b\\", "C:\\a.b\\"},
        {"C:\\a.b\\淺", "C:\\a.b", "C:\\a.b"},  // 淺 ends in the byte of "\"
        {"C:\\淺\\籠.txt", "C:\\淺", "C:\\淺"},
        {"C:\\Windows\\", "C:\\Windows\\\\", "C:\\Windows\\\\"},
        {"C:\\dir\\readme", "C:\\dir\\readme\\", "C:\\dir\\readme\\"},
        {"", "\\", "\\"},
    };
    for (const Case& c : cases) {
        f_.编辑框3.content = U8(c.typed);
        panes::OnGoToClicked(f_.w);
        EXPECT_EQ(f_.编辑框3.content, U8(c.current)) << c.typed;
        EXPECT_EQ(f_.目录框1.directory, U8(c.folder)) << c.typed;
        EXPECT_EQ(f_.文件框1.directory, U8(c.folder)) << c.typed;
    }
    // No "\\" at all: the panes fall back to the program's folder.
    f_.编辑框3.content = "a.txt";
    panes::OnGoToClicked(f_.w);
    EXPECT_EQ(f_.编辑框3.content, "");
    EXPECT_EQ(f_.目录框1.directory, drives_.P("C:\\app"));
    EXPECT_EQ(f_.文件框1.directory, drives_.P("C:\\app"));
}

TEST_F(PanesHandlers, SelectionJoinsTheFolderAndTheNamesByCharacter) {
    TempDrives::Write(N("淺/籠.txt"), "");
    TempDrives::Write(N("淺/a;b"), "");
    TempDrives::Write(N("淺/a"), "");
    TempDrives::Write(N("淺/b"), "");
    const Text dir = drives_.P(U8("C:\\淺"));
    f_.目录框1.SetDirectory(dir);
    panes::OnDirectoryChanged(f_.w);
    EXPECT_EQ(f_.编辑框3.content, dir + "\\");
    struct Case {
        std::vector<const char*> names;
        const char* name;  // 编辑框3 is the folder, "\\", then this
        bool joined;
    } cases[] = {
        {{"籠.txt"}, "籠.txt", false},
        {{"a;b"}, "a;b", false},
        {{"a", "b"}, "a;b", true},
    };
    for (const Case& c : cases) {
        std::vector<Text> names;
        for (const char* n : c.names)
            names.push_back(U8(n));
        f_.文件框1.Select(names);
        panes::OnFileBoxSelectionChanged(f_.w);
        EXPECT_EQ(f_.编辑框3.content, dir + "\\" + U8(c.name));
        EXPECT_EQ(f_.w.state.joinedSelectionPath.empty(), !c.joined) << c.name;
    }
}

TEST_F(PanesHandlers, ADropShowsThePathAndItsFolder) {
    struct Case {
        const char* dropped;
        const char* folder;
    } cases[] = {
        {"C:\\abc\\a.txt", "C:\\abc"},
        {"C:\\淺\\籠.txt", "C:\\淺"},
        {"C:\\abc\\", "C:\\abc"},
        {"C:\\", "C:"},
        {"C:\\a\\x.txt\r\nC:\\a\\y.txt\r\n", "C:\\a\\x.txt\r\nC:\\a"},
    };
    for (const Case& c : cases) {
        panes::OnDropReceived(f_.w, U8(c.dropped));
        EXPECT_EQ(f_.编辑框3.content, U8(c.dropped));
        EXPECT_EQ(f_.目录框1.directory, U8(c.folder)) << c.dropped;
        EXPECT_EQ(f_.文件框1.directory, U8(c.folder)) << c.dropped;
    }
    // Words without a "\\": the panes show the program's folder.
    panes::OnDropReceived(f_.w, "just words");
    EXPECT_EQ(f_.编辑框3.content, "just words");
    EXPECT_EQ(f_.目录框1.directory, drives_.P("C:\\app"));
}

}  // namespace
