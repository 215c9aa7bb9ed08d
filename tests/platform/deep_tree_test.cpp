// Deep trees: one open folder per level costs the same at any depth, and the
// open-file limit is raised so that a walk or a delete can go that deep.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/posix_install.h"
#include "primitives/files.h"
#include "primitives/listing.h"
#include "support/temp_drives.h"

using prim::Text;
using testsupport::TempDrives;

namespace {

// Open-file limits as they were, given back when the test ends.
class SavedFileLimit {
  public:
    SavedFileLimit() { getrlimit(RLIMIT_NOFILE, &saved_); }
    ~SavedFileLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    const struct rlimit& Saved() const { return saved_; }

  private:
    struct rlimit saved_;
};

rlim_t SoftFileLimit() {
    struct rlimit now;
    getrlimit(RLIMIT_NOFILE, &now);
    return now.rlim_cur;
}

TEST(OpenFileLimit, SoftLimitIsRaisedToTheHardOne) {
    SavedFileLimit saved;
    const rlim_t hard = saved.Saved().rlim_max;
    const rlim_t want = hard == RLIM_INFINITY ? rlim_t{1} << 20 : std::min(hard, rlim_t{1} << 20);
    struct rlimit low = {std::min<rlim_t>(64, want), hard};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    platform::RaiseOpenFileLimit();
    EXPECT_EQ(SoftFileLimit(), want);
    platform::RaiseOpenFileLimit();  // already there: unchanged
    EXPECT_EQ(SoftFileLimit(), want);
}

// `levels` folders, each inside the one before, made relative to open folders
// so that the depth is not bounded by the length of a path.
void MakeChain(const std::string& top, const std::string& name, int levels) {
    int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int i = 0; i < levels; ++i) {
        ASSERT_EQ(mkdirat(fd, name.c_str(), 0700), 0) << i;
        const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        ASSERT_GE(next, 0) << i;
        fd = next;
    }
    close(fd);
}

// A walk holds the listing of every folder on its way down. What each costs
// must not depend on how deep it is: the deeper half of the levels costs no more
// than the first, and little per level, though paths grow 41 bytes a level.
TEST(DeepTree, MemoryPerOpenLevelStaysTheSameAtAnyDepth) {
    constexpr int kLevels = 1000;
    SavedFileLimit saved;
    platform::RaiseOpenFileLimit();
    if (SoftFileLimit() < kLevels + 100)
        GTEST_SKIP() << "too few open files allowed here";
    TempDrives drives;
    const std::string name(40, 'd');
    TempDrives::MakeFolder(drives.Native('C', "deep"));
    MakeChain(drives.Native('C', "deep"), name, kLevels);

    std::vector<std::unique_ptr<prim::Listing>> open;
    open.reserve(kLevels + 1);
    Text folder = "C:\\deep";
    folder.reserve(folder.size() + (kLevels + 1) * (name.size() + 1) + 8);
    std::size_t used[3] = {};
    for (int level = 0; level <= kLevels; ++level) {
        if (level == 1 || level == kLevels / 2 + 1 || level == kLevels)
            used[level == 1 ? 0 : level == kLevels ? 2 : 1] = mallinfo2().uordblks;
        auto listing = prim::StartListing(folder + "\\*.*");
        ASSERT_NE(listing, nullptr) << level;
        prim::ListedEntry e;
        int seen = 0;
        while (listing->Next(e, 0))
            seen += e.name == name ? 1 : 0;
        EXPECT_EQ(seen, level < kLevels ? 1 : 0) << level;
        open.push_back(std::move(listing));
        folder += "\\" + name;
    }
    const double firstHalf = static_cast<double>(used[1] - used[0]) / (kLevels / 2);
    const double secondHalf = static_cast<double>(used[2] - used[1]) / (kLevels / 2 - 1);
    EXPECT_LT(secondHalf, 4096) << "bytes per open level";
    EXPECT_LT(secondHalf, firstHalf * 1.5 + 64) << "bytes per open level grow with depth";
    std::printf("bytes per open level: %.0f in the first half, %.0f in the second\n", firstHalf,
                secondHalf);

    open.clear();
    EXPECT_TRUE(prim::DeleteDirectory("C:\\deep"));
    EXPECT_FALSE(TempDrives::Exists(drives.Native('C', "deep")));
}

}  // namespace
