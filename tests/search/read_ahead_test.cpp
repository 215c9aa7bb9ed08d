// The walk that reads ahead against the plain walk that lists every folder on
// its own thread: the same results in the same order on trees of random shape;
// a stop, a nested search and a hanging folder read in the middle of it; and
// no worker left running afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "primitives/codepage.h"
#include "search/read_ahead.h"
#include "search/walker.h"
#include "support/temp_drives.h"

namespace {

using prim::Text;
using prim::U8;
using search::ReadAhead;
using testsupport::TempDrives;

class Recorder : public search::WalkSink {
  public:
    bool SearchByName() override { return byName; }
    Text Keyword() override { return keyword; }
    Text Extension() override { return "txt"; }
    void AddPath(const Text& p) override { paths.push_back(p); }
    void Pump() override {
        ++pumps;
        if (onPump)
            onPump(*this);
    }
    bool StopRequested() override { return stop; }
    void SetStatus(int part, const Text& t) override { status.push_back({part, t}); }
    void EnableTypeBox() override {}

    bool byName = true;
    Text keyword;
    std::vector<Text> paths;
    std::vector<std::pair<int, Text>> status;
    std::function<void(Recorder&)> onPump;
    int pumps = 0;
    bool stop = false;
};

// Waits a little for workers that are finishing their last read.
bool NoWorkerLeft() {
    for (int i = 0; i < 400 && ReadAhead::LiveWorkers() != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return ReadAhead::LiveWorkers() == 0;
}

// False where the backend lists every folder on the walk's own thread (Win32
// for now): there is no read-ahead to compare.
bool ReadsAhead(const TempDrives& drives) {
    std::shared_ptr<const prim::FolderRead> probe;
    return prim::InstalledFileSystem()->ReadFolder(drives.P("C:\\"), probe) !=
           prim::FolderReadResult::NotHere;
}

// A tree of random shape below `root`: deep chains, wide folders, dot-folders,
// links, names with 淺 (its last byte is that of "\") and bytes that are not UTF-8.
// Makes every folder below `root` readable again, for its removal.
void Unlock(const std::string& root) {
    std::error_code ec;
    // Breadth first from the top: a folder is opened once its parent is readable.
    std::vector<std::filesystem::path> level = {root};
    while (!level.empty()) {
        std::vector<std::filesystem::path> next;
        for (const auto& folder : level) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
            for (const auto& e : std::filesystem::directory_iterator(folder, ec))
                if (e.is_directory(ec) && !e.is_symlink(ec))
                    next.push_back(e.path());
        }
        level = std::move(next);
    }
}

// Unlocks a random tree when the test ends, before its drives are removed.
struct UnlockAtEnd {
    std::string root;
    ~UnlockAtEnd() { Unlock(root); }
};

void MakeRandomTree(const std::string& root, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> names = {"a",    "b.txt", "淺",    "籠.txt", "needle",
                                      ".dot", "x y",   "c.TXT", "d",      "e.md"};
    if (!testsupport::kWindows)
        names.push_back("bad\xff");  // not UTF-8: a name only a POSIX system has
    std::vector<std::string> folders = {root};
    for (int i = 0; i < 400; ++i) {
        const std::string parent = folders[rng() % folders.size()];
        std::string name = names[rng() % names.size()] + std::to_string(rng() % 50);
        const std::string path = parent + "/" + name;
        switch (rng() % 6) {
            case 0:
            case 1: {
                std::error_code ec;
                std::filesystem::create_directory(path, ec);
                if (!ec)
                    folders.push_back(path);
                break;
            }
            case 2:
                TempDrives::Link(parent, path + "link");  // where the system can
                break;
            default:
                // A name taken already, or a path too long for the system: skipped.
                try {
                    if (!std::filesystem::exists(path))
                        TempDrives::Write(path, "x");
                } catch (const std::exception&) {
                }
                break;
        }
    }
    // Folders the walk cannot read, where the system has such folders for
    // the user running the test (root reads them all): both walks skip them.
    // The last made first: a folder is locked after those below it.
    if (!testsupport::kWindows)
        for (std::size_t i = folders.size() - 1; i > 0; --i)
            if (i % 7 == 0)
                std::filesystem::permissions(folders[i], std::filesystem::perms::none);
    // A chain deeper than the read-ahead's window.
    std::string deep = root + "/chain";
    std::error_code ec;
    for (int i = 0; i < 300 && !ec; ++i) {
        deep += "/c";
        std::filesystem::create_directories(deep, ec);
    }
    if (!ec)
        TempDrives::Write(deep + "/needle.txt", "n");
}

TEST(ReadAhead, SameResultsInTheSameOrderAsThePlainWalk) {
    TempDrives drives{TempDrives::Options()};
    if (!ReadsAhead(drives))
        GTEST_SKIP() << "this backend lists every folder on the walk's own thread";
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::string id = std::to_string(seed);
        const std::string root = drives.Native('C', std::string("r").append(id));
        std::filesystem::create_directories(root);
        UnlockAtEnd unlock{root};
        MakeRandomTree(root, seed);
        const Text folder = drives.P(Text("C:\\r").append(id));
        for (const Text& keyword : {Text(""), Text("needle"), U8("淺")}) {
            Recorder plain, ahead;
            plain.keyword = ahead.keyword = keyword;
            search::SearchDirectory(plain, folder, false);
            const long strayed = ReadAhead::FoldersAskedOutOfOrder();
            search::SearchDirectory(ahead, folder, true);
            // Every folder came from the read-ahead in the walk's order.
            EXPECT_EQ(ReadAhead::FoldersAskedOutOfOrder(), strayed);
            EXPECT_FALSE(plain.paths.empty());
            EXPECT_EQ(ahead.paths, plain.paths) << keyword;
            EXPECT_EQ(ahead.status, plain.status);
        }
        Recorder plain, ahead;
        plain.byName = ahead.byName = false;
        search::SearchDirectory(plain, folder, false);
        search::SearchDirectory(ahead, folder, true);
        EXPECT_EQ(ahead.paths, plain.paths);
    }
    EXPECT_TRUE(NoWorkerLeft());
}

TEST(ReadAhead, AStopOrANestedSearchInTheMiddle) {
    TempDrives drives{TempDrives::Options()};
    UnlockAtEnd unlock{drives.Native('C', "t")};
    MakeRandomTree(unlock.root, 7);
    const Text folder = drives.P("C:\\t");
    Recorder full;
    search::SearchDirectory(full, folder, false);

    Recorder stopped;
    stopped.onPump = [](Recorder& r) {
        if (r.pumps == 40)
            r.stop = true;
    };
    search::SearchDirectory(stopped, folder, true);
    ASSERT_LT(stopped.paths.size(), full.paths.size());
    EXPECT_TRUE(std::equal(stopped.paths.begin(), stopped.paths.end(), full.paths.begin()));
    EXPECT_EQ(stopped.status.back(), (std::pair<int, Text>{1, U8("任务未完成")}));

    // A second search inside the first runs whole; the first then goes on
    // reading only what it asks for, with the same results.
    Recorder outer;
    Recorder inner;
    outer.onPump = [&](Recorder& r) {
        if (r.pumps == 30)
            search::SearchDirectory(inner, folder, true);
    };
    search::SearchDirectory(outer, folder, true);
    EXPECT_EQ(inner.paths, full.paths);
    EXPECT_EQ(outer.paths, full.paths);
    EXPECT_TRUE(NoWorkerLeft());
}

// A folder whose read hangs until the test lets it go.
std::mutex gHangLock;
std::condition_variable gHangCv;
bool gReleased = false;
Text gHangingFolder;

void HangOnOneFolder(const Text& folder) {
    if (folder != gHangingFolder)
        return;
    std::unique_lock lock(gHangLock);
    gHangCv.wait_for(lock, std::chrono::seconds(10), [] { return gReleased; });
}

TEST(ReadAhead, AHangingReadLeavesThePumpAndTheStopWorking) {
    TempDrives drives{TempDrives::Options()};
    if (!ReadsAhead(drives))
        GTEST_SKIP() << "this backend lists every folder on the walk's own thread";
    TempDrives::Write(drives.Native('C', "h/a.txt"), "");
    TempDrives::Write(drives.Native('C', "h/slow/b.txt"), "");
    gHangingFolder = drives.P("C:\\h\\slow\\");
    gReleased = false;
    ReadAhead::SetBeforeReadHook(HangOnOneFolder);

    using Clock = std::chrono::steady_clock;
    Clock::time_point stopAt{};
    Recorder r;
    r.keyword = ".txt";
    int pumpsAfterHit = 0;
    r.onPump = [&](Recorder& self) {
        // The window is pumped while the read hangs; a stop click then ends the
        // walk. The count starts at the first hit, when the walk has left
        // "h" for the hanging folder: however long "h" itself took to read
        // (a slow system starts its workers late), the clicks land in the hang.
        if (self.paths.empty() || ++pumpsAfterHit != 50)
            return;
        self.stop = true;
        stopAt = Clock::now();
    };
    search::SearchDirectory(r, drives.P("C:\\h"), true);
    const auto latency = Clock::now() - stopAt;
    EXPECT_EQ(pumpsAfterHit, 50);
    EXPECT_LT(latency, std::chrono::milliseconds(50));
    EXPECT_EQ(r.paths, std::vector<Text>{drives.P("C:\\h\\a.txt")});

    {
        std::lock_guard lock(gHangLock);
        gReleased = true;
    }
    gHangCv.notify_all();
    EXPECT_TRUE(NoWorkerLeft());
    ReadAhead::SetBeforeReadHook(nullptr);
}

}  // namespace
