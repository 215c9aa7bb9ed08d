// Times, on one tree and in one run: the walker on the real window (offscreen),
// the walker without a window, the same reading every folder on its own thread
// one after the other (the plain walk), a plain single-thread getdents walk
// without stat (the floor for one thread), find(1) and, when installed,
// fdfind -j8 (apt-get install fd-find).
//
//   walk_bench TREE [--keyword KW | --ext EXT] [--repeat N] [--cold] [--no-window]
//
// Warm: each side runs N times (3 unless told), taking turns; the best counts.
// --cold (as root): the page cache is dropped before every single run, and
// each side runs once. Prints seconds, ratios to the floor, hits, peak RSS, the
// longest and the 99th-percentile pump gap, the stop latency of a walk stopped
// half way, the stop latency while one folder's read hangs for 10 s, and the
// longest this machine left a busy thread without running (a gap no program
// here can go below). Warm, it also times two floor walks at once on two
// threads: what a second thread gains here at best.
// --no-window leaves out the window (and Qt is never started); --only-walk
// runs only the walker (on the window unless --no-window), for a profiler.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/window_ops.h"
#include "platform/posix_install.h"
#include "primitives/codepage.h"
#include "primitives/drives.h"
#include "search/read_ahead.h"
#include "search/walker.h"
#include "ui/qt/main_window_qt.h"
#include "ui/qt/program_entry.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/routing.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

bool gCold = false;

void DropCaches() {
    if (!gCold)
        return;
    sync();
    std::ofstream("/proc/sys/vm/drop_caches") << "3\n";
}

// Processor time of the calling thread.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
double ThreadSeconds() {
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}
double ProcessSeconds() {
    return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

struct Result {
    double seconds = 0;
    double threadSeconds = -1;   // the walking thread's processor time
    double processSeconds = -1;  // and the whole process's, workers included
    long hits = 0;
    std::vector<double> gapsMs;
    double stopLatencyMs = -1;
    double MaxGap() const {
        return gapsMs.empty() ? 0 : *std::max_element(gapsMs.begin(), gapsMs.end());
    }
    double P99Gap() const {
        if (gapsMs.empty())
            return 0;
        std::vector<double> g = gapsMs;
        std::sort(g.begin(), g.end());
        return g[std::min(g.size() - 1, g.size() * 99 / 100)];
    }
};

// How long this machine leaves a busy thread without its processor: one
// thread reads the clock for a second and keeps the longest silence. Pump
// gaps shorter than this are beyond any program's reach here (a virtual
// machine's host may run other guests on its processors meanwhile).
double MachineStallMs() {
    const auto start = Clock::now();
    auto last = start;
    double longest = 0;
    for (auto now = start; now - start < std::chrono::seconds(1); now = Clock::now()) {
        longest = std::max(longest, Seconds(now - last) * 1000);
        last = now;
    }
    return longest;
}

// Lines a command prints, and how long it took.
Result TimeCommand(const std::string& cmd) {
    Result r;
    DropCaches();
    auto start = Clock::now();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    char buf[1 << 16];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        for (size_t i = 0; i < n; ++i)
            r.hits += buf[i] == '\n';
    pclose(p);
    r.seconds = Seconds(Clock::now() - start);
    return r;
}

// The floor: one thread, getdents into one buffer, folders told by d_type,
// no stat; dot-folders are not entered, as the walker does not enter them.
long FloorWalk(int dirFd, const std::string& word) {
    long hits = 0;
    // One buffer for every level: a level is read whole before any below it.
    alignas(8) static thread_local char buffer[1 << 16];
    std::vector<std::string> folders;
    for (;;) {
        long got = syscall(SYS_getdents64, dirFd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (long at = 0; at < got;) {
            struct Dirent64 {
                ino64_t d_ino;
                off64_t d_off;
                unsigned short d_reclen;
                unsigned char d_type;
                char d_name[1];
            };
            const auto* e = reinterpret_cast<const Dirent64*>(buffer + at);
            at += e->d_reclen;
            const char* name = e->d_name;
            if (word.empty() || strcasestr(name, word.c_str()))
                ++hits;
            if (e->d_type == DT_DIR && name[0] != '.')
                folders.emplace_back(name);
        }
    }
    for (const std::string& f : folders) {
        int fd = openat(dirFd, f.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            hits += FloorWalk(fd, word);
            close(fd);
        }
    }
    return hits;
}

// The floor walk of the whole tree.
long FloorWalkTree(const std::string& tree, const std::string& word) {
    int fd = open(tree.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const long hits = FloorWalk(fd, word);
    close(fd);
    return hits;
}

// Two floor walks at once, on two threads: how much two threads gain on this
// machine. On two free processors they take as long as one; where the host
// shares the processors' time, longer.
Result TimeTwoFloors(const std::string& tree, const std::string& word) {
    Result r;
    auto start = Clock::now();
    long hits[2] = {0, 0};
    std::vector<std::thread> both;
    for (long& h : hits)
        both.emplace_back([&tree, &word, &h] { h = FloorWalkTree(tree, word); });
    for (std::thread& t : both)
        t.join();
    r.hits = hits[0];
    r.seconds = Seconds(Clock::now() - start);
    return r;
}

Result TimeFloor(const std::string& tree, const std::string& word) {
    Result r;
    DropCaches();
    auto start = Clock::now();
    r.hits = FloorWalkTree(tree, word);
    r.seconds = Seconds(Clock::now() - start);
    return r;
}

// The walker's sink without a window: hits are counted, each pump records its
// gap, and a stop is requested once `stopAfter` seconds have passed.
class PlainSink : public search::WalkSink {
  public:
    PlainSink(bool byName, prim::Text word, double stopAfter, bool readAhead = true)
        : byName_(byName), word_(std::move(word)), stopAfter_(stopAfter), readAhead_(readAhead) {}
    bool SearchByName() override { return byName_; }
    prim::Text Keyword() override { return word_; }
    prim::Text Extension() override { return word_; }
    void AddPath(const prim::Text&) override { ++result.hits; }
    void Pump() override {
        const auto now = Clock::now();
        // Gaps under a tenth of a millisecond are most pumps: they cost the
        // percentile nothing and would take memory.
        const double gap = Seconds(now - last_) * 1000;
        if (gap >= 0.1)
            result.gapsMs.push_back(gap);
        last_ = now;
        if (stopAfter_ > 0 && !stop_ && Seconds(now - start_) >= stopAfter_) {
            stop_ = true;
            stopAt_ = now;
        }
    }
    bool StopRequested() override { return stop_; }
    void SetStatus(int, const prim::Text&) override {}
    void EnableTypeBox() override {}

    Result Run(const prim::Text& root) {
        DropCaches();
        start_ = last_ = Clock::now();
        const double cpu = ThreadSeconds(), all = ProcessSeconds();
        search::SearchDirectory(*this, root, readAhead_);
        const auto end = Clock::now();
        result.threadSeconds = ThreadSeconds() - cpu;
        result.processSeconds = ProcessSeconds() - all;
        result.seconds = Seconds(end - start_);
        result.gapsMs.push_back(Seconds(end - last_) * 1000);
        if (stop_)
            result.stopLatencyMs = Seconds(end - stopAt_) * 1000;
        return result;
    }
    Result result;

  private:
    bool byName_;
    prim::Text word_;
    double stopAfter_;
    bool readAhead_;
    bool stop_ = false;
    Clock::time_point start_, last_, stopAt_;
};

// One walk on the window; with stopAfter > 0 a click on the stop button is
// posted that long after the start. A 1 ms timer fires whenever events are
// processed: its silences are the pump gaps.
Result WindowWalk(ui::QtMainWindow& win, const prim::Text& root, bool byName,
                  const prim::Text& word, double stopAfter) {
    app::MainWindow& w = win.Window();
    w.state.searchByName = byName;
    if (byName)
        w.编辑框1->SetContent(word);
    else
        static_cast<QComboBox*>(win.Control("组合框1"))->setEditText(ui::ToQ(word));
    w.列表框1->Clear();
    w.state.stopRequested = false;
    QApplication::processEvents();

    Result r;
    QTimer tick;
    tick.setInterval(1);
    auto last = Clock::now();
    bool walking = true;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        auto now = Clock::now();
        const double gap = Seconds(now - last) * 1000;
        if (walking && gap >= 0.1)
            r.gapsMs.push_back(gap);
        last = now;
    });
    Clock::time_point clickAt{};
    QTimer stopper;
    if (stopAfter > 0) {
        stopper.setSingleShot(true);
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            clickAt = Clock::now();
            static_cast<QPushButton*>(win.Control("按钮停止"))->click();
        });
        stopper.start(static_cast<int>(stopAfter * 1000));
    }
    DropCaches();
    tick.start();
    auto start = Clock::now();
    last = start;
    const double cpu = ThreadSeconds(), all = ProcessSeconds();
    search::SearchDirectory(w, root);
    auto end = Clock::now();
    r.threadSeconds = ThreadSeconds() - cpu;
    r.processSeconds = ProcessSeconds() - all;
    walking = false;
    r.gapsMs.push_back(Seconds(end - last) * 1000);
    r.seconds = Seconds(end - start);
    r.hits = app::ListItemCount(*w.列表框1);
    if (stopAfter > 0 && clickAt != Clock::time_point{})
        r.stopLatencyMs = Seconds(end - clickAt) * 1000;
    return r;
}

// Runs `once` as often as asked and keeps the fastest run; pump gaps from all.
Result Best(int runs, const std::function<Result()>& once) {
    Result best;
    std::vector<double> gaps;
    for (int k = 0; k < runs; ++k) {
        Result r = once();
        gaps.insert(gaps.end(), r.gapsMs.begin(), r.gapsMs.end());
        if (k == 0 || r.seconds < best.seconds)
            best = r;
    }
    best.gapsMs = std::move(gaps);
    return best;
}

// One folder's read that hangs for ten seconds, for the stop latency.
prim::Text gHanging;
void HangTenSeconds(const prim::Text& folder) {
    if (folder == gHanging)
        std::this_thread::sleep_for(std::chrono::seconds(10));
}

void Print(const char* name, const Result& r, double floor) {
    std::printf("%-18s %8.3f s  x%5.2f floor  hits %8ld", name, r.seconds,
                floor > 0 ? r.seconds / floor : 0.0, r.hits);
    if (!r.gapsMs.empty())
        std::printf("  gap max %6.1f ms  p99 %5.1f ms", r.MaxGap(), r.P99Gap());
    if (r.threadSeconds >= 0)
        std::printf("  cpu: thread %.3f s, all %.3f s", r.threadSeconds, r.processSeconds);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s TREE [--keyword KW | --ext EXT] [--repeat N] [--cold] "
                     "[--no-window]\n",
                     argv[0]);
        return 2;
    }
    std::string tree = argv[1];
    bool byName = true;
    std::string word;
    int repeat = 3;
    bool window = true;
    bool onlyWalk = false;  // for a profiler: the walk without a window, and nothing else
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        if (a == "--keyword" && value)
            word = argv[++i], byName = true;
        else if (a == "--ext" && value)
            word = argv[++i], byName = false;
        else if (a == "--repeat" && value)
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--cold")
            gCold = true;
        else if (a == "--no-window")
            window = false;
        else if (a == "--only-walk")
            onlyWalk = true;
    }
    if (gCold && geteuid() != 0) {
        std::printf("cold runs need root to drop the page cache: skipped\n");
        return 0;
    }
    if (gCold)
        repeat = 1;
    char real[4096];
    if (!realpath(tree.c_str(), real)) {
        std::fprintf(stderr, "no such tree: %s\n", tree.c_str());
        return 2;
    }
    tree = real;
    const prim::Text text = prim::Utf8ToText(word);
    const std::string floorWord = byName ? word : "." + word;
    const std::string findPattern = byName ? (word.empty() ? "" : "*" + word + "*") : "*." + word;
    std::string findCmd = "find '" + tree + "'";
    if (!findPattern.empty())
        findCmd += " -iname '" + findPattern + "'";
    const bool haveFd = std::system("command -v fdfind >/dev/null 2>&1") == 0;
    const std::string fdCmd = "fdfind -j8 -H -I -i " +
                              (byName ? "-F '" + word + "'" : "-e '" + word + "' ''") + " '" +
                              tree + "'";

    std::printf("tree %s, %s %s, %s, best of %d\n", tree.c_str(), byName ? "keyword" : "extension",
                word.c_str(), gCold ? "cold" : "warm", repeat);

    std::unique_ptr<QApplication> application;
    std::unique_ptr<ui::QtMainWindow> win;
    if (window) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
        ui::PrepareApplication();
    }
    platform::InstallPosixFileSystem(platform::SystemConfig("/proc/self/exe"));
    const prim::Text root = prim::DrivePathFromNative(tree);
    if (window) {
        win = std::make_unique<ui::QtMainWindow>();
        ui::BindRoutes(*win);
        win->show();
    }

    if (onlyWalk) {
        const Result r = window
                             ? Best(repeat, [&] { return WindowWalk(*win, root, byName, text, 0); })
                             : Best(repeat, [&] { return PlainSink(byName, text, 0).Run(root); });
        Print(window ? "walker, window" : "walker, no window", r, 0);
        std::fflush(stdout);
        std::_Exit(0);
    }
    if (!gCold)  // one walk first, so that every side finds the cache as warm
        TimeFloor(tree, floorWord);
    const double stallBefore = MachineStallMs();
    const Result floor = Best(repeat, [&] { return TimeFloor(tree, floorWord); });
    Result twoFloors;
    if (!gCold)
        twoFloors = Best(repeat, [&] { return TimeTwoFloors(tree, floorWord); });
    const Result noWindow = Best(repeat, [&] { return PlainSink(byName, text, 0).Run(root); });
    const Result plain = Best(repeat, [&] { return PlainSink(byName, text, 0, false).Run(root); });
    Result onWindow;
    if (window)
        onWindow = Best(repeat, [&] { return WindowWalk(*win, root, byName, text, 0); });
    const Result find = Best(repeat, [&] { return TimeCommand(findCmd); });
    Result fd;
    if (haveFd)
        fd = Best(repeat, [&] { return TimeCommand(fdCmd); });
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);

    const Result stopped = window ? WindowWalk(*win, root, byName, text, onWindow.seconds / 2)
                                  : PlainSink(byName, text, noWindow.seconds / 2).Run(root);
    // A hanging read: the root's first subfolder takes ten seconds.
    gHanging.clear();
    if (DIR* d = opendir(tree.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_type == DT_DIR && e->d_name[0] != '.') {
                gHanging = root + "\\" + prim::Utf8ToText(e->d_name, true) + "\\";
                break;
            }
        closedir(d);
    }
    search::ReadAhead::SetBeforeReadHook(HangTenSeconds);
    const Result hung =
        window ? WindowWalk(*win, root, byName, text, 0.3) : PlainSink(byName, text, 0.3).Run(root);
    search::ReadAhead::SetBeforeReadHook(nullptr);

    Print("floor (getdents)", floor, floor.seconds);
    if (!gCold)
        Print("two floors at once", twoFloors, floor.seconds);
    if (window)
        Print("walker, window", onWindow, floor.seconds);
    Print("walker, no window", noWindow, floor.seconds);
    Print("plain walk", plain, floor.seconds);
    Print("find -iname", find, floor.seconds);
    if (haveFd)
        Print("fdfind -j8", fd, floor.seconds);
    else
        std::printf("fdfind -j8         not installed (apt-get install fd-find)\n");
    std::printf(
        "machine_stall_ms %.1f (the longest a busy thread alone went without running, "
        "in 1 s before the runs and 1 s after)\n",
        std::max(stallBefore, MachineStallMs()));
    std::printf("peak_rss_mb %.1f\n", ru.ru_maxrss / 1024.0);
    std::printf("stop_latency_ms %.1f\n", stopped.stopLatencyMs);
    std::printf("stop_latency_hanging_read_ms %.1f\n", hung.stopLatencyMs);
    // The hung worker ends on its own; the program waits for nothing.
    std::fflush(stdout);
    std::_Exit(0);
}
