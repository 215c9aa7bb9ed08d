#include "search/read_ahead.h"

#include <atomic>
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
std::atomic<int> gLiveWorkers{0};
std::atomic<void (*)(const Text&)> gBeforeRead{nullptr};

// A folder whose subfolders are being handed out for reading. Its path is its
// parent's path and its own name, so a deep frontier keeps no whole paths.
struct Frame {
    std::shared_ptr<Frame> parent;  // nullptr for the walk's root
    Text name;                      // with its separator; the root's whole path
    int depth = 0;
    int index = 0;                                 // among its parent's subfolders
    std::unique_ptr<prim::Listing> cursor;         // null once every subfolder was handed out
    std::shared_ptr<const prim::FolderRead> read;  // what the cursor steps over
    int handedOut = 0;
    int inFlight = 0;  // subfolders handed out whose reads have not come back
    Text path;         // the whole path, kept only while subfolders are handed out

    Text Path() const {
        if (!path.empty())
            return path;
        std::vector<const Frame*> chain;
        for (const Frame* f = this; f; f = f->parent.get())
            chain.push_back(f);
        Text out;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            out += (*it)->name;
        return out;
    }
};

struct Task {
    Text path;
    std::shared_ptr<Frame> parent;  // nullptr: a folder asked for on its own
    Text name;
    int index = 0;
};

struct Done {
    prim::FolderReadResult result = prim::FolderReadResult::Unreadable;
    std::shared_ptr<const prim::FolderRead> read;
};

}  // namespace

struct ReadAhead::State {
    std::shared_ptr<prim::FileSystem> fileSystem;
    unsigned generation = 0;
    std::mutex m;
    std::condition_variable work, ready;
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
    int sleeping = 0;                     // workers waiting for work
    int workers = 0;                      // started so far
    std::shared_ptr<State> self;          // what a new worker holds
    bool walkWaits = false;               // the walk waits for a read

    // The next subfolder in the walk's order, from the highest frame that has
    // one; exhausted frames with nothing in flight leave the frontier.
    bool NextTask(Task& task) {
        for (std::size_t i = frontier.size(); i-- > 0;) {
            Frame& f = *frontier[i];
            Text name;
            int attributes = 0;
            while (f.cursor && f.cursor->Step(prim::kAttrDirectory, attributes)) {
                if (!(attributes & prim::kAttrDirectory))
                    continue;
                f.cursor->CurrentName(name);
                if (name.empty() || name[0] == '.')
                    continue;
                task.parent = frontier[i];
                task.name = name + '\\';
                if (f.path.empty())
                    f.path = f.Path();
                task.path = f.path + task.name;
                task.index = f.handedOut++;
                ++f.inFlight;
                return true;
            }
            f.cursor.reset();
            f.read.reset();
            f.path = Text();
            if (f.inFlight == 0)
                frontier.erase(frontier.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return false;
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
                q = p + 1;
                while (q < frontier.size() &&
                       !(frontier[q]->depth == frame->depth && frontier[q]->index < frame->index))
                    ++q;
            }
        }
        frontier.insert(frontier.begin() + static_cast<std::ptrdiff_t>(q), std::move(frame));
    }

    bool Room() const { return done.size() + inFlight.size() < kMostFoldersAhead; }

    void Finished(Task& task) {
        if (!task.parent)
            return;
        Frame& p = *task.parent;
        if (--p.inFlight == 0 && !p.cursor) {
            for (std::size_t i = frontier.size(); i-- > 0;)
                if (frontier[i].get() == &p) {
                    frontier.erase(frontier.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
        }
    }

    void Worker();

    // Each worker holds the state, so one still inside a read when the walk
    // ends finishes it harmlessly and then leaves.
    void StartWorker() {
        ++workers;
        ++gLiveWorkers;
        std::thread([s = self] { s->Worker(); }).detach();
    }
};

void ReadAhead::State::Worker() {
    std::unique_lock lock(m);
    while (!cancelled) {
        Task task;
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
        if (have && task.parent && readOnAsk.erase(task.path)) {
            Finished(task);  // read already, and its subfolders come from its own frame
            continue;
        }
        if (!have) {
            ++sleeping;
            work.wait(lock);
            --sleeping;
            continue;
        }
        inFlight.insert(task.path);
        lock.unlock();

        if (auto hook = gBeforeRead.load())
            hook(task.path);
        Done d;
        d.result = fileSystem->ReadFolder(task.path, d.read);
        std::unique_ptr<prim::Listing> cursor;
        if (d.result == prim::FolderReadResult::Read)
            cursor = fileSystem->ListRead(d.read, "*.*");

        lock.lock();
        inFlight.erase(task.path);
        Finished(task);
        if (cancelled)
            break;
        if (cursor && !demandOnly) {
            auto frame = std::make_shared<Frame>();
            frame->parent = task.parent;
            frame->name = task.parent ? task.name : task.path;
            frame->depth = task.parent ? task.parent->depth + 1 : 0;
            frame->index = task.index;
            frame->cursor = std::move(cursor);
            frame->read = d.read;
            Place(std::move(frame));
            // New subfolders to read: a sleeping worker may take some.
            if (sleeping > 0 && Room())
                work.notify_one();
        }
        done[task.path] = std::move(d);
        if (walkWaits)
            ready.notify_all();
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
    state_->frontier.clear();
    state_->asked.clear();
    state_->done.clear();
    state_->work.notify_all();
}

ReadAhead::Got ReadAhead::Take(const Text& folder, WalkSink& sink,
                               std::shared_ptr<const prim::FolderRead>& out) {
    State& s = *state_;
    std::chrono::steady_clock::time_point waitingSince{};
    std::unique_lock lock(s.m);
    if (s.generation != gGeneration && !s.demandOnly) {
        // A newer search started meanwhile: what was read ahead goes.
        s.demandOnly = true;
        s.frontier.clear();
        s.done.clear();
    }
    for (;;) {
        if (auto it = s.done.find(folder); it != s.done.end()) {
            Done d = std::move(it->second);
            s.done.erase(it);
            // Workers that stopped at a full window start again once half of it
            // has been taken, not at every folder: waking them costs more than a read.
            if (s.sleeping > 0 && s.done.size() + s.inFlight.size() <= kMostFoldersAhead / 2)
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
            }
            s.work.notify_one();
        }
        lock.unlock();
        sink.PumpWhileWaiting();
        if (sink.StopRequested())
            return Got::Stopped;
        lock.lock();
        if (!s.done.count(folder)) {
            // A wait of a millisecond and more is the disk's, not the
            // processor's: more reads in flight then keep the disk busy. (From
            // a warm cache, reads take microseconds, and more workers would
            // only take turns on the processor.)
            const auto now = std::chrono::steady_clock::now();
            if (waitingSince == std::chrono::steady_clock::time_point{})
                waitingSince = now;
            if (now - waitingSince >= std::chrono::milliseconds(1) && s.workers < kWorkers &&
                !s.cancelled) {
                s.StartWorker();
                waitingSince = now;
            }
            s.walkWaits = true;
            s.ready.wait_for(lock, std::chrono::milliseconds(2));
            s.walkWaits = false;
        }
    }
}

std::unique_ptr<prim::Listing> ReadAhead::List(const std::shared_ptr<const prim::FolderRead>& read,
                                               std::string_view namePattern) {
    return state_->fileSystem->ListRead(read, namePattern);
}

void ReadAhead::SetBeforeReadHook(void (*hook)(const Text& folder)) {
    gBeforeRead = hook;
}

int ReadAhead::LiveWorkers() {
    return gLiveWorkers.load();
}

}  // namespace search
