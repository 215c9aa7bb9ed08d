// The main window as it starts: controls, states, context menu, list and pane
// behaviour, and what startup does with the data files.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/window_description.h"
#include "app/window_ops.h"
#include "data/data_files.h"
#include "primitives/files.h"
#include "ui/qt/icon.h"
#include "ui/qt/result_list_view.h"
#include "ui/qt/small_widgets.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

using app::ListAddItem;
using app::ListItemCount;
using app::ListItemText;

// The texts of the context menu's next popup, which is then dismissed.
QStringList PopupTexts(std::function<void()> open) {
    QStringList texts;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                texts << a->text();
            menu->close();
        }
    });
    open();
    return texts;
}

// Qt only: Qt widget geometry, window flags and child order (Win32 twin:
// ControlsSitWhereTheTablePutsThem).
TEST_F(WindowTest, StartsWithTheDesignedGeometryAndFlags) {
    Start();
    EXPECT_EQ(window_->windowTitle(), QString::fromUtf8(app::kWindowTitle));
    EXPECT_EQ(W().window->Width(), 547);
    EXPECT_FALSE(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());

    // Every shown control sits where the description puts it, in creation order
    // (labels and edit boxes are raised above their neighbours afterwards).
    QWidget* previous = nullptr;
    for (const app::ControlSpec& c : app::ControlTable()) {
        QWidget* widget = Find(c.name.data());
        if (c.kind == app::ControlKind::DropTarget || c.kind == app::ControlKind::TipBox) {
            EXPECT_EQ(widget, nullptr);
            continue;
        }
        ASSERT_NE(widget, nullptr) << c.name;
        if (c.kind != app::ControlKind::StatusBar) {
            EXPECT_EQ(widget->geometry(), QRect(c.left, c.top, c.width, c.height)) << c.name;
        }
        if (qobject_cast<QLabel*>(widget) || dynamic_cast<app::EditBox*>(widget))
            continue;
        if (previous) {
            EXPECT_LT(window_->children().indexOf(previous), window_->children().indexOf(widget));
        }
        previous = widget;
    }
    auto* bar = Find("状态条1");
    EXPECT_EQ(bar->geometry().bottom(), window_->height() - 1);
    EXPECT_EQ(bar->width(), window_->width());
}

// Qt only: Qt tool tips and the status bar widget's parts (Win32 twin: the native tip control in
// StartsWithTheTipsStylesAndSizeOfAWin32Window).
TEST_F(WindowTest, StartupLaysOutTheStatusBarAndAttachesTips) {
    Start();
    app::StatusSetPartWidth(*W().状态条1, 1, -7);
    EXPECT_EQ(app::StatusGetPartWidth(*W().状态条1, 1), -1);
    auto* bar = static_cast<ui::StatusBarWidget*>(Find("状态条1"));
    EXPECT_EQ(bar->PartRect(1).right(), bar->width() - 1);

    EXPECT_EQ(Find("按钮转到")->toolTip().count('\n'), 6);
    EXPECT_TRUE(Find("标签1")->toolTip().isEmpty());
    int tips = 0;
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        tips += !child->toolTip().isEmpty();
    EXPECT_EQ(tips, 17);
    EXPECT_TRUE(window_->DropTargetRegistered());
    EXPECT_FALSE(W().window->RegisterDropTarget(W().window->WindowHandle()));
}

// Qt only: the speed of the Qt list model; the Win32 list's is measured by
// bench/result_list_win32_bench.
TEST_F(WindowTest, ResultListHoldsAMillionItemsWithoutAStall) {
    Start();
    app::ListBox& list = *W().列表框1;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 1000000; ++i)
        ListAddItem(list, "C:\\some\\folder\\file_" + std::to_string(i));
    // The view takes them in parts, one per pump, so that no pump holds the
    // window for long; the parts add up to every item.
    const QAbstractItemModel& rows = *static_cast<QTableView*>(Find("列表框1"))->model();
    W().window->ProcessEvents();
    EXPECT_GT(rows.rowCount(), 0);
    EXPECT_LE(rows.rowCount(), 100000);
    for (int pump = 0; pump < 200 && rows.rowCount() < 1000000; ++pump) {
        QTest::qWait(10);
        QApplication::processEvents();
    }
    EXPECT_EQ(rows.rowCount(), 1000000);
    EXPECT_EQ(ListItemCount(list), 1000000);
    EXPECT_EQ(ListItemText(list, 999999), "C:\\some\\folder\\file_999999");
    for (int i = 0; i < 1000000; ++i)
        app::ListSelectItem(list, i, true);
    EXPECT_EQ(app::ListSelectedIndexes(list).size(), 1000000u);
    EXPECT_LT(t.elapsed(), 5000);
}

// Qt only: the caret as the Qt widgets hold it (Win32 twin: EditBoxesCaretAndAppend).
TEST_F(WindowTest, EditBoxesPlaceTheCaretAndAppendAtTheEnd) {
    Start();
    W().编辑框1->SetContent("abc");
    W().编辑框1->SetSelectionStart(-1);
    auto* line = Find<QLineEdit>("编辑框1");
    EXPECT_EQ(line->cursorPosition(), 3);
    EXPECT_FALSE(line->hasSelectedText());

    auto* notes = Find<QPlainTextEdit>("编辑框说明");
    W().编辑框说明->SetContent("one\r\ntwo");
    QTextCursor c = notes->textCursor();
    c.setPosition(1);
    c.setPosition(2, QTextCursor::KeepAnchor);
    notes->setTextCursor(c);
    app::EditAppendText(*W().编辑框说明, "!\r\n");
    EXPECT_EQ(W().编辑框说明->Content(), "one\r\ntwo!\r\n");
    EXPECT_EQ(notes->textCursor().position(), notes->document()->characterCount() - 1);
    EXPECT_FALSE(notes->textCursor().hasSelection());
}

// Qt only: drive letters invented for the test exist on POSIX only; under wine the drives are the
// machine's (Win32 twin: DriveLetterOfAMissingDriveSelectsNothing).
TEST_F(WindowTest, DriveBoxDirectoryBoxAndFileBox) {
    Drives().MakeFolder(Drives().Native('C', "Windows/System"));
    Drives().MakeFolder(Drives().Native('C', "Windows/.hidden"));
    Drives().Write(Drives().Native('C', "Windows/b.txt"), "b");
    Drives().Write(Drives().Native('C', "Windows/A.txt"), "a");
    Start();
    auto* drive = Find<QComboBox>("驱动器框1");
    ASSERT_EQ(drive->count(), 2);
    EXPECT_TRUE(drive->itemText(0).startsWith(QString::fromUtf8("C: （硬盘）")));
    EXPECT_EQ(W().驱动器框1->DriveLetter(), "D");
    W().驱动器框1->SetDriveLetter("z");
    EXPECT_EQ(drive->currentIndex(), -1);
    EXPECT_EQ(W().驱动器框1->DriveLetter(), "C") << "the program's drive";
    W().驱动器框1->SetDriveLetter("c");
    EXPECT_EQ(W().驱动器框1->DriveLetter(), "C");

    W().目录框1->SetDirectory("C:\\\\Windows");
    EXPECT_EQ(W().目录框1->Directory(), "C:\\\\Windows");
    auto* tree = Find<QTreeWidget>("目录框1");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree->topLevelItem(0);
    EXPECT_EQ(top->text(0), "C:");
    ASSERT_EQ(top->childCount(), 1);
    QTreeWidgetItem* windows = top->child(0);
    EXPECT_EQ(windows->text(0), "Windows");
    ASSERT_EQ(windows->childCount(), 2);
    EXPECT_EQ(windows->child(0)->text(0), ".hidden");
    EXPECT_EQ(windows->child(1)->text(0), "System");

    // A double click on the top item makes it the whole chain.
    DoubleClick(tree->viewport(), tree->visualItemRect(top).center());
    EXPECT_EQ(W().目录框1->Directory(), "C:");
    EXPECT_EQ(W().编辑框3->Content(), "C:\\");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);  // app and Windows

    auto* files = Find<QListWidget>("文件框1");
    W().文件框1->SetDirectory("C:\\Windows");
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->item(0)->text(), "A.txt");
    EXPECT_EQ(files->item(1)->text(), "b.txt");
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualItemRect(files->item(1)).center());
    EXPECT_EQ(W().文件框1->SelectedNames(), "b.txt");
    EXPECT_EQ(W().编辑框3->Content(), "C:\\b.txt") << "the directory box still reads C:";
    W().文件框1->SetDirectory("C:\\Windows");
    EXPECT_EQ(W().文件框1->SelectedNames(), "b.txt") << "kept across a relist";
    W().文件框1->SetDirectory("C:\\nowhere");
    EXPECT_EQ(files->count(), 0);
    EXPECT_EQ(W().文件框1->SelectedNames(), "");
}

// Startup and the data files.
class StartupTest : public WindowTest {
  protected:
    std::string RunFile(data::DataFile f) {
        return Drives().Native('C', "app/" + prim::TextToUtf8(data::FileName(f)));
    }
};

// Qt only: needs a drive D: made for the test, which only the POSIX backend invents.
TEST_F(StartupTest, PanesOpenAtDriveD) {
    Drives().MakeFolder(Drives().Native('D', "sub"));
    Drives().Write(Drives().Native('D', "root.txt"), "x");
    Start();
    EXPECT_EQ(Find<QComboBox>("驱动器框1")->currentIndex(), 1);
    EXPECT_EQ(W().目录框1->Directory(), "D:\\");
    EXPECT_EQ(W().文件框1->Directory(), "D:\\");
    EXPECT_EQ(W().编辑框3->Content(), "D:\\");
    auto* tree = Find<QTreeWidget>("目录框1");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "D:");
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(Find<QListWidget>("文件框1")->count(), 1);
}

class NoDriveDTest : public StartupTest {
    testsupport::TempDrives::Options DriveOptions() override {
        testsupport::TempDrives::Options o;
        o.drives = {{'C', ""}, {'E', ""}};
        return o;
    }
};

// Qt only: needs a drive table without D:, which only the POSIX backend invents.
TEST_F(NoDriveDTest, PanesOpenAtTheProgramsDrive) {
    Start();
    EXPECT_EQ(Find<QComboBox>("驱动器框1")->currentIndex(), -1);
    EXPECT_EQ(W().编辑框3->Content(), "C:\\");
    EXPECT_EQ(W().目录框1->Directory(), "C:\\");
}

}  // namespace
}  // namespace windowtest

namespace windowtest {
namespace {

// Qt only: accessible names and Qt's Tab focus chain.
TEST_F(WindowTest, EveryControlHasANameAndTheKeyboardReachesThem) {
    Start();
    for (QWidget* w : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->objectName().isEmpty() || qobject_cast<QMenu*>(w))
            continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
    EXPECT_EQ(Find("编辑框3")->accessibleName(), QString::fromUtf8("当前目录"));
    EXPECT_EQ(Find("按钮转到")->accessibleName(), QString::fromUtf8("转到"));

    // Tab runs through the focusable controls along the layout, and comes back.
    QWidget* first = Find("编辑框1");
    first->setFocus();
    QStringList visited;
    QWidget* at = first;
    for (int k = 0; k < 30; ++k) {
        at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible() || !at->isEnabled())
            at = at->nextInFocusChain();
        if (at == first)
            break;
        visited << at->objectName();
    }
    EXPECT_EQ(visited.front(), QString::fromUtf8("单选框搜文件"));
    EXPECT_TRUE(visited.contains(QString::fromUtf8("列表框1")));
    EXPECT_LT(visited.indexOf(QString::fromUtf8("编辑框3")),
              visited.indexOf(QString::fromUtf8("目录框1")));

    // Enter presses the button that has the focus.
    auto* notes = Find<QAbstractButton>("按钮查看文件解说");
    int clicks = 0;
    QObject::connect(notes, &QAbstractButton::clicked, [&] { ++clicks; });
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);

    // Shift+F10 and the Menu key open the context menu on the list and the file box.
    for (const char* name : {"列表框1", "文件框1"}) {
        for (auto key : {std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                         std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()}}) {
            QWidget* list = Find(name);
            list->setFocus();
            const QStringList items =
                PopupTexts([&] { QTest::keyClick(list, key.first, key.second); });
            EXPECT_FALSE(items.isEmpty()) << name;
            EXPECT_EQ(W().state.menuFromResultList, std::string(name) == "列表框1") << name;
        }
    }
}

// Where controls overlap as laid out, labels and edit boxes lie on top, and the
// pictures are drawn for the screen's pixel ratio.
// Qt only: the stacking order of Qt sibling widgets and the device pixel ratio.
TEST_F(WindowTest, NothingCutsLabelsOrEditBoxesAndPicturesAreSharp) {
    Start();
    const QObjectList stack = window_->children();  // bottom to top
    auto rank = [](QWidget* w) {                    // labels over edit boxes over the rest
        if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull())
            return 2;
        return dynamic_cast<app::EditBox*>(w) ? 1 : 0;
    };
    int overlaps = 0;
    for (QObject* oa : stack)
        for (QObject* ob : stack) {
            auto *a = qobject_cast<QWidget*>(oa), *b = qobject_cast<QWidget*>(ob);
            if (!a || !b || !a->isVisible() || !b->isVisible() || rank(a) <= rank(b))
                continue;
            if (!a->geometry().intersects(b->geometry()))
                continue;
            ++overlaps;
            EXPECT_GT(stack.indexOf(a), stack.indexOf(b))
                << a->objectName().toStdString() << " under " << b->objectName().toStdString();
        }
    EXPECT_GE(overlaps, 2) << "标签4 over 编辑框说明, 编辑框3 over 驱动器框1";
    for (const char* name : {"图片框1", "图片框2"}) {
        const QPixmap pm = Find<QLabel>(name)->pixmap();
        EXPECT_EQ(pm.devicePixelRatio(), window_->devicePixelRatioF()) << name;
    }
    const QPixmap big = ui::DrawIcon(32, 2.0);
    EXPECT_EQ(big.size(), QSize(64, 64));
    EXPECT_EQ(big.deviceIndependentSize(), QSizeF(32, 32));
}

// What assistive technology is given: the status bar's parts as labels named by
// their texts, the result list as a list whose items are the paths.
// Qt only: QAccessible interfaces, which AT-SPI reads.
TEST_F(WindowTest, ScreenReadersGetTheStatusPartsAndTheResultPaths) {
    Start();
    StatusSetText(*W().状态条1, 0, U8("C:\\某个目录"));
    StatusSetText(*W().状态条1, 1, U8("正在搜索"));
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Find("状态条1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    QStringList parts;
    for (int i = 0; i < bar->childCount(); ++i) {
        EXPECT_EQ(bar->child(i)->role(), QAccessible::StaticText);
        parts << bar->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(parts, QString::fromUtf8("C:\\某个目录|正在搜索").split('|'));

    for (const char* p : {"C:\\a.txt", "C:\\目录\\b.txt", "D:\\c"})
        W().列表框1->AddItem(U8(p));
    static_cast<ui::ResultListView*>(Find("列表框1"))->Flush();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Find("列表框1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 3);
    QStringList items;
    for (int i = 0; i < list->childCount(); ++i) {
        EXPECT_EQ(list->child(i)->role(), QAccessible::ListItem);
        EXPECT_EQ(list->indexOfChild(list->child(i)), i);
        items << list->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(items, QString::fromUtf8("C:\\a.txt|C:\\目录\\b.txt|D:\\c").split('|'));
    W().列表框1->DeleteItem(0);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QString::fromUtf8("C:\\目录\\b.txt"));
    ListClear(*W().列表框1);
    EXPECT_EQ(list->childCount(), 0);
}

}  // namespace
}  // namespace windowtest
