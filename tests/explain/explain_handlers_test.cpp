// The explanations through controls without a window, after a start that
// wrote the data files: extension notes read once at start, the system-file
// notes read at every click, and the type list read at every drop-down.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "explain/extension_notes.h"
#include "explain/system_file_notes.h"
#include "primitives/codepage.h"
#include "primitives/files.h"
#include "support/fake_window.h"
#include "support/temp_drives.h"

namespace {

using prim::Text;
using prim::U8;
using testsupport::TempDrives;

class ExplainHandlers : public ::testing::Test {
  protected:
    void SetUp() override { app::OnWindowCreated(f_.w); }
    void TearDown() override { app::OnWindowWillBeDestroyed(f_.w); }
    std::string App(std::string_view name) {
        return drives_.Native('C', "app/" + std::string(name));
    }
    TempDrives drives_{TempDrives::Options()};
    testsupport::FakeWindow f_;
};

TEST_F(ExplainHandlers, StartWritesTheDataFilesAndPointsThePanesAtD) {
    for (const char* name : {"后缀解说.txt", "后缀名列表.txt", "WINDOWS系统文件详解.txt"})
        EXPECT_TRUE(TempDrives::Exists(App(name))) << name;
    EXPECT_EQ(f_.编辑框3.content, "D:\\");
    EXPECT_EQ(f_.ops.tips.size(), 17u);
    EXPECT_TRUE(f_.ops.registered);
    EXPECT_FALSE(f_.w.state.notesText.empty());
}

TEST_F(ExplainHandlers, ExtensionNotesByDoubleClick) {
    f_.w.state.notesText = "x\r\n.TXT\r\ntext note\r\n.ab.c\r\nc note\r\n.last";
    struct Case {
        const char* selected;
        const char* shown;  // the start of the explanation box
        bool addDisabled;
    } cases[] = {
        {"readme.txt", ".TXT\r\ntext note", true},  // letter case ignored
        {"x.c", ".ab.c\r\nc note", true},           // the header's last extension counts
        {"y.last", ".last", true},                  // a header on the last line shows alone
        {"noext", "这个文件没有后缀", false},
        {"z.tx", "这个类型文件没有记录！", false},  // same start, other length
    };
    for (const Case& c : cases) {
        f_.按钮加入后缀.disabled = !c.addDisabled;
        f_.w.state.selectedFileName = U8(c.selected);
        explain::OnFileBoxDoubleClick(f_.w);
        EXPECT_EQ(prim::FindText(f_.编辑框说明.content, U8(c.shown), false), 1)
            << c.selected << ": " << f_.编辑框说明.content;
        if (std::string_view(c.selected) != "noext") {
            EXPECT_EQ(f_.按钮加入后缀.disabled, c.addDisabled) << c.selected;
        }
    }
}

TEST_F(ExplainHandlers, SystemNotesAreReadAgainAtEveryClick) {
    f_.w.state.selectedFileName = "NOTEPAD.EXE";
    explain::OnSystemFileNotesClicked(f_.w);
    EXPECT_NE(prim::FindText(f_.编辑框说明.content, "NOTEPAD.EXE", true), -1);
    EXPECT_EQ(f_.状态条1.parts[1], U8("搜索完成"));

    TempDrives::Write(App("WINDOWS系统文件详解.txt"), "a.dll  one\r\nnotepad.exe  edited\r\n");
    explain::OnSystemFileNotesClicked(f_.w);
    EXPECT_EQ(f_.编辑框说明.content, "notepad.exe  edited");
    f_.w.state.selectedFileName = "missing.sys";
    explain::OnSystemFileNotesClicked(f_.w);
    EXPECT_EQ(f_.编辑框说明.content, U8("这文件没有记录入库"));
}

TEST_F(ExplainHandlers, TheTypeListIsReadAtEveryDropDown) {
    explain::OnExtensionComboPopup(f_.w);
    ASSERT_EQ(f_.组合框1.items.size(), 16u);
    EXPECT_EQ(f_.组合框1.items.front(), "txt");
    TempDrives::Write(App("后缀名列表.txt"), "a\r\nb;c\r\n");
    explain::OnExtensionComboPopup(f_.w);
    EXPECT_EQ(f_.组合框1.items, (std::vector<Text>{"a", "b;c"}));
}

}  // namespace
