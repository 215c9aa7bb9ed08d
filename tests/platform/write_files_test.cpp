// WriteFileBytes and CreateNewFileBytes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "primitives/codepage.h"
#include "primitives/files.h"
#include "support/temp_drives.h"

using prim::Text;
using testsupport::On;
using testsupport::TempDrives;

namespace {

// One row of the table run for both WriteFileBytes and CreateNewFileBytes; setUp prepares drive C
// and may be null, and name is the native path under C read back after the write.
struct WriteCase {
    const char* what;
    std::function<void(TempDrives&)> setUp;
    Text path;
    bool result;
    // What the native path "C/<name>" holds afterwards; nullopt: nothing readable.
    const char* name;
    std::optional<std::string> after;
    On on = On::Both;
};

// Both writers get the same bytes "new", so a row expecting "new" afterwards shows that the write
// went through.
void RunCase(const WriteCase& c, bool createNew) {
    if (!testsupport::Here(c.on))
        return;
    TempDrives drives;
    if (c.setUp)
        c.setUp(drives);
    // Opened whether or not setUp made held.txt; without it the number is 0, which CloseFile below
    // ignores, as the file-number tests show for zero.
    int held = prim::OpenFile(drives.P("C:\\held.txt"));  // a file in use, when there is one
    bool ok = createNew ? prim::CreateNewFileBytes(drives.P(c.path), "new")
                        : prim::WriteFileBytes(drives.P(c.path), "new");
    EXPECT_EQ(ok, c.result) << c.what;
    // Read while held.txt is still open, so the "file in use" row sees what the refused write left
    // in place.
    EXPECT_EQ(TempDrives::Read(drives.Native('C', c.name)), c.after) << c.what;
    prim::CloseFile(held);
}

// Longer than "new", so a write that kept the old tail instead of emptying the file would show in
// the result.
void Existing(TempDrives& d) {
    TempDrives::Write(d.Native('C', "f.txt"), "old and longer");
}
void ReadOnly(TempDrives& d) {
    Existing(d);
    TempDrives::SetReadOnly(d.Native('C', "f.txt"));
}
// Makes f.txt a folder with a file inside, so a refused write can be checked by the inner file
// still reading "kept".
void Folder(TempDrives& d) {
    TempDrives::Write(d.Native('C', "f.txt/inner"), "kept");
}
void Held(TempDrives& d) {
    TempDrives::Write(d.Native('C', "held.txt"), "held");
}
// The link points at a name that does not exist; target.txt staying unreadable shows nothing was
// created through the link.
void Dangling(TempDrives& d) {
    ASSERT_TRUE(TempDrives::Link(d.Native('C', "target.txt"), d.Native('C', "f.txt")));
}
void LinkToFile(TempDrives& d) {
    TempDrives::Write(d.Native('C', "target.txt"), "outside");
    ASSERT_TRUE(TempDrives::Link(d.Native('C', "target.txt"), d.Native('C', "f.txt")));
}
void ReadOnlyFolder(TempDrives& d) {
    TempDrives::MakeFolder(d.Native('C', "ro"));
    TempDrives::SetReadOnly(d.Native('C', "ro"));
}

// Rows marked On::Posix are skipped by RunCase where they do not apply.
TEST(WriteFileBytes, CreatesOrEmptiesOrRefuses) {
    const WriteCase cases[] = {
        {"new file", nullptr, "C:\\f.txt", true, "f.txt", "new"},
        {"longer file", Existing, "C:\\f.txt", true, "f.txt", "new"},
        {"read-only file", ReadOnly, "C:\\f.txt", false, "f.txt", "old and longer"},
        {"name taken by a folder", Folder, "C:\\f.txt", false, "f.txt/inner", "kept"},
        {"missing folder", nullptr, "C:\\no\\f.txt", false, "no/f.txt", std::nullopt},
        {"under a regular file", Existing, "C:\\f.txt\\x", false, "f.txt", "old and longer"},
        {"trailing separator", nullptr, "C:\\f.txt\\", false, "f.txt", std::nullopt},
        {"empty path", nullptr, "", false, "app", std::nullopt},
        {"file in use", Held, "C:\\held.txt", false, "held.txt", "held"},
        // A read-only folder still takes new files on Windows; links need rights there.
        {"read-only folder", ReadOnlyFolder, "C:\\ro\\f.txt", false, "ro/f.txt", std::nullopt,
         On::Posix},
        {"dangling link", Dangling, "C:\\f.txt", false, "target.txt", std::nullopt, On::Posix},
        {"link to a file", LinkToFile, "C:\\f.txt", false, "target.txt", "outside", On::Posix},
    };
    for (const auto& c : cases)
        RunCase(c, false);
}

TEST(WriteFileBytes, EmptyBlockLeavesAnEmptyFile) {
    TempDrives drives;
    Existing(drives);
    EXPECT_TRUE(prim::WriteFileBytes(drives.P("C:\\f.txt"), ""));
    EXPECT_EQ(TempDrives::Read(drives.Native('C', "f.txt")), "");
    // A name outside ASCII on drive D and a block holding a NUL: all three bytes are written, not
    // cut at the NUL.
    EXPECT_TRUE(
        prim::WriteFileBytes(drives.P(prim::U8("D:\\测试文件.txt")), std::string("a\0b", 3)));
    EXPECT_EQ(TempDrives::Read(drives.Native('D', "测试文件.txt")), std::string("a\0b", 3));
}

// Besides names already taken by a file, a folder or a link, the rows cover parent folders that
// are missing or read-only.
TEST(CreateNewFileBytes, NeverTouchesAnExistingName) {
    const WriteCase cases[] = {
        {"new file", nullptr, "C:\\f.txt", true, "f.txt", "new"},
        {"existing file", Existing, "C:\\f.txt", false, "f.txt", "old and longer"},
        {"read-only file", ReadOnly, "C:\\f.txt", false, "f.txt", "old and longer"},
        {"folder", Folder, "C:\\f.txt", false, "f.txt/inner", "kept"},
        {"dangling link", Dangling, "C:\\f.txt", false, "target.txt", std::nullopt, On::Posix},
        {"link to a file", LinkToFile, "C:\\f.txt", false, "target.txt", "outside", On::Posix},
        {"missing folder", nullptr, "C:\\no\\f.txt", false, "no/f.txt", std::nullopt},
        {"read-only folder", ReadOnlyFolder, "C:\\ro\\f.txt", false, "ro/f.txt", std::nullopt,
         On::Posix},
    };
    for (const auto& c : cases)
        RunCase(c, true);
}

}  // namespace
