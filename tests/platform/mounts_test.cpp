// File operations on file systems mounted inside the drives: a delete stops at
// them, a replacing write on a full one leaves the old contents.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "primitives/files.h"
#include "support/temp_drives.h"

using testsupport::TempDrives;

namespace {

// Mounts made by one test, undone when it ends, also when it fails half-way.
class Mounts {
  public:
    ~Mounts() {
        for (auto it = points_.rbegin(); it != points_.rend(); ++it)
            umount2(it->c_str(), MNT_DETACH);
    }
    bool Bind(const std::string& from, const std::string& at) {
        return Done(at, mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0);
    }
    bool Tmpfs(const std::string& at, const char* options = "size=1m") {
        return Done(at, mount("tmpfs", at.c_str(), "tmpfs", 0, options) == 0);
    }

  private:
    bool Done(const std::string& at, bool ok) {
        if (ok)
            points_.push_back(at);
        return ok;
    }
    std::vector<std::string> points_;
};

class DeleteAcrossMounts : public ::testing::Test {
  protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting needs root";
        TempDrives::Write(N("outside/precious.txt"), "p");
        TempDrives::Write(N("outside/deep/er.txt"), "e");
        TempDrives::Write(N("t/a.txt"), "a");
        TempDrives::Write(N("t/sub/b.txt"), "b");
        TempDrives::MakeFolder(N("t/sub/bound"));
        TempDrives::MakeFolder(N("t/ram"));
        if (!mounts_.Bind(N("outside"), N("t/sub/bound")) || !mounts_.Tmpfs(N("t/ram")))
            GTEST_SKIP() << "cannot mount here";
        TempDrives::Write(N("t/ram/r.txt"), "r");
    }
    std::string N(const std::string& p) const { return drives_.Native('C', p); }

    // Everything on the other file systems as it was.
    void ExpectMountsUntouched() {
        EXPECT_EQ(TempDrives::Read(N("outside/precious.txt")), "p");
        EXPECT_EQ(TempDrives::Read(N("outside/deep/er.txt")), "e");
        EXPECT_EQ(TempDrives::Read(N("t/sub/bound/precious.txt")), "p");
        EXPECT_EQ(TempDrives::Read(N("t/ram/r.txt")), "r");
    }

    TempDrives drives_;
    Mounts mounts_;  // unmounted before the drives are removed
};

TEST_F(DeleteAcrossMounts, LeavesMountsInsideAndRemovesTheRest) {
    // The folder cannot be emptied, so the delete reports failure.
    EXPECT_FALSE(prim::DeleteDirectory("C:\\t"));
    ExpectMountsUntouched();
    EXPECT_FALSE(TempDrives::Exists(N("t/a.txt")));
    EXPECT_FALSE(TempDrives::Exists(N("t/sub/b.txt")));
}

TEST_F(DeleteAcrossMounts, AMountPointGivenItselfIsNotEmptied) {
    EXPECT_FALSE(prim::DeleteDirectory("C:\\t\\sub\\bound"));
    EXPECT_FALSE(prim::DeleteDirectory("C:\\t\\ram\\"));
    ExpectMountsUntouched();
    EXPECT_EQ(TempDrives::Read(N("t/a.txt")), "a");
    EXPECT_EQ(TempDrives::Read(N("t/sub/b.txt")), "b");
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Replacing a file on a full disk fails before the old contents are touched.
TEST(ReplaceOnAFullDisk, OldContentsSurviveAndNoTemporaryFileIsLeft) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting needs root";
    TempDrives drives;
    Mounts mounts;  // unmounted before the drives are removed
    const std::string folder = drives.Native('C', "full");
    TempDrives::MakeFolder(folder);
    if (!mounts.Tmpfs(folder, "size=64k"))
        GTEST_SKIP() << "cannot mount here";
    std::string old(5000, 0);
    for (std::size_t i = 0; i < old.size(); ++i)
        old[i] = static_cast<char>(i * 7 + 1);
    TempDrives::Write(folder + "/f.txt", old);
    TempDrives::Write(folder + "/other.txt", "other");
    {
        // Fill what is left of the disk.
        FILE* filler = std::fopen((folder + "/filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    const std::vector<std::string> before = Entries(folder);

    const std::string replacement(32 * 1024, 'n');
    EXPECT_FALSE(prim::WriteFileBytes("C:\\full\\f.txt", replacement));
    EXPECT_EQ(TempDrives::Read(folder + "/f.txt"), old);
    EXPECT_EQ(TempDrives::Read(folder + "/other.txt"), "other");
    EXPECT_EQ(Entries(folder), before);

    // With room again the same write replaces the file whole.
    ASSERT_TRUE(TempDrives::Remove(folder + "/filler"));
    EXPECT_TRUE(prim::WriteFileBytes("C:\\full\\f.txt", replacement));
    EXPECT_EQ(TempDrives::Read(folder + "/f.txt"), replacement);
    EXPECT_EQ(TempDrives::Read(folder + "/other.txt"), "other");
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.txt", "other.txt"}));
}

}  // namespace
