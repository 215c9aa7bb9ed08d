// The explanations, over the default data files that the start wrote: a
// type's note on a double click in the file box, a system file's note from
// 查看文件解说, and the type list at every drop-down.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/data_files.h"
#include "driven_window.h"
#include "primitives/codepage.h"

namespace windowtest {
namespace {

using prim::U8;
using testsupport::TempDrives;

// Thirteen files, each holding "x", are written on drive D before Start(), so the window's first
// listing of D:\files already holds them.
class ExplainTest : public DrivenWindowTest {
  protected:
    void SetUp() override {
        DrivenWindowTest::SetUp();
        // The names mix upper- and lower-case extensions, one name with no extension, one type
        // with no note, and names such as ALC.EXE and A that are only parts of names in the system
        // notes.
        for (const char* name : {"a.JPG", "x.AIF", "x.asp", "readme", "x.qqq", "a.txt", "b.doc",
                                 "calc.exe", "ALC.EXE", "A", "USER32.DLL", "NOTEPAD.EXE", "b.txt"})
            TempDrives::Write(Drives().Native('D', std::string("files/") + name), "x");
        Start();
        ShowFiles();
    }
    void ShowFiles() {
        w().目录框1->SetDirectory(P("D:\\files"));
        w().文件框1->SetDirectory(P("D:\\files"));
    }
    // A name that is not listed gives the item count, one past the last index.
    int IndexOf(const char* name) {
        const std::vector<Text> names = d().Items("文件框1");
        return static_cast<int>(std::find(names.begin(), names.end(), Text(name)) - names.begin());
    }
    // Clicks the names, the later ones with Ctrl.
    void Select(std::initializer_list<const char*> names) {
        // The first click is plain, so it replaces any earlier selection; Select({"a.txt",
        // "b.txt"}) leaves exactly those two selected.
        bool first = true;
        for (const char* n : names) {
            d().ClickItem("文件框1", IndexOf(n), !first);
            first = false;
        }
    }
    std::string DataPath(data::DataFile f) {
        return Drives().Native('C', "app/" + prim::TextToUtf8(data::FileName(f)));
    }
    // Splits the built-in default bytes on CRLF, not the file on disk, so the expectations follow
    // the defaults whatever a test later writes there.
    static prim::TextList Lines(data::DataFile f) {
        return prim::SplitText(data::DefaultBytes(f), "\r\n");
    }
    // The header line of the first entry for `ext`, and its description.
    static std::pair<Text, Text> Entry(const char* ext) {
        prim::TextList l = Lines(data::DataFile::ExtensionNotes);
        // A header is the exact line "." + ext and its description the next line; i + 1 < size
        // keeps l[i + 1] in range, and an empty pair means no header matched.
        for (size_t i = 0; i + 1 < l.size(); ++i)
            if (l[i] == std::string(".") + ext)
                return {l[i], l[i + 1]};
        return {};
    }
};

TEST_F(ExplainTest, ExtensionNotesOfTheDefaults) {
    // Upper-case names are paired with lower-case entries, so the lookup of a type's note folds
    // letter case: a.JPG shows the .jpg entry.
    const struct {
        const char* name;  // double-clicked
        const char* entry;
    } cases[] = {{"a.JPG", "jpg"}, {"x.AIF", "aif"}, {"x.asp", "asp"}, {"b.doc", "doc"}};
    for (const auto& c : cases) {
        d().DoubleClickItem("文件框1", IndexOf(c.name));
        auto [header, description] = Entry(c.entry);
        ASSERT_FALSE(header.empty()) << c.entry;
        EXPECT_EQ(w().编辑框说明->Content(), header + "\r\n" + description) << c.entry;
        EXPECT_EQ(w().状态条1->PartText(0), description) << c.entry;
        EXPECT_TRUE(w().按钮加入后缀->Disabled());
    }
    EXPECT_EQ(w().state.selectedExtension, "doc");

    d().DoubleClickItem("文件框1", IndexOf("readme"));
    EXPECT_EQ(w().编辑框说明->Content(), U8("这个文件没有后缀"));
    EXPECT_EQ(w().状态条1->PartText(0), U8("这个文件没有后缀"));
    EXPECT_EQ(w().state.selectedExtension, "doc") << "kept from the last name with an extension";

    // Preset so the next check shows that a type with no note leaves the first status part
    // untouched.
    w().状态条1->SetText(0, "before");
    d().DoubleClickItem("文件框1", IndexOf("x.qqq"));
    EXPECT_EQ(
        w().编辑框说明->Content(),
        U8("这个类型文件没有记录！如果你知道该类型文件说明，可以在本程序目录下找到‘后缀解说.txt’"
           "文件，并在里面加入你的说明！以后就可以正常查看该类型文件说明了！\r\n本程序地址： "
           "\r\n") +
            P("C:\\app\\"));
    EXPECT_EQ(w().状态条1->PartText(0), "before");
    EXPECT_FALSE(w().按钮加入后缀->Disabled()) << "no note: the add button is offered";
}

TEST_F(ExplainTest, SystemFileNotesOfTheDefaults) {
    prim::TextList l = Lines(data::DataFile::SystemFileNotes);
    auto firstWith = [&](const char* name) {
        for (const Text& line : l)
            if (line.rfind(name, 0) == 0)
                return line;
        return Text();
    };
    // ALC.EXE yields the CALC.EXE line and A the first line, so the lookup takes the first line
    // holding the name anywhere, in any case; two names joined by ";" hold no recorded name.
    const struct {
        std::initializer_list<const char*> select;
        Text expected;
    } cases[] = {
        {{"calc.exe"}, U8("CALC.EXE - 计算器应用程序 ")},
        {{"ALC.EXE"}, U8("CALC.EXE - 计算器应用程序 ")},
        {{"A"}, l.front()},
        {{"USER32.DLL"}, firstWith("USER32.DLL")},
        {{"NOTEPAD.EXE"}, firstWith("NOTEPAD.EXE")},
        {{"a.txt", "b.txt"}, U8("这文件没有记录入库")},
    };
    for (const auto& c : cases) {
        Select(c.select);
        d().Click("按钮查看文件解说");
        EXPECT_EQ(w().编辑框说明->Content(), c.expected) << *c.select.begin();
        EXPECT_EQ(w().状态条1->PartText(1), U8("搜索完成"));
    }
    EXPECT_NE(firstWith("USER32.DLL").find(U8("V　↑")), Text::npos);
}

TEST_F(ExplainTest, SystemNotesAreReadAtEveryClickExtensionNotesOnlyAtStart) {
    const std::string system = DataPath(data::DataFile::SystemFileNotes);
    const std::string notes = DataPath(data::DataFile::ExtensionNotes);
    // While the window runs, the system notes get a line appended and the extension notes a new
    // first entry; only the first change shows before a restart.
    TempDrives::Write(system, *TempDrives::Read(system) + "X.QQQ - added while running \r\n");
    TempDrives::Write(notes, ".qqq\r\nadded while running\r\n" + *TempDrives::Read(notes));
    Select({"x.qqq"});
    d().Click("按钮查看文件解说");
    EXPECT_EQ(w().编辑框说明->Content(), "X.QQQ - added while running ");
    d().DoubleClickItem("文件框1", IndexOf("x.qqq"));
    EXPECT_NE(w().编辑框说明->Content().find(U8("这个类型文件没有记录")), Text::npos);

    // Resetting the driver closes the window; the new start reads the extension notes again, and
    // the panes must be pointed at D:\files anew.
    driver_.reset();
    Start();
    ShowFiles();
    d().DoubleClickItem("文件框1", IndexOf("x.qqq"));
    // The note is header and description joined by one CRLF, without the file's trailing one.
    EXPECT_EQ(w().编辑框说明->Content(), ".qqq\r\nadded while running");
}

TEST_F(ExplainTest, NothingSelectedChangesNothing) {
    w().编辑框说明->SetContent("keep");
    d().Click("按钮查看文件解说");
    EXPECT_EQ(w().编辑框说明->Content(), "keep");
}

TEST_F(ExplainTest, TypeListIsRefilledAtEveryDropDown) {
    d().Click("单选框搜后缀");
    // The size staying at 16 over two rounds shows each drop-down empties the list before filling
    // it.
    for (int round = 0; round < 2; ++round) {
        d().DropDown("组合框1");
        const std::vector<Text> items = d().Items("组合框1");
        ASSERT_EQ(items.size(), 16u);
        EXPECT_EQ(items.front(), "txt");
        EXPECT_EQ(items.back(), "mdb");
        EXPECT_EQ(w().组合框1->Content(), "") << "the typed text is cleared";
    }
}

}  // namespace
}  // namespace windowtest
