// Data files that are links, as the running Qt window meets them. The huge and
// sparse ones are shared with the Win32 window (tests/window_common/data_files_test.cpp).
#include <unistd.h>

#include <QComboBox>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/data_files.h"
#include "primitives/codepage.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

using data::DataFile;
using testsupport::TempDrives;

class DataFilesTest : public WindowTest {
  protected:
    std::string App(DataFile f) {
        return Drives().Native('C', "app/" + prim::TextToUtf8(data::FileName(f)));
    }
    std::string Outside(const char* name) { return Drives().Native('D', name); }
    static std::string LinkTarget(const std::string& link) {
        char buf[4096];
        const ssize_t n = readlink(link.c_str(), buf, sizeof buf);
        return n < 0 ? std::string() : std::string(buf, static_cast<std::size_t>(n));
    }
    // Runs a by-type search for `extension` in a folder that does not exist.
    void SearchByType(const char* extension) {
        Click("单选框搜后缀");
        Find<QComboBox>("组合框1")->setEditText(QString::fromUtf8(extension));
        if (!W().选择框指定位置->Checked())
            Click("选择框指定位置");
        W().目录框1->SetDirectory("C:\\nowhere");
        Click("按钮搜索文件");
    }
};

// Data files that are links are neither read nor written through, and a
// dangling one is not written through when defaults are put in place.
// Qt only: symbolic links as data files are made and refused on POSIX only.
TEST_F(DataFilesTest, LinkedDataFilesAreNeitherReadNorWritten) {
    const std::string secret = ".zzz\r\nsecret note\r\nsecret\r\n";
    TempDrives::Write(Outside("secret.txt"), secret);
    TempDrives::MakeFolder(Drives().Native('C', "app"));
    ASSERT_TRUE(TempDrives::Link(Outside("secret.txt"), App(DataFile::ExtensionList)));
    ASSERT_TRUE(TempDrives::Link(Outside("secret.txt"), App(DataFile::ExtensionNotes)));
    ASSERT_TRUE(TempDrives::Link(Outside("gone.txt"), App(DataFile::SystemFileNotes)));
    Start();

    EXPECT_EQ(W().state.notesText, "");
    EXPECT_FALSE(TempDrives::Exists(Outside("gone.txt")));

    Click("单选框搜后缀");
    auto* combo = Find<QComboBox>("组合框1");
    combo->showPopup();
    combo->hidePopup();
    EXPECT_EQ(combo->count(), 0);

    services_.messageAnswers = {0};
    SearchByType("qqq");
    ASSERT_EQ(services_.messages.size(), 1u) << "offered, but nothing is written";
    EXPECT_EQ(services_.messages[0].message, U8("记录里没有这个后缀，是不是增加？"));

    W().state.selectedFileName = "secret";
    Click("按钮查看文件解说");
    EXPECT_EQ(W().编辑框说明->Content(), U8("这文件没有记录入库"));

    EXPECT_EQ(TempDrives::Read(Outside("secret.txt")), secret);
    EXPECT_FALSE(TempDrives::Exists(Outside("gone.txt")));
    EXPECT_EQ(LinkTarget(App(DataFile::ExtensionList)), Outside("secret.txt"));
    EXPECT_EQ(LinkTarget(App(DataFile::ExtensionNotes)), Outside("secret.txt"));
    EXPECT_EQ(LinkTarget(App(DataFile::SystemFileNotes)), Outside("gone.txt"));
}

}  // namespace
}  // namespace windowtest
