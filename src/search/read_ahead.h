#pragma once
// Reads the folders a walk will visit before it gets there, on worker threads,
// in the walk's own order (depth first, each folder's subfolders in listing
// order), at most a bounded number of folders and bytes ahead. The walk takes
// each folder's read from here, pumping its sink while one is not ready, so
// the window's thread never waits on the disk.
//
// Only one read-ahead is live at a time: a newer one (a nested search) turns
// an older one into reading only what its walk asks for next. Destroying it
// cancels at once; a worker inside a read (a hanging disk) finishes that read
// on its own and then ends, reading nothing more.
#include <memory>
#include <vector>

#include "primitives/file_system.h"
#include "search/walk_sink.h"

namespace search {

class ReadAhead {
  public:
    enum class Got { Read, Unreadable, NotHere, Stopped };

    // Starts reading `root` (a folder path ending in its separator) and below.
    ReadAhead(std::shared_ptr<prim::FileSystem> fileSystem, const Text& root);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The read of `folder` (a path ending in its separator). Pumps `sink` while
    // it waits; Stopped as soon as the sink asks to stop.
    Got Take(const Text& folder, WalkSink& sink, std::shared_ptr<const prim::FolderRead>& out);

    // A listing of a read's entries whose names match the pattern («*.*»).
    std::unique_ptr<prim::Listing> List(const std::shared_ptr<const prim::FolderRead>& read,
                                        std::string_view namePattern);

    // Hands a read that the walk is done with back to the workers, whose
    // memory it is: freed there, it does not make the walk's thread and a
    // worker take turns on the allocator's lock. Passed on with the next Take,
    // which takes the state's lock anyway.
    void Release(std::shared_ptr<const prim::FolderRead> read);

    // How far ahead it reads, and with how many workers: two to start with,
    // enough beside the walk's thread for a warm cache on two processors;
    // more, up to kWorkers, while the walk waits for reads from the disk.
    // Measured with bench/walk_bench on a million entries: from a cold disk 8
    // reads in flight beat 16, and a window of 256 folders left the walk
    // waiting for most of them (a million entries hold 47,619 folders).
    static constexpr int kFirstWorkers = 2;
    static constexpr int kWorkers = 8;
    static constexpr std::size_t kMostFoldersAhead = 4096;
    static constexpr std::size_t kMostBytesAhead = 32u << 20;

    // Test hooks: called by a worker just before it reads a folder (a test can
    // make one read hang there); the number of workers still running; and how
    // many folders, since the program started, a walk had to ask for before
    // the read-ahead reached them, which in a walk of its own happens only when
    // the read-ahead strays from the walk's order.
    static void SetBeforeReadHook(void (*hook)(const Text& folder));
    static int LiveWorkers();
    static long FoldersAskedOutOfOrder();

    struct State;

  private:
    std::shared_ptr<State> state_;
    std::vector<std::shared_ptr<const prim::FolderRead>> released_;  // not yet handed over
};

}  // namespace search
