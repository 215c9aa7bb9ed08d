// Drags as other programs send them: which drop events each raises, which are
// refused, and dropped names that are not UTF-8.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>

#include "primitives/drives.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

using testsupport::TempDrives;

class DropsTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        TempDrives::Write(Drives().Native('C', "abc/a.txt"), "a");
        Start();
        auto handler = window_->onDrop;
        window_->onDrop = [this, handler](app::MainWindow& w, const Text& t) {
            raised_.push_back(t);
            handler(w, t);
        };
    }
    // The whole drag onto `target`: false when the window refuses it at the
    // enter, in which case nothing is dropped.
    bool Drag(QWidget* target, const QMimeData& mime) {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    // A file:// URL from native bytes, as a file manager percent-encodes it.
    static QByteArray FileUrl(const std::string& native) {
        return "file://" + QByteArray(native.data(), static_cast<qsizetype>(native.size()))
                               .toPercentEncoding("/");
    }
    std::vector<Text> raised_;
};

// Qt only: MIME types and charsets as X11 programs offer them (shared twin:
// DropsRaiseOneEventPerFormInOrder).
TEST_F(DropsTest, EachOfferedFormRaisesOneEventAndNothingElseDoes) {
    const QByteArray a = FileUrl(Drives().Native('C', "abc/a.txt"));
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QByteArray>> formats;
        std::vector<Text> events;  // empty: refused
    };
    const Case cases[] = {
        {"file list alone", {{"text/uri-list", a + "\r\n"}}, {"C:\\abc\\a.txt"}},
        {"two files",
         {{"text/uri-list", a + "\r\n" + a + "\r\n"}},
         {"C:\\abc\\a.txt\r\nC:\\abc\\a.txt\r\n"}},
        {"web address alone",
         {{"text/uri-list", "https://example.org/x\r\n"}},
         {"https://example.org/x"}},
        {"HTML alone", {{"text/html", "<b>粗</b>"}}, {U8("<b>粗</b>")}},
        {"text in GBK", {{"text/plain;charset=GBK", "\xD6\xD0\xCE\xC4"}}, {U8("中文")}},
        {"text, HTML, address, in this order",
         {{"text/uri-list", "https://example.org/x"},
          {"text/html", "<a>x</a>"},
          {"text/plain", "words"}},
         {"words", "<a>x</a>", "https://example.org/x"}},
        {"an image alone", {{"image/png", QByteArray("\x89PNG\r\n", 6)}}, {}},
        {"text in a charset nobody knows", {{"text/plain;charset=x-no-such", "abc"}}, {}},
        {"a file of another machine", {{"text/uri-list", "file://elsewhere/etc/passwd"}}, {}},
    };
    for (const Case& c : cases) {
        QMimeData mime;
        for (const auto& [format, data] : c.formats)
            mime.setData(QString::fromLatin1(format), data);
        W().编辑框3->SetContent("before");
        raised_.clear();
        const bool accepted = Drag(Find<QTableView>("列表框1")->viewport(), mime);
        EXPECT_EQ(accepted, !c.events.empty()) << c.what;
        EXPECT_EQ(raised_, c.events) << c.what;
        if (c.events.empty()) {
            EXPECT_EQ(W().编辑框3->Content(), "before") << c.what;
        }
    }
}

// A dropped name holding the byte 0xFF stays that name: deleting it leaves the
// U+FFFD look-alike beside it untouched.
// Qt only: a file name that is not UTF-8 exists on POSIX only.
TEST_F(DropsTest, ANameThatIsNotUtf8IsDeletedExactly) {
    const std::string chosen = Drives().Native('C', "abc/bad\xFF.txt");
    const std::string lookAlike = Drives().Native('C', "abc/bad\xEF\xBF\xBD.txt");
    TempDrives::Write(chosen, "chosen");
    TempDrives::Write(lookAlike, "look-alike");
    QMimeData mime;
    mime.setData("text/uri-list", FileUrl(chosen) + "\r\n");
    ASSERT_TRUE(Drag(Find("标签1"), mime));
    ASSERT_EQ(raised_.size(), 1u);
    EXPECT_EQ(prim::NativePathFromDrivePath(W().编辑框3->Content()), chosen);

    services_.messageAnswers = {0, 0, 0};
    static_cast<ui::MenuItemAdapter*>(W().删除文件)->onSelected();
    EXPECT_FALSE(TempDrives::Exists(chosen));
    EXPECT_EQ(TempDrives::Read(lookAlike), "look-alike");
}

}  // namespace
}  // namespace windowtest
