#include "search/read_ahead.h"

#include <atomic>
#ifdef __linux__
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#elif defined(_WIN32)
#include <windows.h>
#endif
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "primitives/files.h"

namespace search {

namespace {

std::atomic<unsigned> gGeneration{0};
constexpr int kDiskReadUs = 100;
constexpr std::size_t kCachedBatch = 8;
constexpr std::size_t kWakeBatch = 64;
std::atomic<int> gLiveWorkers{0};
std::atomic<long> gAskedOutOfOrder{0};
std::atomic<void (*)(const Text&)> gBeforeRead{nullptr};

// A folder whose subfolders are being handed out for reading. Its path is its
// parent's path and its own name, so a deep frontier keeps no whole paths.
struct Frame {
    std::shared_ptr<Frame> parent;  // nullptr for the walk's root
    Text name;                      // with its separator; the root's whole path
    int depth = 0;
    int index = 0;  // among its parent's subfolders
    // The read, kept open while its subfolders are read relative to it.
    std::shared_ptr<const prim::FolderRead> read;
    std::vector<Text> subfolders;  // the ones the walk enters, in listing order
    std::size_t count = 0;         // of subfolders
    std::size_t handedOut = 0;
    int inFlight = 0;  // subfolders handed out whose reads have not come back

    // The path of this folder's subfolder `name`, with its separator: built
    // in one allocation, from the deepest name back.
    Text PathOf(const Text& name) const {
        std::size_t size = name.size() + 1;
        for (const Frame* f = this; f; f = f->parent.get())
            size += f->name.size();
        Text out(size, '\\');
        std::size_t at = size - 1 - name.size();
        out.replace(at, name.size(), name);
        for (const Frame* f = this; f; f = f->parent.get()) {
            at -= f->name.size();
            out.replace(at, f->name.size(), f->name);
        }
        return out;
    }
};

struct Task {
    Text path;
    std::shared_ptr<Frame> parent;  // nullptr: a folder asked for on its own
    Text name;                      // in the parent, without its separator
    int index = 0;
};

// The state's lock. The walk and the workers take it for a few microseconds
// at a time, thousands of times a second: one that finds it taken tries again
// for a few microseconds before it sleeps, since sleeping and being woken
// costs far more (most on a virtual machine, whose idle processor must be
// woken too). It does not give up its processor meanwhile: the window's
// thread would then wait behind the workers for whole time slices.
class StateLock {
  public:
    void lock() {
        if (!TryAWhile())
            m_.lock();
    }
    bool try_lock() { return m_.try_lock(); }
    // The tries of lock(), without sleeping after them.
    bool TryAWhile() {
        for (int i = 0; i < kTries; ++i) {
            if (m_.try_lock())
                return true;
            Relax();
        }
        return false;
    }
    void unlock() { m_.unlock(); }

  private:
    static void Relax() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    static constexpr int kTries = 1000;
    std::mutex m_;
};

struct Done {
    prim::FolderReadResult result = prim::FolderReadResult::Unreadable;
    std::shared_ptr<const prim::FolderRead> read;
};

}  // namespace

struct ReadAhead::State {
    std::shared_ptr<prim::FileSystem> fileSystem;
    unsigned generation = 0;
    StateLock m;
    std::condition_variable_any work;
    // The walk waits for its folder here, not on the state's lock (see Take).
    std::mutex readyMutex;
    std::condition_variable ready;
    bool readySignalled = false;
    bool cancelled = false;
    bool demandOnly = false;                       // a newer walk runs: read only what is asked for
    std::vector<std::shared_ptr<Frame>> frontier;  // bottom to top: the top comes first
    std::deque<Task> asked;                        // the walk waits for these
    std::deque<Task> generated;                    // taken from the frontier, to be read next
    // Folders read because the walk asked before the frontier reached them:
    // when the frontier hands one out later it is not read again.
    std::unordered_set<Text> readOnAsk;
    std::unordered_set<Text> inFlight;
    std::unordered_map<Text, Done> done;  // read and not yet taken
    std::size_t doneBytes = 0;            // what the reads in `done` hold
    // Reads the walk is done with, freed by the next worker that comes by.
    std::vector<std::shared_ptr<const prim::FolderRead>> released;
    std::vector<std::shared_ptr<const prim::FolderRead>> toClose;  // frames that left
    int sleeping = 0;                                              // workers waiting for work
    int workers = 0;                                               // started so far
    std::shared_ptr<State> self;                                   // what a new worker holds
    // While the walk waits for `waitedFor`; set and cleared under the lock, and
    // also read without it as a hint.
    std::atomic<bool> walkWaits{false};
    Text waitedFor;
    // How long reads take lately (a moving average, in microseconds): from a
    // warm cache a few, from the disk hundreds and more.
    // Until reads have been timed, a read is taken to come from the disk.
    std::atomic<int> recentReadUs{kDiskReadUs};
    std::atomic<int> timedReads{0};

    // The next subfolder in the walk's order, from the highest frame that has
    // one; exhausted frames with nothing in flight leave the frontier.
    bool NextTask(Task& task) {
        for (std::size_t i = frontier.size(); i-- > 0;) {
            Frame& f = *frontier[i];
            if (f.handedOut < f.count) {
                task.parent = frontier[i];
                task.name = std::move(f.subfolders[f.handedOut]);
                task.path = f.PathOf(task.name);
                task.index = static_cast<int>(f.handedOut++);
                ++f.inFlight;
                if (f.handedOut == f.count)
                    std::vector<Text>().swap(f.subfolders);
                return true;
            }
            if (f.inFlight == 0)
                Leave(i);
        }
        return false;
    }

    // A frame whose subfolders have all been read leaves, and its folder is
    // closed by the next worker that comes by, outside the lock.
    void Leave(std::size_t i) {
        if (frontier[i]->read)
            toClose.push_back(std::move(frontier[i]->read));
        frontier.erase(frontier.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Places a read folder's frame so that the frontier stays in the walk's
    // order: above its parent, above the groups of its later siblings and
    // below those of its earlier ones.
    void Place(std::shared_ptr<Frame> frame) {
        std::size_t q = frontier.size();
        if (frame->parent) {
            std::size_t p = frontier.size();
            for (std::size_t i = frontier.size(); i-- > 0;)
                if (frontier[i] == frame->parent) {
                    p = i;
                    break;
                }
            if (p < frontier.size()) {
                // Above the parent lie the groups of its subfolders, later
                // ones lower; above them what the walk visits before the
                // parent's group. The new frame goes above the groups of its
                // later siblings only.
                for (q = p + 1; q < frontier.size(); ++q) {
                    const Frame* sibling = frontier[q].get();
                    while (sibling && sibling->depth > frame->depth)
                        sibling = sibling->parent.get();
                    if (!sibling || sibling->depth != frame->depth ||
                        sibling->parent != frame->parent || sibling->index < frame->index)
                        break;
                }
            }
        }
        frontier.insert(frontier.begin() + static_cast<std::ptrdiff_t>(q), std::move(frame));
    }

    // Whether more may be read ahead; and whether enough has been taken since
    // the window was full to start the workers again: waking them for every
    // folder taken would cost more than the reads.
    bool Room() const {
        return done.size() + inFlight.size() < kMostFoldersAhead && doneBytes < kMostBytesAhead;
    }
    bool HalfRoom() const {
        return done.size() + inFlight.size() <= kMostFoldersAhead / 2 &&
               doneBytes <= kMostBytesAhead / 2;
    }
    // The paths count too: in a chain thousands of folders deep they are
    // most of what is kept.
    static std::size_t BytesOf(const Text& path, const Done& d) {
        return path.size() + (d.read ? d.read->Bytes() : 0);
    }
    void Keep(Text path, Done d) {
        doneBytes += BytesOf(path, d);
        done.insert_or_assign(std::move(path), std::move(d));
    }
    // Drops everything read or planned ahead: the walk ended, or a newer
    // walk took over.
    void Forget() {
        frontier.clear();
        done.clear();
        doneBytes = 0;
    }
    Done Give(std::unordered_map<Text, Done>::iterator it) {
        doneBytes -= std::min(doneBytes, BytesOf(it->first, it->second));
        Done d = std::move(it->second);
        done.erase(it);
        return d;
    }

    void Finished(Task& task) {
        if (!task.parent)
            return;
        Frame& p = *task.parent;
        if (--p.inFlight == 0 && p.handedOut == p.count) {
            for (std::size_t i = frontier.size(); i-- > 0;)
                if (frontier[i].get() == &p) {
                    Leave(i);
                    break;
                }
        }
    }

    void WakeTheWalk() {
        {
            std::lock_guard signal(readyMutex);
            readySignalled = true;
        }
        ready.notify_one();
    }
    bool NextRead(Task& task);
    void Publish(Task& task, Done d, std::vector<Text> subfolders);
    void Worker();

    // Each worker holds the state, so one still inside a read when the walk
    // ends finishes it harmlessly and then leaves.
    void StartWorker() {
        ++workers;
        ++gLiveWorkers;
        std::thread([s = self] { s->Worker(); }).detach();
    }
};

namespace {

// Workers give way to the window's thread: with a cold disk they keep both
// processors busy in the kernel, and at the same priority the window would
// wait its turn among them for tens of milliseconds.
void YieldToTheWindow() {
#ifdef __linux__
    pthread_setname_np(pthread_self(), "read-ahead");
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#elif defined(_WIN32)
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#endif
}

}  // namespace

// The next folder for a worker to read: one the walk asked for first, then
// the frontier's. False when there is none now.
bool ReadAhead::State::NextRead(Task& task) {
    for (;;) {
        bool have = false;
        if (!asked.empty()) {
            task = std::move(asked.front());
            asked.pop_front();
            have = true;
            if (!task.parent && !demandOnly)
                readOnAsk.insert(task.path);
        } else if (!generated.empty()) {
            task = std::move(generated.front());
            generated.pop_front();
            have = true;
        } else if (!demandOnly && Room()) {
            have = NextTask(task);
        }
        if (!have)
            return false;
        if (task.parent && readOnAsk.erase(task.path)) {
            Finished(task);  // read already, and its subfolders come from its own frame
            continue;
        }
        inFlight.insert(task.path);
        return true;
    }
}

// A read is done: its subfolders join the frontier, and the read waits for
// the walk.
void ReadAhead::State::Publish(Task& task, Done d, std::vector<Text> subfolders) {
    inFlight.erase(task.path);
    if (!subfolders.empty() && !demandOnly) {
        auto frame = std::make_shared<Frame>();
        frame->parent = task.parent;
        frame->name = task.parent ? task.name + '\\' : task.path;
        frame->depth = task.parent ? task.parent->depth + 1 : 0;
        frame->index = task.index;
        frame->read = d.read;
        frame->count = subfolders.size();
        frame->subfolders = std::move(subfolders);
        // New subfolders to read: a sleeping worker may take some. One
        // subfolder alone this worker reads next itself: from a warm cache
        // waking another for it would cost more than the read.
        const bool forOthers = frame->count > 1 || recentReadUs.load() >= kDiskReadUs;
        Place(std::move(frame));
        if (sleeping > 0 && Room() && forOthers)
            work.notify_one();
    } else if (d.read) {
        fileSystem->CloseRead(*d.read);
    }
    // Only now may the parent leave the frontier: the new frame was placed
    // relative to it.
    Finished(task);
    Keep(std::move(task.path), std::move(d));
    // The walk is woken once the folder it waits for is read and a batch
    // after it (or when no worker has more to read): woken for each folder,
    // it would wait again at the next, and waking it costs more than a read
    // from the cache.
    if (walkWaits && done.size() >= kWakeBatch && done.count(waitedFor))
        WakeTheWalk();
}

void ReadAhead::State::Worker() {
    YieldToTheWindow();
    unsigned readsHere = 0;
    std::vector<Task> tasks;
    std::vector<std::pair<Done, std::vector<Text>>> reads;
    std::unique_lock lock(m);
    while (!cancelled) {
        // From the cache a read takes microseconds, about as long as taking
        // the lock twice: a worker then takes a few folders at once. From the
        // disk it takes one, so that the others are read in parallel.
        const std::size_t batch = recentReadUs.load() < kDiskReadUs ? kCachedBatch : 1;
        tasks.clear();
        Task task;
        while (tasks.size() < batch && NextRead(task))
            tasks.push_back(std::move(task));
        if (tasks.empty()) {
            // Nothing more to read now: a waiting walk takes what there is.
            if (walkWaits)
                WakeTheWalk();
            ++sleeping;
            work.wait(lock);
            --sleeping;
            continue;
        }
        std::vector<std::shared_ptr<const prim::FolderRead>> toFree, closing;
        toFree.swap(released);
        closing.swap(toClose);
        const bool ahead = !demandOnly;
        lock.unlock();

        toFree.clear();
        for (const auto& read : closing)
            fileSystem->CloseRead(*read);
        closing.clear();
        std::size_t published = 0;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            Task& t = tasks[i];
            if (auto hook = gBeforeRead.load())
                hook(t.path);
            // A worker's first reads are timed, then every fourth: enough to
            // tell the disk from the cache, and the clock is not free on every
            // machine.
            const bool timed = (++readsHere & 3) == 0 || readsHere < 8;
            const auto readStart =
                timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
            Done d;
            d.result = prim::FolderReadResult::NotHere;
            if (t.parent && t.parent->read)
                d.result = fileSystem->ReadSubfolder(*t.parent->read, t.name, d.read, ahead);
            if (d.result == prim::FolderReadResult::NotHere)
                d.result = fileSystem->ReadFolder(t.path, d.read, ahead);
            if (timed) {
                const auto readUs = std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - readStart)
                                        .count();
                const int recent = recentReadUs.load();
                recentReadUs =
                    recent + static_cast<int>((std::min<long long>(readUs, 1000000) - recent) / 4);
                ++timedReads;
            }
            std::vector<Text> subfolders;
            if (d.result == prim::FolderReadResult::Read && ahead)
                subfolders = fileSystem->SubfolderNames(d.read);
            reads.push_back({std::move(d), std::move(subfolders)});
            // The batch's reads are handed over together, unless the walk
            // waits: then what is read so far.
            if (i + 1 < tasks.size() && !walkWaits.load(std::memory_order_relaxed))
                continue;
            lock.lock();
            if (cancelled)
                break;
            for (std::size_t k = 0; k < reads.size(); ++k)
                Publish(tasks[published + k], std::move(reads[k].first),
                        std::move(reads[k].second));
            published += reads.size();
            reads.clear();
            if (i + 1 < tasks.size())
                lock.unlock();
        }
    }
    --gLiveWorkers;
}

ReadAhead::ReadAhead(std::shared_ptr<prim::FileSystem> fileSystem, const Text& root)
    : state_(std::make_shared<State>()) {
    state_->fileSystem = std::move(fileSystem);
    state_->self = state_;
    state_->generation = ++gGeneration;
    Task first;
    first.path = root;
    state_->asked.push_back(std::move(first));
    std::lock_guard lock(state_->m);
    for (int i = 0; i < kFirstWorkers; ++i)
        state_->StartWorker();
}

ReadAhead::~ReadAhead() {
    std::lock_guard lock(state_->m);
    state_->self.reset();
    state_->cancelled = true;
    state_->Forget();
    state_->asked.clear();
    state_->released.clear();
    state_->work.notify_all();
}

ReadAhead::Got ReadAhead::Take(const Text& folder, WalkSink& sink,
                               std::shared_ptr<const prim::FolderRead>& out) {
    State& s = *state_;
    std::chrono::steady_clock::time_point waitingSince{};
    // The walk never sleeps on the state's lock: a worker holding it may
    // have lost its processor for a whole time slice (workers run at a lower
    // priority), and the window would go that long without its events.
    std::unique_lock lock(s.m, std::defer_lock);
    const auto lockWhilePumping = [&] {
        while (!s.m.TryAWhile()) {
            sink.PumpWhileWaiting();
            if (sink.StopRequested())
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        lock = std::unique_lock(s.m, std::adopt_lock);
        return true;
    };
    if (!lockWhilePumping())
        return Got::Stopped;
    if (!s.cancelled)
        s.released.insert(s.released.end(), std::make_move_iterator(released_.begin()),
                          std::make_move_iterator(released_.end()));
    released_.clear();
    if (s.generation != gGeneration && !s.demandOnly) {
        // A newer search started meanwhile: what was read ahead goes.
        s.demandOnly = true;
        s.Forget();
    }
    for (;;) {
        if (auto it = s.done.find(folder); it != s.done.end()) {
            Done d = s.Give(it);
            if (s.sleeping > 0 && s.HalfRoom())
                s.work.notify_all();
            out = std::move(d.read);
            switch (d.result) {
                case prim::FolderReadResult::Read:
                    return Got::Read;
                case prim::FolderReadResult::Unreadable:
                    return Got::Unreadable;
                case prim::FolderReadResult::NotHere:
                    return Got::NotHere;
            }
        }
        if (!s.inFlight.count(folder)) {
            bool queued = false;
            for (const Task& t : s.asked)
                queued = queued || t.path == folder;
            for (auto it = s.generated.begin(); it != s.generated.end() && !queued; ++it)
                if (it->path == folder) {
                    // Handed out already: read it before anything else.
                    s.asked.push_front(std::move(*it));
                    s.generated.erase(it);
                    queued = true;
                }
            if (!queued) {
                // Most often the walk wants the frontier's next subfolder: taken
                // from there it is read once, with its own subfolders to follow.
                Task t;
                if (!s.demandOnly && s.NextTask(t)) {
                    if (t.path == folder) {
                        s.asked.push_front(std::move(t));
                        queued = true;
                    } else {
                        s.generated.push_front(std::move(t));
                    }
                }
            }
            if (!queued) {
                Task t;
                t.path = folder;
                s.asked.push_back(std::move(t));
                if (!s.demandOnly)
                    ++gAskedOutOfOrder;
            }
            s.work.notify_one();
        }
        lock.unlock();
        sink.PumpWhileWaiting();
        if (sink.StopRequested() || !lockWhilePumping())
            return Got::Stopped;
        if (!s.done.count(folder)) {
            // Reads that take a tenth of a millisecond and more come from the
            // disk, not the cache: more of them in flight then keep the disk
            // busy, one more worker for each millisecond the walk waits. (From
            // a warm cache, reads take microseconds, and more workers would
            // only take turns on the processor with the walk.)
            const auto now = std::chrono::steady_clock::now();
            if (waitingSince == std::chrono::steady_clock::time_point{})
                waitingSince = now;
            // Not before a few reads are timed: at the start the walk waits
            // for the first workers to start.
            if (now - waitingSince >= std::chrono::milliseconds(1) && s.timedReads.load() >= 4 &&
                s.recentReadUs.load() >= kDiskReadUs && s.workers < kWorkers && !s.cancelled) {
                s.StartWorker();
                waitingSince = now;
            }
            s.walkWaits = true;
            s.waitedFor = folder;
            lock.unlock();
            {
                std::unique_lock signal(s.readyMutex);
                s.ready.wait_for(signal, std::chrono::milliseconds(2),
                                 [&] { return s.readySignalled; });
                s.readySignalled = false;
            }
            if (!lockWhilePumping())
                return Got::Stopped;
            s.walkWaits = false;
        }
    }
}

void ReadAhead::Release(std::shared_ptr<const prim::FolderRead> read) {
    // Handed over with the next Take, which holds the lock anyway.
    released_.push_back(std::move(read));
}

std::unique_ptr<prim::Listing> ReadAhead::List(const std::shared_ptr<const prim::FolderRead>& read,
                                               std::string_view namePattern) {
    return state_->fileSystem->ListRead(read, namePattern);
}

void ReadAhead::SetBeforeReadHook(void (*hook)(const Text& folder)) {
    gBeforeRead = hook;
}

long ReadAhead::FoldersAskedOutOfOrder() {
    return gAskedOutOfOrder.load();
}

int ReadAhead::LiveWorkers() {
    return gLiveWorkers.load();
}

}  // namespace search
