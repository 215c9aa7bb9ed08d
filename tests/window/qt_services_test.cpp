// The real Qt message box: its title, its buttons and what each key answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "primitives/codepage.h"
#include "primitives/drives.h"
#include "primitives/services.h"
#include "support/temp_drives.h"
#include "ui/qt/folder_picker.h"
#include "ui/qt/qt_services.h"
#include "ui/qt/qt_text.h"

namespace {

// icon starts true, so if the timer never finds a box the EXPECT_FALSE on it fails instead of
// passing silently.
struct Seen {
    QString title;
    QString text;
    int buttons = 0;
    bool icon = true;
};

// Answers the box that is about to show with `answer`, noting what it looked like.
int Ask(std::function<int()> open, std::function<void(QMessageBox*)> answer, Seen& seen) {
    // The zero-delay timer fires inside the modal loop that open() starts, while the box is the
    // active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // ASSERT_NE returns only from the lambda, so a missing box is reported without crashing on
        // the null pointer.
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.buttons = static_cast<int>(box->buttons().size());
        seen.icon = box->icon() != QMessageBox::NoIcon;
        answer(box);
    });
    return open();
}

void Key(QMessageBox* box, Qt::Key key) {
    QTest::keyClick(box, key);
}

// Qt only: the Qt message box's keys (shared twin: MessageBoxesShowChineseAndAnswer).
TEST(QtMessageBox, AnswersAsTheContractSays) {
    ui::QtServices services;
    // Installing the Qt services makes prim::MessageBox show a real QMessageBox; the last line
    // uninstalls them before this local object is destroyed.
    prim::InstallServices(&services);
    // buttonSet 0 gives OK only and 1 gives OK and Cancel; result 0 stands for OK and 1 for
    // Cancel.
    struct Case {
        int buttonSet;
        std::function<void(QMessageBox*)> answer;
        int result;
        const char* what;
    };
    // Esc on an OK-only box still answers 0 (OK), while Esc on OK/Cancel answers 1.
    const Case cases[] = {
        {0, [](QMessageBox* b) { Key(b, Qt::Key_Escape); }, 0, "Esc on OK only"},
        {0, [](QMessageBox* b) { Key(b, Qt::Key_Return); }, 0, "Enter on OK only"},
        {1, [](QMessageBox* b) { Key(b, Qt::Key_Escape); }, 1, "Esc on OK/Cancel"},
        {1, [](QMessageBox* b) { Key(b, Qt::Key_Return); }, 0, "Enter: OK is the default"},
        {1, [](QMessageBox* b) { b->button(QMessageBox::Cancel)->click(); }, 1, "Cancel"},
        {1, [](QMessageBox* b) { b->button(QMessageBox::Ok)->click(); }, 0, "OK"},
    };
    for (const Case& c : cases) {
        Seen seen;
        int result =
            Ask([&] { return prim::MessageBox(prim::U8("第一行\r\n第二行"), c.buttonSet); },
                c.answer, seen);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(seen.title, QString::fromUtf8("信息：")) << c.what;
        // The "\r\n" in the message reaches the box as a single "\n".
        EXPECT_EQ(seen.text, QString::fromUtf8("第一行\n第二行")) << c.what;
        // The button count is buttonSet + 1: set 0 shows one button, set 1 shows two.
        EXPECT_EQ(seen.buttons, c.buttonSet + 1) << c.what;
        EXPECT_FALSE(seen.icon) << c.what;
    }
    Seen seen;
    // The third argument replaces the default title "信息：".
    Ask([] { return prim::MessageBox("x", 0, prim::U8("标题")); },
        [](QMessageBox* b) { Key(b, Qt::Key_Return); }, seen);
    EXPECT_EQ(seen.title, QString::fromUtf8("标题"));
    prim::InstallServices(nullptr);
}

// The real folder picker, answered as a person does: open the drive, open the
// folders, pick one, 确定; or 取消.
// Qt only: the Qt folder picker; the Win32 window uses the shell's.
TEST(QtFolderPicker, GivesDrivePathsOrNothing) {
    testsupport::TempDrives drives;
    // Two folders differ only in their trailing bytes; "tgt\xFF" holds a byte that is never valid
    // UTF-8, and the case choosing it must get back that folder's own path.
    testsupport::TempDrives::MakeFolder(drives.Native('D', "目标/内层"));
    testsupport::TempDrives::MakeFolder(drives.Native('D', "tgt\xFF"));
    testsupport::TempDrives::MakeFolder(drives.Native('D', "tgt\xEF\xBF\xBD"));
    ui::QtServices services;
    struct Case {
        std::vector<std::string> chain;  // under drive D:; empty with no drive: cancel
        bool pick;
        prim::Text expected;
    };
    // An empty chain picks D: itself and gives "D:\"; a pick of false presses 取消 and gives an
    // empty result.
    const Case cases[] = {
        {{}, true, "D:\\"},
        {{"目标"}, true, prim::U8("D:\\目标")},
        {{"目标", "内层"}, true, prim::U8("D:\\目标\\内层")},
        {{"tgt\xFF"}, true, prim::DrivePathFromNative(drives.Native('D', "tgt\xFF"))},
        {{"目标"}, false, ""},
    };
    for (const Case& c : cases) {
        QString title;
        QStringList drivesShown, buttons;
        // The timer runs inside the picker's modal loop, which BrowseForFolder below opens; it
        // records what the picker shows and then answers.
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<ui::FolderPicker*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            title = picker->windowTitle();
            for (QPushButton* b : picker->findChildren<QPushButton*>())
                buttons << b->text();
            QTreeWidget* tree = picker->Tree();
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                drivesShown << tree->topLevelItem(i)->text(0);
            // Index 1 is D:, because the picker lists C: and then D:, as the checks after the call
            // confirm.
            QTreeWidgetItem* at = tree->topLevelItem(1);  // D:
            for (const std::string& native : c.chain) {
                // Each level is expanded first, as a person opens it, before its children are
                // searched.
                tree->expandItem(at);
                const QString shown =
                    ui::ToQ(prim::DrivePathFromNative(drives.Native('D', native)).substr(3));
                QTreeWidgetItem* next = nullptr;
                for (int i = 0; i < at->childCount(); ++i)
                    if (at->child(i)->text(0) == shown.section('\\', -1))
                        next = at->child(i);
                ASSERT_NE(next, nullptr) << native;
                at = next;
            }
            // The click selects the reached item, then whichever push button reads 确定 or 取消 is
            // clicked.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(at).center());
            for (QPushButton* b : picker->findChildren<QPushButton*>())
                if (b->text() == QString::fromUtf8(c.pick ? "确定" : "取消"))
                    b->click();
        });
        // BrowseForFolder is called on the services object directly, so it is not installed for
        // this test.
        EXPECT_EQ(services.BrowseForFolder(prim::U8("要把文件移动到")), c.expected);
        EXPECT_EQ(title, QString::fromUtf8("要把文件移动到"));
        EXPECT_EQ(buttons, QString::fromUtf8("确定 取消").split(' '));
        ASSERT_EQ(drivesShown.size(), 2);
        EXPECT_TRUE(drivesShown[0].startsWith(QString::fromUtf8("C: （硬盘）")));
        EXPECT_TRUE(drivesShown[1].startsWith("D:"));
    }
}

// The opener's URL carries a name's exact bytes, also where they are not UTF-8.
// Qt only: the URLs handed to the desktop's opener.
TEST(QtOpener, UrlsNameTheExactFile) {
    testsupport::TempDrives drives;
    const std::string odd = drives.Native('C', "bad\xFF.txt");
    testsupport::TempDrives::Write(odd, "x");
    const prim::Text path = prim::DrivePathFromNative(odd);
    const QUrl url = ui::ShellUrl(path);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "file");
    // The raw \xFF byte stays in the URL as %FF rather than being replaced.
    EXPECT_TRUE(url.toEncoded().endsWith("/bad%FF.txt")) << url.toEncoded().toStdString();
    // Percent-decoding the URL's path gives back the native path byte for byte.
    EXPECT_EQ(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString(),
        odd);
    const QUrl folder = ui::ShellUrl(prim::U8("D:\\目标 #1"));
    // The space and '#' stay part of the file name, so toLocalFile gives back the native path.
    EXPECT_EQ(folder.toLocalFile().toStdString(), drives.Native('D', "目标 #1"));
    // A web address passes through unchanged, and a drive letter with no mapping gives an invalid
    // URL.
    EXPECT_EQ(ui::ShellUrl("https://example.org/a?b=1").toString(), "https://example.org/a?b=1");
    EXPECT_FALSE(ui::ShellUrl("Q:\\nowhere").isValid()) << "no such drive, no address";
}

}  // namespace
