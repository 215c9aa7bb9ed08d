// The data files as the running program meets them: huge, or sparse and
// 64 GiB long; the start and the lookups take in no more than their bounds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/data_files.h"
#include "driven_window.h"
#include "primitives/codepage.h"

namespace windowtest {
namespace {

using data::DataFile;
using prim::U8;
using testsupport::TempDrives;

class DataFilesTest : public DrivenWindowTest {
  protected:
    std::string App(DataFile f) {
        return Drives().Native('C', "app/" + prim::TextToUtf8(data::FileName(f)));
    }
    // Runs a by-type search for `extension` in a folder that does not exist.
    void SearchByType(const char* extension) {
        d().Click("单选框搜后缀");
        d().Type("组合框1", extension);
        if (!w().选择框指定位置->Checked())
            d().Click("选择框指定位置");
        w().目录框1->SetDirectory(P("C:\\nowhere"));
        d().Click("按钮搜索文件");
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

// A sparse 64 GiB notes file behind a few MiB of notes: the start takes in
// whole lines up to the bound and leaves the file as it was.
TEST_F(DataFilesTest, SparseHugeNotesFileAtStart) {
    const std::string notes = App(DataFile::ExtensionNotes);
    std::string lines;
    while (lines.size() < 3 * data::kExtensionNotesMaxBytes)
        lines += ".abc\r\n" + std::string(40, 'n') + "\r\n";
    TempDrives::MakeFolder(Drives().Native('C', "app"));
    if (!TempDrives::MakeFileOfLength(notes, 64ull << 30))
        GTEST_SKIP() << "no sparse files here";
    {
        // The notes written over its start, the length kept.
        std::fstream out(std::filesystem::u8path(notes),
                         std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(out.write(lines.data(), static_cast<std::streamsize>(lines.size())));
    }
    std::printf("start with a 64 GiB notes file: %lld ms\n", Ms([&] { Start(); }));

    const prim::Text& taken = w().state.notesText;
    EXPECT_LE(taken.size(), data::kExtensionNotesMaxBytes);
    EXPECT_GT(taken.size(), data::kExtensionNotesMaxBytes - 48);
    EXPECT_EQ(taken, lines.substr(0, taken.size()));
    EXPECT_EQ(taken.substr(taken.size() - 2), "\r\n");
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::u8path(notes)), 64ull << 30);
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

    d().Click("单选框搜后缀");
    std::printf("type box drop-down with a 50 MB list: %lld ms\n",
                Ms([&] { d().DropDown("组合框1"); }));
    const std::size_t within = data::kExtensionListMaxBytes / 10;
    const std::vector<Text> items = d().Items("组合框1");
    ASSERT_EQ(items.size(), within);
    char last[16];
    std::snprintf(last, sizeof last, "e%07d", static_cast<int>(within) - 1);
    EXPECT_EQ(items.back(), last);

    services().messageAnswers = {0};
    SearchByType("e0000007");
    EXPECT_TRUE(services().messages.empty()) << "listed within the bound";
    SearchByType("e4000000");  // far past the bound
    EXPECT_TRUE(services().messages.empty()) << "past the bound: nothing offered";
    EXPECT_EQ(TempDrives::Read(list), lines);

    w().state.selectedFileName = "NEEDLE.DLL";
    std::printf("system notes lookup in a 45 MB one-line file: %lld ms\n",
                Ms([&] { d().Click("按钮查看文件解说"); }));
    EXPECT_EQ(w().编辑框说明->Content(), U8("这文件没有记录入库"));
    EXPECT_EQ(TempDrives::Read(system), oneLine + " NEEDLE.DLL\r\n");
}

}  // namespace
}  // namespace windowtest
