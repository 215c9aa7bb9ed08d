// The browsing panes and drops where they need the Qt window itself.
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeWidget>
#include <QUrl>

#include "app/window_ops.h"
#include "data/data_files.h"
#include "panes/panes.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

// Fixture whose SetUp builds C:\abc holding a.txt and b.txt plus a root file C:\a.txt, then starts
// the window; its helpers drive the file box and read the directory tree as a user would.
class PanesTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The folders and files are made before Start(), so they already exist when the window
        // first reads the drives.
        Drives().MakeFolder(Drives().Native('C', "abc"));
        Drives().Write(Drives().Native('C', "abc/a.txt"), "a");
        Drives().Write(Drives().Native('C', "abc/b.txt"), "b");
        Drives().Write(Drives().Native('C', "a.txt"), "root");
        Start();
    }
    // Selects the named rows of the file box as a user does: click, then Ctrl+click.
    void SelectFiles(std::initializer_list<const char*> names) {
        // The first name is a plain click, which replaces any earlier selection; each later name
        // is a Ctrl+click, which adds its row.
        auto* box = Find<QListWidget>("文件框1");
        bool first = true;
        for (const char* n : names) {
            auto items = box->findItems(QString::fromUtf8(n), Qt::MatchExactly);
            // The name must match exactly one row, so a missing or duplicated name fails here;
            // ASSERT_EQ in a helper returns only from the helper, not from the test.
            ASSERT_EQ(items.size(), 1) << n;
            QTest::mouseClick(box->viewport(), Qt::LeftButton,
                              first ? Qt::NoModifier : Qt::ControlModifier,
                              box->visualItemRect(items[0]).center());
            first = false;
        }
    }
    void DoubleClickFile(const char* name) {
        auto* box = Find<QListWidget>("文件框1");
        auto items = box->findItems(QString::fromUtf8(name), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name;
        QPoint at = box->visualItemRect(items[0]).center();
        // A single click comes before the double click, so the view already has the pressed item
        // when the double click arrives.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
        DoubleClick(box->viewport(), at);
    }
    QStringList TreeChain() {
        QStringList chain;
        auto* tree = Find<QTreeWidget>("目录框1");
        // Walks down from the first top-level item and returns an empty list when the tree has
        // none; for example, C: with abc expanded gives "C:", "abc".
        for (QTreeWidgetItem* i = tree->topLevelItemCount() ? tree->topLevelItem(0) : nullptr; i;) {
            chain << i->text(0);
            QTreeWidgetItem* next = nullptr;
            // When several children are expanded or current, the loop overwrites next each time,
            // so the last such child is followed; the walk stops where no child qualifies.
            for (int k = 0; k < i->childCount(); ++k)
                if (i->child(k)->isExpanded() || i->child(k) == tree->currentItem())
                    next = i->child(k);
            i = next;
        }
        return chain;
    }
};

// Qt only: picks the invented drive C: in the drive box (shared twins: PanesTest in window_common).
TEST_F(PanesTest, DriveAndDirectoryChangesSetTheCurrentPath) {
    auto* drive = Find<QComboBox>("驱动器框1");
    drive->setCurrentIndex(0);
    // setCurrentIndex alone does not emit QComboBox::activated, which Qt sends only for user
    // choices, so the test emits it by hand.
    emit drive->activated(0);
    EXPECT_EQ(W().编辑框3->Content(), "C:\\");
    EXPECT_EQ(W().文件框1->Directory(), "C:\\");
    // At the root only the file a.txt is expected; the folder abc does not appear as a row.
    EXPECT_EQ(Find<QListWidget>("文件框1")->count(), 1);

    auto* tree = Find<QTreeWidget>("目录框1");
    QTreeWidgetItem* abc = nullptr;
    for (int k = 0; k < tree->topLevelItem(0)->childCount(); ++k)
        if (tree->topLevelItem(0)->child(k)->text(0) == "abc")
            abc = tree->topLevelItem(0)->child(k);
    ASSERT_NE(abc, nullptr);
    // The directory box keeps no trailing backslash ("C:\abc"), while the current-path edit box
    // gets one ("C:\abc\").
    DoubleClick(tree->viewport(), tree->visualItemRect(abc).center());
    EXPECT_EQ(W().目录框1->Directory(), "C:\\abc");
    EXPECT_EQ(W().编辑框3->Content(), "C:\\abc\\");
    EXPECT_EQ(W().文件框1->Directory(), "C:\\abc");

    SelectFiles({"a.txt"});
    EXPECT_EQ(W().编辑框3->Content(), "C:\\abc\\a.txt");
    // The plain click on a.txt replaces the single selection before Ctrl+click adds b.txt; both
    // names are joined with ';' behind the shared directory.
    SelectFiles({"a.txt", "b.txt"});
    EXPECT_EQ(W().state.selectedFileName, "a.txt;b.txt");
    EXPECT_EQ(W().编辑框3->Content(), "C:\\abc\\a.txt;b.txt");
    // Ctrl+click both away: nothing selected.
    auto* box = Find<QListWidget>("文件框1");
    // Rows 0 and 1 are a.txt and b.txt in that order, and each Ctrl+click toggles its row off.
    for (int k = 0; k < 2; ++k)
        QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          box->visualItemRect(box->item(k)).center());
    EXPECT_EQ(W().state.selectedFileName, "");
    EXPECT_EQ(W().编辑框3->Content(), "C:\\abc\\");

    // At a drive root the directory box ends in "\".
    drive->setCurrentIndex(0);
    emit drive->activated(0);
    // At the root the file name follows the drive's own backslash, giving "C:\a.txt" and not
    // "C:\\a.txt".
    SelectFiles({"a.txt"});
    EXPECT_EQ(W().编辑框3->Content(), "C:\\a.txt");
}

// Sends a whole drag and drop of `mime` onto `target`, as Qt delivers it.
void DropOn(QWidget* target, QMimeData* mime) {
    QPoint at = target->rect().center();
    // The drop is only sent after the enter event is accepted; the caller keeps ownership of mime
    // and deletes it after the events are sent.
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
}

// Qt only: X11 drags onto each Qt widget (shared twin: DropsRaiseOneEventPerFormInOrder).
TEST_F(PanesTest, DropsFromDesktopProgramsReachTheHandlerAnywhere) {
    const QString a = QString::fromStdString(Drives().Native('C', "abc/a.txt"));
    const QString b = QString::fromStdString(Drives().Native('C', "abc/b.txt"));
    // The list is hit on its viewport here, while the text drop below goes to the list widget
    // itself.
    QWidget* targets[] = {Find("标签1"), Find("编辑框3"), Find<QTableView>("列表框1")->viewport()};
    for (QWidget* target : targets) {
        // A file manager: the file list, and the same files again as plain text.
        auto* files = new QMimeData;
        files->setUrls({QUrl::fromLocalFile(a)});
        files->setText(QUrl::fromLocalFile(a).toString());
        DropOn(target, files);
        EXPECT_EQ(W().编辑框3->Content(), "C:\\abc\\a.txt") << target->objectName().toStdString();
        // In every drop case the expected directory is the edit box's text cut before its last
        // backslash: "C:\abc\a.txt" gives "C:\abc".
        EXPECT_EQ(W().目录框1->Directory(), "C:\\abc");
        delete files;
    }
    auto* two = new QMimeData;
    two->setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    DropOn(Find("编辑框说明"), two);
    // Each dropped file is followed by "\r\n"; cutting that text before its last backslash gives
    // the expected directory, with the first path still in it.
    EXPECT_EQ(W().编辑框3->Content(), "C:\\abc\\a.txt\r\nC:\\abc\\b.txt\r\n");
    EXPECT_EQ(W().目录框1->Directory(), "C:\\abc\\a.txt\r\nC:\\abc");
    delete two;

    // A browser link: URL and text; the URL comes last and decides.
    auto* link = new QMimeData;
    link->setUrls({QUrl("https://example.org/a/b.html")});
    link->setText("https://example.org/a/b.html");
    link->setHtml("<a href=\"https://example.org/a/b.html\">链接</a>");
    DropOn(Find("标签2"), link);
    EXPECT_EQ(W().编辑框3->Content(), "https://example.org/a/b.html");
    delete link;

    // A text selection.
    auto* text = new QMimeData;
    text->setText(QString::fromUtf8("C:\\abc\\选中的字"));
    DropOn(Find("列表框1"), text);
    EXPECT_EQ(W().编辑框3->Content(), U8("C:\\abc\\选中的字"));
    EXPECT_EQ(W().目录框1->Directory(), "C:\\abc");
    delete text;
}

}  // namespace
}  // namespace windowtest
