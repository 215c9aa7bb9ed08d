// The window as a keyboard user meets it: the first focus, Tab, the drive box's
// keys and wheel, and the type box's typed text.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include "app/window_ops.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

class KeyboardTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    static QString Focused() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    // Presses `key` on whatever has the focus, as the keyboard would.
    static void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
};

// Qt only: the first focus and key events of the Qt widgets.
TEST_F(KeyboardTest, TypingRightAfterStartFillsTheKeywordBox) {
    EXPECT_EQ(Focused(), QString::fromUtf8("编辑框1"));
    const Text drive = W().驱动器框1->DriveLetter();
    QTest::keyClicks(QApplication::focusWidget(), "needle");
    EXPECT_EQ(W().编辑框1->Content(), "needle");
    EXPECT_EQ(W().驱动器框1->DriveLetter(), drive);
}

// Qt only: Qt's Tab focus chain.
TEST_F(KeyboardTest, TabAndShiftTabVisitEveryControlOnceInReadingOrder) {
    const QStringList expected = QString::fromUtf8(
                                     "编辑框1 单选框搜文件 单选框搜后缀 按钮搜索文件 按钮停止 "
                                     "驱动器框1 按钮查看文件解说 选择框指定位置 选择框2 "
                                     "编辑框3 按钮转到 目录框1 文件框1 列表框1 编辑框说明")
                                     .split(' ');
    const QString notes = Find<QPlainTextEdit>("编辑框说明")->toPlainText();
    QStringList forward{Focused()};
    for (int k = 0; k < expected.size(); ++k) {
        Press(Qt::Key_Tab);
        forward << Focused();
    }
    EXPECT_EQ(forward.mid(0, expected.size()), expected);
    EXPECT_EQ(forward.back(), expected.front()) << "the cycle closes";
    EXPECT_EQ(Find<QPlainTextEdit>("编辑框说明")->toPlainText(), notes) << "no tab typed";

    QStringList backward{Focused()};
    for (int k = 0; k < expected.size(); ++k) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(Focused());
    }
    EXPECT_EQ(backward, forward);

    // Enter stays a line break in the notes box.
    Find("编辑框说明")->setFocus();
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), QString::fromUtf8("编辑框说明"));
    EXPECT_EQ(Find<QPlainTextEdit>("编辑框说明")->toPlainText().size(), notes.size() + 1);
}

// Both radio buttons are Tab stops, yet they still exclude each other and a
// click on the checked one keeps it checked.
// Qt only: Space on Qt radio buttons that are each a Tab stop (shared twin:
// RadioButtonsSwitchTheSearchBox).
TEST_F(KeyboardTest, RadioButtonsStayExclusive) {
    for (const char* name : {"单选框搜后缀", "单选框搜后缀", "单选框搜文件"}) {
        Find(name)->setFocus();
        Press(Qt::Key_Space);
        const bool byType = std::string(name) == "单选框搜后缀";
        EXPECT_EQ(W().单选框搜后缀->Checked(), byType) << name;
        EXPECT_EQ(W().单选框搜文件->Checked(), !byType) << name;
        EXPECT_EQ(Find("组合框1")->isVisible(), byType) << "the click reached the handler";
    }
}

// The wheel and the keys on the closed drive box change nothing; a drive
// confirmed in the open list moves the panes.
// Qt only: the Qt combo box's wheel and keys (Win32 twin:
// ADriveCountsOnlyWhenConfirmedInTheDroppedList).
TEST_F(KeyboardTest, DriveChangesOnlyWhenConfirmedInTheList) {
    auto* box = Find<QComboBox>("驱动器框1");
    ASSERT_EQ(box->itemText(0).left(2), "C:");
    const Text drive = W().驱动器框1->DriveLetter();
    const Text path = W().编辑框3->Content();
    ASSERT_NE(drive, "C");

    const QPoint at = box->rect().center();
    for (int delta : {120, -120}) {
        QWheelEvent wheel(at, box->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    }
    box->setFocus();
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_C}) {
        Press(key);
        EXPECT_TRUE(box->view()->isVisible()) << "the key opens the list: " << key;
        EXPECT_EQ(W().驱动器框1->DriveLetter(), drive) << key;
        QTest::keyClick(box->view(), Qt::Key_Escape);
        EXPECT_FALSE(box->view()->isVisible());
    }
    EXPECT_EQ(W().驱动器框1->DriveLetter(), drive);
    EXPECT_EQ(W().编辑框3->Content(), path);

    // Home in the open list, then Enter: drive C is confirmed.
    Press(Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Home);
    EXPECT_EQ(W().编辑框3->Content(), path) << "moving in the list is no choice yet";
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_EQ(W().驱动器框1->DriveLetter(), "C");
    EXPECT_EQ(W().编辑框3->Content(), "C:\\");
    EXPECT_EQ(W().目录框1->Directory(), "C:\\");
}

// Once the type list holds items, typed text still stays as typed: «TXT» is
// not the listed «txt», so the search asks to add it.
// Qt only: the Qt combo box's completion of typed text (shared twin:
// UnlistedExtensionIsOfferedAndAppended).
TEST_F(KeyboardTest, TypeBoxKeepsWhatWasTyped) {
    testsupport::TempDrives::Write(Drives().Native('C', "app/后缀名列表.txt"),
                                   "txt\r\ntiff\r\njpg\r\ndoc\r\n");
    Click("选择框指定位置");
    W().目录框1->SetDirectory("C:\\nowhere");
    Click("单选框搜后缀");
    auto* box = Find<QComboBox>("组合框1");
    auto type = [&](const char* text) {
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        services_.messages.clear();
        services_.messageAnswers = {1};
        Find("按钮搜索文件")->setFocus();  // leaving the field, as a click on 开 始 does
        Click("按钮搜索文件");
    };
    type("doc");
    ASSERT_EQ(W().组合框1->ItemCount(), 4) << "the search filled the list";
    for (const char* typed : {"TXT", "tif", "jp"}) {
        type(typed);
        EXPECT_EQ(W().组合框1->Content(), typed);
        ASSERT_EQ(services_.messages.size(), 1u) << typed;
        EXPECT_EQ(services_.messages[0].message, U8("记录里没有这个后缀，是不是增加？")) << typed;
    }
    // A listed type chosen from the list is taken as it is listed.
    box->showPopup();
    QTest::keyClick(box->view(), Qt::Key_Home);
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_EQ(W().组合框1->Content(), "tiff");
}

}  // namespace
}  // namespace windowtest
