// The main window on both backends, driven through its controls: the start,
// the search-kind switch, the popup menus, the result list, message boxes and
// drops.
#include <gtest/gtest.h>

#include "app/window_description.h"
#include "app/window_ops.h"
#include "data/data_files.h"
#include "driven_window.h"
#include "primitives/codepage.h"
#include "primitives/files.h"
#include "primitives/services.h"

namespace windowtest {
namespace {

using prim::U8;
using testsupport::TempDrives;

// Converts each literal with U8, so Chinese expectations compare equal to the window's Text.
std::vector<Text> Texts(std::initializer_list<const char*> items) {
    std::vector<Text> out;
    for (const char* s : items)
        out.push_back(U8(s));
    return out;
}

// No start in SetUp(): each test calls Start() itself, after preparing any data files the start
// must meet.
class MainWindowTest : public DrivenWindowTest {
  protected:
    std::string RunFile(data::DataFile f) {
        return Drives().Native('C', "app/" + prim::TextToUtf8(data::FileName(f)));
    }
};

TEST_F(MainWindowTest, StartsWithTheDescribedControlsAndStates) {
    Start();
    EXPECT_EQ(w().window->Width(), app::kOuterWidth);
    EXPECT_TRUE(w().编辑框1->Visible());
    EXPECT_EQ(w().编辑框1->Content(), U8("砚舟"));
    EXPECT_FALSE(w().组合框1->Visible());
    EXPECT_EQ(w().组合框1->Content(), "txt");
    EXPECT_TRUE(w().单选框搜文件->Checked());
    EXPECT_FALSE(w().单选框搜后缀->Checked());
    EXPECT_TRUE(w().选择框2->Checked());
    EXPECT_FALSE(w().选择框指定位置->Checked());
    EXPECT_TRUE(w().按钮加入后缀->Disabled());
    EXPECT_EQ(d().Read("按钮搜索文件"), U8("开 始"));
    EXPECT_EQ(d().Read("按钮停止"), U8("停 止"));
    EXPECT_FALSE(d().Exists("拖放对象1"));  // the window itself is the drop target
    EXPECT_NE(w().编辑框说明->Content().find(U8("本软件完全免费，无任何限制！\r\n")), Text::npos);
    EXPECT_TRUE(d().Items("列表框1").empty());

    // Part 0 is 400 wide and part 1 takes the rest of the outer width; a part that does not exist,
    // such as 5, reads as 0.
    EXPECT_EQ(app::StatusGetPartWidth(*w().状态条1, 0), 400);
    EXPECT_EQ(app::StatusGetPartWidth(*w().状态条1, 1), app::kOuterWidth - 400);
    EXPECT_EQ(app::StatusGetPartWidth(*w().状态条1, 5), 0);
}

TEST_F(MainWindowTest, FirstStartWritesTheDataFilesAndLaterStartsKeepEdits) {
    Start();
    // The first start writes every file of kStartupOrder with its default bytes and keeps the
    // notes file open, its handle nonzero.
    for (data::DataFile f : data::kStartupOrder)
        EXPECT_EQ(TempDrives::Read(RunFile(f)), data::DefaultBytes(f));
    EXPECT_EQ(w().state.notesText, data::DefaultBytes(data::DataFile::ExtensionNotes));
    EXPECT_NE(w().state.notesFile, 0);
    // The window is closed before the files are edited, so the second start meets them as written
    // here.
    driver_.reset();

    // An existing file is kept even when empty, and the notes are taken from the edited file, not
    // from the defaults.
    TempDrives::Write(RunFile(data::DataFile::ExtensionList), "");
    TempDrives::Write(RunFile(data::DataFile::ExtensionNotes), ".abc\r\nmine\r\n");
    Start();
    EXPECT_EQ(TempDrives::Read(RunFile(data::DataFile::ExtensionList)), "");
    EXPECT_EQ(w().state.notesText, ".abc\r\nmine\r\n");
}

TEST_F(MainWindowTest, AFolderInPlaceOfTheNotesLeavesThemEmpty) {
    // A folder where the notes file belongs leaves no handle and no notes, yet the start still
    // writes the system notes after it.
    TempDrives::MakeFolder(RunFile(data::DataFile::ExtensionNotes));
    Start();
    EXPECT_EQ(w().state.notesFile, 0);
    EXPECT_EQ(w().state.notesText, "");
    EXPECT_TRUE(TempDrives::Read(RunFile(data::DataFile::SystemFileNotes)).has_value());
}

TEST_F(MainWindowTest, ClosingTheWindowClosesEveryFile) {
    Start();
    const int f = prim::OpenFile(P("C:\\app\\") + data::FileName(data::DataFile::ExtensionList));
    ASSERT_NE(f, 0);
    const int notes = w().state.notesFile;
    ASSERT_NE(notes, 0);
    // CloseLater only queues the close and Pump() runs it; afterwards reads through both handles,
    // including one the test opened itself, give empty text.
    d().CloseLater();
    d().Pump();
    EXPECT_TRUE(d().Closed());
    EXPECT_EQ(prim::ReadAllText(f), "");
    EXPECT_EQ(prim::ReadAllText(notes), "");
}

TEST_F(MainWindowTest, RadioButtonsSwitchTheSearchBox) {
    Start();
    // The search-kind radios swap the visible box: by type shows 组合框1 and hides 编辑框1, and back
    // again.
    d().Click("单选框搜后缀");
    EXPECT_TRUE(w().单选框搜后缀->Checked());
    EXPECT_FALSE(w().单选框搜文件->Checked());
    EXPECT_TRUE(w().组合框1->Visible());
    EXPECT_FALSE(w().编辑框1->Visible());
    d().Click("单选框搜文件");
    EXPECT_TRUE(w().单选框搜文件->Checked());
    EXPECT_TRUE(w().编辑框1->Visible());
    EXPECT_FALSE(w().组合框1->Visible());
}

TEST_F(MainWindowTest, ContextMenusShowTheVisibleItems) {
    Start();
    app::ListAddItem(*w().列表框1, U8("C:\\甲.txt"));
    const struct {
        const char* control;
        std::vector<Text> items;
        bool fromResultList;
    } cases[] = {
        {"文件框1", Texts({"打开目录", "查看属性", "删除文件", "移动到", "运行该文件"}), false},
        {"列表框1",
         Texts({"打开目录", "查看属性", "从列表中删除", "删除文件", "移动到", "全部选择",
                "运行该文件"}),
         true},
    };
    for (const auto& c : cases) {
        // An empty answer dismisses the menu, so no action runs, and menuFromResultList records
        // which pane raised it.
        d().AnswerNextMenu(Text());  // dismissed: nothing runs
        d().RightClick(c.control);
        EXPECT_EQ(d().LastMenu(), c.items) << c.control;
        EXPECT_EQ(w().state.menuFromResultList, c.fromResultList) << c.control;
    }
    // Neither right click selected the listed item.
    EXPECT_TRUE(d().SelectedItems("列表框1").empty());
}

TEST_F(MainWindowTest, SelectAllAndRemoveFromTheListThroughTheMenu) {
    Start();
    for (const char* t : {"C:\\a.txt", "C:\\b.txt", "C:\\c.txt"})
        app::ListAddItem(*w().列表框1, t);
    // Pump() runs the window's pending work before the menu is chosen; the selection is then
    // checked both in the model and in the control.
    d().Pump();
    d().Choose("列表框1", U8("全部选择"));
    EXPECT_EQ(app::ListSelectedIndexes(*w().列表框1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(d().SelectedItems("列表框1"), (std::vector<int>{0, 1, 2}));

    // A plain click replaces the full selection with item 1, so only C:\b.txt is removed.
    d().ClickItem("列表框1", 1);
    d().Choose("列表框1", U8("从列表中删除"));
    EXPECT_EQ(d().Items("列表框1"), (std::vector<Text>{"C:\\a.txt", "C:\\c.txt"}));
}

TEST_F(MainWindowTest, ResultListOperationsAndClicks) {
    Start();
    app::ListBox& list = *w().列表框1;
    for (const char* t : {"C:\\一.txt", "C:\\二.txt", "C:\\三.txt"})
        app::ListAddItem(list, U8(t));
    // Indexes past the end or below zero give empty text and a false delete, leaving the list as
    // it was.
    EXPECT_EQ(app::ListItemText(list, 3), Text());
    EXPECT_EQ(app::ListItemText(list, -1), Text());
    EXPECT_FALSE(app::ListDeleteItem(list, -1));
    EXPECT_EQ(d().Items("列表框1"), Texts({"C:\\一.txt", "C:\\二.txt", "C:\\三.txt"}));

    // Writing the selection raises no event: 编辑框3 keeps its text.
    const Text before = w().编辑框3->Content();
    // ListSelectItem accepts an index only inside the list: 3 of three items is refused.
    EXPECT_TRUE(app::ListSelectItem(list, 0, true));
    EXPECT_TRUE(app::ListSelectItem(list, 2, true));
    EXPECT_FALSE(app::ListSelectItem(list, 3, true));
    EXPECT_EQ(app::ListSelectedIndexes(list), (std::vector<int>{0, 2}));
    d().Pump();
    EXPECT_EQ(d().SelectedItems("列表框1"), (std::vector<int>{0, 2}));
    EXPECT_EQ(w().编辑框3->Content(), before);

    // A right click keeps the selection as it was.
    d().AnswerNextMenu(Text());
    d().RightClick("列表框1");
    EXPECT_EQ(app::ListSelectedIndexes(list), (std::vector<int>{0, 2}));

    // A click selects one item and raises item selected; Ctrl+click adds one.
    d().ClickItem("列表框1", 1);
    EXPECT_EQ(app::ListSelectedIndexes(list), (std::vector<int>{1}));
    EXPECT_EQ(w().编辑框3->Content(), U8("C:\\二.txt"));
    d().ClickItem("列表框1", 2, true);
    EXPECT_EQ(app::ListSelectedIndexes(list), (std::vector<int>{1, 2}));
    // Ctrl+click sets 编辑框3 to the item just added, not to the first selected one.
    EXPECT_EQ(w().编辑框3->Content(), U8("C:\\三.txt"));

    // Deleting moves the later items up, selection included.
    EXPECT_TRUE(app::ListDeleteItem(list, 0));
    EXPECT_EQ(app::ListItemText(list, 0), U8("C:\\二.txt"));
    // With {1, 2} selected, deleting item 0 leaves {0, 1}, the same two files.
    EXPECT_EQ(app::ListSelectedIndexes(list), (std::vector<int>{0, 1}));
    EXPECT_EQ(d().SelectedItems("列表框1"), (std::vector<int>{0, 1}));
    app::ListClear(list);
    EXPECT_TRUE(d().Items("列表框1").empty());
    EXPECT_TRUE(app::ListSelectedIndexes(list).empty());
}

TEST_F(MainWindowTest, ComboClearEmptiesListAndField) {
    Start();
    // The first ComboClear removes what the start put in the box, so only the added doc is listed.
    app::ComboClear(*w().组合框1);
    app::ComboAddItem(*w().组合框1, "doc", 0);
    EXPECT_EQ(d().Items("组合框1"), std::vector<Text>{"doc"});
    app::ComboClear(*w().组合框1);
    EXPECT_TRUE(d().Items("组合框1").empty());
    EXPECT_EQ(w().组合框1->Content(), Text());
}

TEST_F(MainWindowTest, MessageBoxesShowChineseAndAnswer) {
    Start();
    const struct {
        int buttonSet, answer, result;
        std::vector<Text> shown;
    } cases[] = {
        {1, 1, 1, Texts({"要删除吗？", "确定", "取消"})},
        {1, 0, 0, Texts({"要删除吗？", "确定", "取消"})},
        {1, -1, 1, Texts({"要删除吗？", "确定", "取消"})},
        {0, -1, 0, Texts({"要删除吗？", "确定"})},  // OK only: Esc still means OK
    };
    // With OK and Cancel, an answer of -1 gives the same result as 1; with OK alone it gives 0,
    // the one button's result.
    for (const auto& c : cases) {
        services().messageAnswers = {c.answer};
        EXPECT_EQ(prim::MessageBox(U8("要删除吗？"), c.buttonSet), c.result);
        // LastBox lists the message first, then the buttons as shown.
        EXPECT_EQ(d().LastBox(), c.shown);
    }
}

TEST_F(MainWindowTest, DropsRaiseOneEventPerFormInOrder) {
    Start();
    std::vector<Text> got;
    // Seen where the window hands drops to the handlers, which are not run: a
    // dropped name that does not exist would take the panes elsewhere.
    d().ReplaceDropHandler([&](const Text& t) { got.push_back(t); });
    // DropData's fields are text, HTML, address and files, in that order.
    const struct {
        const char* what;
        WindowDriver::DropData data;
        std::vector<Text> events;
    } cases[] = {
        {"text", {U8("第一行\n第二行"), {}, {}, {}}, {U8("第一行\r\n第二行")}},
        {"HTML", {{}, U8("<b>粗体</b>"), {}, {}}, {U8("<b>粗体</b>")}},
        {"address", {{}, {}, "https://example.org/a", {}}, {"https://example.org/a"}},
        {"two files",
         {{}, {}, {}, {U8("C:\\甲.txt"), U8("C:\\乙 丙.txt")}},
         {U8("C:\\甲.txt\r\nC:\\乙 丙.txt\r\n")}},
        {"everything, in this order",
         {"words", "<a>x</a>", "https://example.org/x", {U8("C:\\甲.txt"), U8("C:\\乙.txt")}},
         {"words", "<a>x</a>", "https://example.org/x", U8("C:\\甲.txt\r\nC:\\乙.txt\r\n")}},
    };
    // Text drops have LF turned into CRLF, files come as one event with each name followed by
    // CRLF, and a drop holding every form raises text, HTML, address and files in that order.
    for (const auto& c : cases) {
        got.clear();
        d().Drop(c.data);
        EXPECT_EQ(got, c.events) << c.what;
    }
}

}  // namespace
}  // namespace windowtest
