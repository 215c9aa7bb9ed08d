// The three data files as the running program meets them: linked elsewhere,
// huge, or sparse and 64 GiB long.
#include <unistd.h>

#include <QComboBox>
#include <chrono>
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
    // Milliseconds taken by `action`, for the record in the test's output.
    template <class F>
    static long long Ms(F action) {
        const auto start = std::chrono::steady_clock::now();
        action();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start)
            .count();
    }
};

// Data files that are links are neither read nor written through, and a
// dangling one is not written through when defaults are put in place.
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

// A sparse 64 GiB notes file behind a few MiB of notes: the start takes in
// whole lines up to the bound and leaves the file as it was.
TEST_F(DataFilesTest, SparseHugeNotesFileAtStart) {
    const std::string notes = App(DataFile::ExtensionNotes);
    std::string lines;
    while (lines.size() < 3 * data::kExtensionNotesMaxBytes)
        lines += ".abc\r\n" + std::string(40, 'n') + "\r\n";
    TempDrives::Write(notes, lines);
    std::error_code error;
    std::filesystem::resize_file(notes, 64ull << 30, error);
    if (error)
        GTEST_SKIP() << "no sparse files here";
    std::printf("start with a 64 GiB notes file: %lld ms\n", Ms([&] { Start(); }));

    const prim::Text& taken = W().state.notesText;
    EXPECT_LE(taken.size(), data::kExtensionNotesMaxBytes);
    EXPECT_GT(taken.size(), data::kExtensionNotesMaxBytes - 48);
    EXPECT_EQ(taken, lines.substr(0, taken.size()));
    EXPECT_EQ(taken.substr(taken.size() - 2), "\r\n");
    EXPECT_EQ(std::filesystem::file_size(notes), 64ull << 30);
    TempDrives::Remove(notes);
}

// A 50 MB type list fills the drop-down and the search's check from its
// bounded start only; an extension listed past the bound is not offered, since the
// offer's line would be written in the middle of the list.
TEST_F(DataFilesTest, HugeTypeListAndSystemNotesAreTakenInUpToTheBound) {
    const std::string list = App(DataFile::ExtensionList);
    std::string lines;
    int count = 0;
    while (lines.size() < 50u * 1000 * 1000) {
        char line[16];
        std::snprintf(line, sizeof line, "e%07d\r\n", count++);
        lines += line;
    }
    TempDrives::Write(list, lines);
    const std::string system = App(DataFile::SystemFileNotes);
    const std::string oneLine(45u * 1000 * 1000, 'S');
    TempDrives::Write(system, oneLine + " NEEDLE.DLL\r\n");
    Start();

    Click("单选框搜后缀");
    auto* combo = Find<QComboBox>("组合框1");
    std::printf("type box drop-down with a 50 MB list: %lld ms\n", Ms([&] {
                    combo->showPopup();
                    combo->hidePopup();
                }));
    const int within = static_cast<int>(data::kExtensionListMaxBytes / 10);
    EXPECT_EQ(combo->count(), within);
    EXPECT_EQ(combo->itemText(within - 1), QString::asprintf("e%07d", within - 1));

    services_.messageAnswers = {0};
    SearchByType("e0000007");
    EXPECT_TRUE(services_.messages.empty()) << "listed within the bound";
    SearchByType("e4000000");  // far past the bound
    EXPECT_TRUE(services_.messages.empty()) << "past the bound: nothing offered";
    EXPECT_EQ(TempDrives::Read(list), lines);

    W().state.selectedFileName = "NEEDLE.DLL";
    std::printf("system notes lookup in a 45 MB one-line file: %lld ms\n",
                Ms([&] { Click("按钮查看文件解说"); }));
    EXPECT_EQ(W().编辑框说明->Content(), U8("这文件没有记录入库"));
    EXPECT_EQ(TempDrives::Read(system), oneLine + " NEEDLE.DLL\r\n");
}

}  // namespace
}  // namespace windowtest
