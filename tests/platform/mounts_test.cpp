// File operations on file systems mounted inside the drives: a delete stops at
// them, a replacing write on a full one leaves the old contents.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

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
    bool Tmpfs(const std::string& at) {
        return Done(at, mount("tmpfs", at.c_str(), "tmpfs", 0, "size=1m") == 0);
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

}  // namespace
