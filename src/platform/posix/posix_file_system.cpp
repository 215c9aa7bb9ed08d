#include "posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "drive_table.h"
#include "platform/wildcard.h"
#include "primitives/codepage.h"
#include "primitives/files.h"

namespace platform::posix {
namespace {

using prim::FoundEntry;
using prim::Text;

// Files this process holds open through OpenFile count as in use: like a
// Windows handle without delete sharing they cannot be deleted or replaced.
class InUse {
  public:
    void Add(dev_t d, ino_t i) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++open_[{d, i}];
    }
    void Remove(dev_t d, ino_t i) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = open_.find({d, i});
        if (it != open_.end() && --it->second == 0)
            open_.erase(it);
    }
    bool Has(const struct stat& st) {
        std::lock_guard<std::mutex> lock(mutex_);
        return open_.count({st.st_dev, st.st_ino}) != 0;
    }

  private:
    std::mutex mutex_;
    std::map<std::pair<dev_t, ino_t>, int> open_;
};

InUse& OpenFiles() {
    static InUse registry;
    return registry;
}

// Read-only is the owner's write bit, checked here so that root is refused too.
inline bool ReadOnly(const struct stat& st) {
    return !S_ISLNK(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

inline bool IsDotName(std::string_view n) {
    return n == "." || n == "..";
}

int Attributes(const struct stat& st, std::string_view name) {
    int a = 0;
    if (S_ISDIR(st.st_mode))
        a |= prim::kAttrDirectory;
    else if (S_ISREG(st.st_mode))
        a |= prim::kAttrArchive;
    else if (!S_ISLNK(st.st_mode))
        a |= prim::kAttrSystem;
    if (ReadOnly(st))
        a |= prim::kAttrReadOnly;
    if (!name.empty() && name[0] == '.' && !IsDotName(name))
        a |= prim::kAttrHidden;
    return a;
}

prim::DateTime LocalTime(time_t t) {
    struct tm tm;
    if (!localtime_r(&t, &tm))
        return prim::DateTime{};
    return prim::DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                          tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

void Fill(const struct stat& st, std::string_view name, FoundEntry& out) {
    out.attributes = Attributes(st, name);
    out.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    out.lastWrite = LocalTime(st.st_mtim.tv_sec);
}

// A folder that is not read-only may get and lose entries.
bool FolderWritable(const std::string& native) {
    struct stat st;
    return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && !ReadOnly(st);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

const std::string& LastName(const Resolved& r) {
    static const std::string none;
    return r.parts.empty() ? none : r.parts.back();
}

// ---------------------------------------------------------------------------

class PosixOpenedFile final : public prim::OpenedFile {
  public:
    PosixOpenedFile(int fd, const struct stat& st) : fd_(fd), dev_(st.st_dev), ino_(st.st_ino) {
        OpenFiles().Add(dev_, ino_);
    }
    ~PosixOpenedFile() override {
        OpenFiles().Remove(dev_, ino_);
        close(fd_);
    }
    bool Size(std::uint64_t& size) override {
        struct stat st;
        if (fstat(fd_, &st) != 0)
            return false;
        size = static_cast<std::uint64_t>(st.st_size);
        return true;
    }
    std::int64_t ReadAt(std::uint64_t pos, char* buffer, std::size_t n) override {
        for (;;) {
            ssize_t got = pread(fd_, buffer, n, static_cast<off_t>(pos));
            if (got < 0 && errno == EINTR)
                continue;
            return got;
        }
    }
    bool WriteAt(std::uint64_t pos, std::string_view bytes) override {
        while (!bytes.empty()) {
            ssize_t n = pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(pos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
            pos += static_cast<std::uint64_t>(n);
        }
        return true;
    }
    bool Truncate(std::uint64_t size) override {
        return ftruncate(fd_, static_cast<off_t>(size)) == 0;
    }

  private:
    int fd_;
    dev_t dev_;
    ino_t ino_;
};

// ---------------------------------------------------------------------------

// The entries of one folder as one read of it gave them. The walker lists each
// folder twice in a row (files, then folders); the second listing reuses the
// first read when the folder has not changed since, which halves the work the
// kernel does per folder.
// The plain fstat system call: the C library's fstat goes through fstatat with
// an empty path, which costs the kernel a name lookup; the walker calls this
// twice per folder.
inline int FastFstat(int fd, struct stat& st) {
#ifdef SYS_fstat
    return static_cast<int>(syscall(SYS_fstat, fd, &st));
#else
    return fstat(fd, &st);
#endif
}

// Opens a folder by its whole native path; one longer than the system takes
// is opened in steps, below the longest part that it does take.
int OpenFolder(const std::string& native) {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    if (native.size() < PATH_MAX - 1)
        return open(native.c_str(), kFlags);
    std::size_t cut = native.rfind('/', PATH_MAX - 2);
    if (cut == std::string::npos)
        return -1;
    int fd = open(cut == 0 ? "/" : native.substr(0, cut).c_str(), kFlags);
    while (fd >= 0 && cut < native.size()) {
        const std::size_t next = std::min(native.find('/', cut + 1), native.size());
        const std::string part = native.substr(cut + 1, next - cut - 1);
        const int below = part.empty() ? dup(fd) : openat(fd, part.c_str(), kFlags);
        close(fd);
        fd = below;
        cut = next;
    }
    return fd;
}

struct FolderSnapshot final : prim::FolderRead {
    // Which folder this is. One opened below another open folder keeps only
    // its name and that folder, not its whole path: a deep walk holds one
    // snapshot per level, and whole paths would grow with the square of the depth.
    std::string path;  // the whole native path, for a folder opened on its own
    std::weak_ptr<const FolderSnapshot> parent;
    std::string name;  // the name in `parent`
    int fd = -1;
    // A read's folder kept open for reading its subfolders (ReadSubfolder);
    // closing it changes no entry, so a const read may close it.
    mutable int childFd = -1;
    // Wall-clock time just before the read, to compare with the folder's
    // times, and a steady one to bound how long the read is reused.
    struct timespec readStart {};
    std::chrono::steady_clock::time_point taken;
    std::string names;  // every name followed by a NUL
    struct Entry {
        std::uint32_t offset;
        unsigned char type;
    };
    std::vector<Entry> entries;
    bool driveRoot = false;  // set for a read ahead: "." and ".." are not reported

    ~FolderSnapshot() override {
        if (fd >= 0)
            close(fd);
        if (childFd >= 0)
            close(childFd);
    }
    int Fd() const { return fd; }
    std::size_t Bytes() const override {
        return sizeof *this + names.capacity() + entries.capacity() * sizeof(Entry);
    }

    // True when this is the folder at the native path.
    bool Is(std::string_view native) const {
        const FolderSnapshot* s = this;
        std::shared_ptr<const FolderSnapshot> hold;
        while (!s->name.empty()) {
            const std::size_t n = s->name.size();
            if (native.size() <= n || native[native.size() - n - 1] != '/' ||
                native.substr(native.size() - n) != s->name)
                return false;
            const std::size_t cut = native.size() - n - 1;
            native = cut == 0 ? std::string_view("/") : native.substr(0, cut);
            hold = s->parent.lock();
            if (!hold)
                return false;
            s = hold.get();
        }
        return s->path == native;
    }

    // The folder `name` in the open folder `in`, or with no such folder the
    // folder at the whole native path `native`.
    static std::shared_ptr<FolderSnapshot> Read(const std::string& native,
                                                const std::shared_ptr<const FolderSnapshot>& in,
                                                const std::string& name) {
        auto snap = ReadOpen(in ? openat(in->Fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                : OpenFolder(native),
                             true);
        if (snap && in) {
            snap->parent = in;
            snap->name = name;
        } else if (snap) {
            snap->path = native;
        }
        return snap;
    }

    // The folder open as `fd`, which the snapshot takes over; nullptr when it
    // is not open or cannot be read. Only a read that may be reused later
    // (`timed`) needs the clocks read: a read ahead is listed once.
    static std::shared_ptr<FolderSnapshot> ReadOpen(int fd, bool timed) {
        if (fd < 0)
            return nullptr;
        auto snap = std::make_shared<FolderSnapshot>();
        snap->fd = fd;
        if (timed) {
            clock_gettime(CLOCK_REALTIME, &snap->readStart);
            snap->taken = std::chrono::steady_clock::now();
        }
        return snap->ReadEntries() ? snap : nullptr;
    }

    // Reads the entries of the open `fd`. The first buffer's size bounds
    // what the names and entries need for most folders: room is made once.
    bool ReadEntries() {
        // getdents64 straight into one buffer: no stream and no fstat of its own.
        alignas(8) static thread_local char buffer[64 * 1024];
        for (;;) {
            long got = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return false;
            if (got == 0)
                break;
            if (entries.empty()) {
                names.reserve(static_cast<std::size_t>(got) / 2);
                entries.reserve(static_cast<std::size_t>(got) / 24);
            }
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
                const char* n = e->d_name;
                if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                    continue;
                entries.push_back({static_cast<std::uint32_t>(names.size()), e->d_type});
                names.append(n, std::strlen(n) + 1);
            }
        }
        return true;
    }

    // Still what the folder holds. Any change to its entries from the moment
    // of the read on sets its times to that moment or later (less at most one
    // tick of the file system's coarse clock), so times well before the read
    // mean the read is current. One fstat, and only for a read moments ago.
    bool StillCurrent() const {
        if (std::chrono::steady_clock::now() - taken > std::chrono::seconds(1))
            return false;
        struct stat st;
        if (FastFstat(Fd(), st) != 0 || st.st_nlink == 0)
            return false;
        return WellBefore(st.st_mtim, readStart) && WellBefore(st.st_ctim, readStart);
    }

    static bool WellBefore(const struct timespec& t, const struct timespec& read) {
        const long long ns = (read.tv_sec - t.tv_sec) * 1000000000LL + (read.tv_nsec - t.tv_nsec);
        return ns > 50000000LL;
    }
};

// The listing of one folder. The first match is found before the listing is
// handed out, so that "nothing matches" is known at the start.
class PosixListing final : public prim::Listing {
  public:
    PosixListing(std::shared_ptr<const FolderSnapshot> snap, std::string_view pattern,
                 bool driveRoot)
        : snap_(std::move(snap)), pattern_(pattern), driveRoot_(driveRoot) {}

    // Windows reports "." and ".." first; they are matched like any name.
    bool Advance() {
        while (dotStage_ < 2) {
            const char* dot = dotStage_ == 0 ? "." : "..";
            ++dotStage_;
            if (!driveRoot_ && pattern_.Matches(dot)) {
                current_ = dot;
                currentType_ = DT_DIR;
                return true;
            }
        }
        while (next_ < snap_->entries.size()) {
            const FolderSnapshot::Entry& e = snap_->entries[next_++];
            const char* n = snap_->names.data() + e.offset;
            if (!pattern_.Matches(n))
                continue;
            current_ = n;
            currentType_ = e.type;
            return true;
        }
        return false;
    }

    bool Step(int neededBits, int& attributes) override {
        if (pending_) {
            pending_ = false;
        } else if (!Advance()) {
            return false;
        }
        const char* n = current_;
        const bool dots = n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0));
        if (currentType_ == DT_UNKNOWN || (!dots && (neededBits & prim::kAttrReadOnly))) {
            struct stat st;
            if (fstatat(snap_->Fd(), n, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                attributes = Attributes(st, dots ? std::string_view() : std::string_view(n));
                if (dots)
                    attributes &= ~prim::kAttrReadOnly;
                return true;
            }
        }
        int a = 0;
        switch (currentType_) {
            case DT_DIR:
                a = prim::kAttrDirectory;
                break;
            case DT_REG:
                a = prim::kAttrArchive;
                break;
            case DT_LNK:
            case DT_UNKNOWN:
                break;
            default:
                a = prim::kAttrSystem;
                break;
        }
        if (n[0] == '.' && !dots)
            a |= prim::kAttrHidden;
        attributes = a;
        return true;
    }

    void CurrentName(Text& out) const override { NameToText(current_, out); }

    // A name on disk as a Text: most names are plain ASCII and copied as they are.
    static void NameToText(const char* n, Text& out) {
        bool plain = true;
        std::size_t len = 0;
        for (; n[len]; ++len) {
            unsigned char c = static_cast<unsigned char>(n[len]);
            if (c >= 0x80 || c == '\\')
                plain = false;
        }
        if (plain)
            out.assign(n, len);
        else
            prim::Utf8ToTextInto(std::string_view(n, len), out, true);
    }

    bool Start() {
        pending_ = Advance();
        return pending_;
    }
    int DirFd() const { return snap_->Fd(); }
    const char* CurrentName() const { return current_; }

  private:
    std::shared_ptr<const FolderSnapshot> snap_;
    WildcardPattern pattern_;
    bool driveRoot_;
    int dotStage_ = 0;
    std::size_t next_ = 0;
    bool pending_ = false;
    const char* current_ = nullptr;
    unsigned char currentType_ = DT_UNKNOWN;
};

// A pattern without wildcards lists at most the one entry of that name.
class SingleListing final : public prim::Listing {
  public:
    SingleListing(Text name, int attributes) : name_(std::move(name)), attributes_(attributes) {}
    bool Step(int, int& attributes) override {
        if (done_)
            return false;
        done_ = true;
        attributes = attributes_;
        return true;
    }
    void CurrentName(Text& out) const override { out = name_; }

  private:
    Text name_;
    int attributes_;
    bool done_ = false;
};

// ---------------------------------------------------------------------------

// Which mounted file system an open entry is on. The device alone does not
// tell a bind mount of a folder on the same file system apart, the mount does.
struct MountPlace {
    dev_t dev = 0;
    bool haveMount = false;
    std::uint64_t mount = 0;

    static bool Of(int fd, MountPlace& out) {
        struct statx sx;
        if (statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_MNT_ID, &sx) ==
            0) {
            out.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
            out.haveMount = (sx.stx_mask & STATX_MNT_ID) != 0;
            out.mount = sx.stx_mnt_id;
            return true;
        }
        struct stat st;
        if (fstat(fd, &st) != 0)
            return false;
        out = MountPlace{st.st_dev, false, 0};
        return true;
    }
    bool Same(const MountPlace& o) const {
        return dev == o.dev && (!haveMount || !o.haveMount || mount == o.mount);
    }
};

// True when the open folder `child` is on the same mount as the open folder `parent`.
bool SameMount(int parent, int child) {
    MountPlace a, b;
    return MountPlace::Of(parent, a) && MountPlace::Of(child, b) && a.Same(b);
}

class PosixFolder final : public prim::FolderHandle {
  public:
    PosixFolder(int fd, const DriveTable& table) : fd_(fd), table_(table) {
        struct stat st;
        writable_ = fstat(fd_, &st) == 0 && !ReadOnly(st);
    }
    ~PosixFolder() override { close(fd_); }

    bool ReadChildren(std::vector<Child>& out) override {
        out.clear();
        int d = dup(fd_);
        if (d < 0)
            return false;
        DIR* dir = fdopendir(d);
        if (!dir) {
            close(d);
            return false;
        }
        rewinddir(dir);
        while (struct dirent* e = readdir(dir)) {
            std::string_view n = e->d_name;
            if (IsDotName(n))
                continue;
            bool folder = e->d_type == DT_DIR;
            if (e->d_type == DT_UNKNOWN) {
                struct stat st;
                folder =
                    fstatat(fd_, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
            }
            out.push_back(Child{std::string(n), folder});
        }
        closedir(dir);
        return true;
    }

    std::unique_ptr<FolderHandle> OpenChildFolder(const std::string& key) override {
        int fd = openat(fd_, key.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        // A file system mounted inside the folder is left with all it holds.
        struct stat st;
        if (fstat(fd, &st) != 0 || table_.IsRootId(st.st_dev, st.st_ino) || !SameMount(fd_, fd)) {
            close(fd);
            return nullptr;
        }
        return std::make_unique<PosixFolder>(fd, table_);
    }

    bool RemoveChildFile(const std::string& key) override {
        struct stat st;
        if (!writable_ || fstatat(fd_, key.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        if (S_ISDIR(st.st_mode) || ReadOnly(st) || OpenFiles().Has(st))
            return false;
        return unlinkat(fd_, key.c_str(), 0) == 0;
    }

    bool RemoveChildFolder(const std::string& key) override {
        struct stat st;
        if (!writable_ || fstatat(fd_, key.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        if (!S_ISDIR(st.st_mode) || ReadOnly(st) || table_.IsRootId(st.st_dev, st.st_ino))
            return false;
        return unlinkat(fd_, key.c_str(), AT_REMOVEDIR) == 0;
    }

  private:
    int fd_;
    const DriveTable& table_;
    bool writable_ = false;
};

// ---------------------------------------------------------------------------

class PosixFileSystem final : public prim::FileSystem {
  public:
    explicit PosixFileSystem(const PosixConfig& config)
        : table_(config.drives), runNative_(NormalizeNative(config.runDirectory)) {
        runDirectory_ = WithoutRootSeparator(table_.ToDrivePath(runNative_));
    }

    std::vector<prim::DriveInfo> Drives() override {
        std::vector<prim::DriveInfo> out;
        for (const auto& r : table_.Roots())
            out.push_back({r.letter, r.type, r.label});
        return out;
    }

    Text RunDirectory() override { return runDirectory_; }

    Text CurrentDirectory() override {
        char buf[PATH_MAX];
        if (!getcwd(buf, sizeof buf))
            return runDirectory_;
        return WithoutRootSeparator(table_.ToDrivePath(buf));
    }

    Text DrivePathFromNative(std::string_view native) override {
        return table_.ToDrivePath(native);
    }

    std::string NativePathFromDrivePath(std::string_view path) override {
        Resolved r;
        return table_.Resolve(path, r) ? r.native : std::string();
    }

    prim::FolderReadResult ReadFolder(std::string_view folder,
                                      std::shared_ptr<const prim::FolderRead>& out,
                                      bool keepOpen) override {
        out.reset();
        Resolved r;
        if (!table_.Resolve(folder, r))
            return prim::FolderReadResult::Unreadable;
        // A path too long to open whole is opened below its parent by
        // StartListing, on the caller's thread.
        if (r.native.size() >= PATH_MAX - 1)
            return prim::FolderReadResult::NotHere;
        errno = 0;
        auto snap = FolderSnapshot::Read(r.native, nullptr, std::string());
        const int error = errno;
        return FinishRead(std::move(snap), error, r.IsRoot(), keepOpen, out);
    }

    prim::FolderReadResult ReadSubfolder(const prim::FolderRead& parent, const Text& name,
                                         std::shared_ptr<const prim::FolderRead>& out,
                                         bool keepOpen) override {
        out.reset();
        const auto* in = dynamic_cast<const FolderSnapshot*>(&parent);
        if (!in || in->childFd < 0)
            return prim::FolderReadResult::NotHere;
        const std::string native = prim::TextToUtf8(name);
        if (native.empty() || native.find('/') != native.npos || native == "." || native == "..")
            return prim::FolderReadResult::Unreadable;
        errno = 0;
        // A link put in the folder's place since the listing is not followed.
        auto snap = FolderSnapshot::ReadOpen(
            openat(in->childFd, native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW),
            false);
        const int error = errno;
        if (snap)
            snap->name = native;
        return FinishRead(std::move(snap), error, false, keepOpen, out);
    }

    void CloseRead(const prim::FolderRead& read) override {
        if (const auto* snap = dynamic_cast<const FolderSnapshot*>(&read);
            snap && snap->childFd >= 0) {
            close(snap->childFd);
            snap->childFd = -1;
        }
    }

    std::unique_ptr<prim::Listing> ListRead(const std::shared_ptr<const prim::FolderRead>& read,
                                            std::string_view namePattern) override {
        auto snap = std::dynamic_pointer_cast<const FolderSnapshot>(read);
        if (!snap)
            return nullptr;
        // Names on disk are UTF-8: the pattern is matched in the same form.
        auto listing =
            std::make_unique<PosixListing>(snap, prim::TextToUtf8(namePattern), snap->driveRoot);
        if (!listing->Start())
            return nullptr;
        return listing;
    }

    // Straight from the read's entries: no listing, no pattern, and only the
    // folders' names converted.
    std::vector<Text> SubfolderNames(const std::shared_ptr<const prim::FolderRead>& read) override {
        std::vector<Text> out;
        const auto* snap = dynamic_cast<const FolderSnapshot*>(read.get());
        if (!snap)
            return out;
        for (const FolderSnapshot::Entry& e : snap->entries) {
            const char* n = snap->names.data() + e.offset;
            if (e.type != DT_DIR || n[0] == '.')
                continue;
            out.emplace_back();
            PosixListing::NameToText(n, out.back());
        }
        return out;
    }

    std::unique_ptr<prim::Listing> StartListing(std::string_view pattern) override {
        // The walker asks for the same pattern twice in a row (files, then
        // folders); an absolute one resolves the same whatever the current
        // folder, so the second time needs no resolving.
        const bool absolute =
            pattern.size() >= 3 && pattern[1] == ':' && (pattern[2] == '\\' || pattern[2] == '/');
        if (!absolute || pattern != lastPattern_.text) {
            Resolved r;
            if (!table_.Resolve(pattern, r) || r.trailingSeparator || r.IsRoot())
                return nullptr;
            const std::string& last = LastName(r);
            WildcardPattern wild(last);
            if (!wild.HasWildcards()) {
                struct stat st;
                if (lstat(r.native.c_str(), &st) != 0)
                    return nullptr;
                return std::make_unique<SingleListing>(prim::Utf8ToText(last, true),
                                                       Attributes(st, last));
            }
            lastPattern_ = {absolute ? Text(pattern) : Text(), r.Parent(table_.Roots()), last,
                            r.parts.size() == 1};
        }
        auto snap = Snapshot(lastPattern_.folder);
        if (!snap)
            return nullptr;
        auto listing = std::make_unique<PosixListing>(std::move(snap), lastPattern_.name,
                                                      lastPattern_.driveRoot);
        if (!listing->Start())
            return nullptr;
        return listing;
    }

    bool FindFirst(std::string_view path, FoundEntry& out) override {
        Resolved r;
        if (!table_.Resolve(path, r) || r.trailingSeparator || r.IsRoot())
            return false;
        const std::string& last = LastName(r);
        // "*" and "?" are ordinary characters in names here: a name that exists
        // as written is that entry, and only otherwise a pattern.
        struct stat st;
        if (lstat(r.native.c_str(), &st) == 0) {
            Fill(st, last, out);
            return true;
        }
        if (!WildcardPattern(last).HasWildcards())
            return false;
        auto snap = Snapshot(r.Parent(table_.Roots()));
        if (!snap)
            return false;
        PosixListing listing(std::move(snap), last, r.parts.size() == 1);
        if (!listing.Start())
            return false;
        const char* name = listing.CurrentName();
        if (fstatat(listing.DirFd(), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        Fill(st, name, out);
        return true;
    }

    int GetAttributes(std::string_view path) override {
        Resolved r;
        struct stat st;
        if (!Existing(path, r, st))
            return -1;
        return Attributes(st, LastName(r));
    }

    bool SetAttributes(std::string_view path, int bits) override {
        Resolved r;
        struct stat st;
        if (!Existing(path, r, st))
            return false;
        const bool readOnly = (bits & prim::kAttrReadOnly) != 0;
        // A link has no attributes of its own here, and chmod would reach its target.
        if (S_ISLNK(st.st_mode))
            return !readOnly;
        // Hidden comes from the name and system from the kind of entry; neither
        // can be given to an entry without changing what it is, so only the
        // read-only bit is carried out.
        mode_t mode = st.st_mode & 07777;
        mode_t want = readOnly ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
        if (want == mode)
            return true;
        return chmod(r.native.c_str(), want) == 0;
    }

    std::unique_ptr<prim::OpenedFile> OpenExisting(std::string_view path) override {
        Resolved r;
        if (!table_.Resolve(path, r) || r.trailingSeparator || r.IsRoot())
            return nullptr;
        // The entry itself: a link is refused, never followed, and only a
        // regular file is opened (a FIFO or a device would block or act).
        struct stat st;
        if (lstat(r.native.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ReadOnly(st))
            return nullptr;
        int fd = open(r.native.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        struct stat now;
        if (fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || ReadOnly(now)) {
            close(fd);
            return nullptr;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return std::make_unique<PosixOpenedFile>(fd, now);
    }

    bool WriteWholeFile(std::string_view path, std::string_view bytes, bool createNew) override {
        Resolved r;
        if (!table_.Resolve(path, r) || r.trailingSeparator || r.IsRoot())
            return false;
        const char* native = r.native.c_str();
        const std::string parent = r.Parent(table_.Roots());
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!createNew) {
                // The entry itself: a link is refused, never written through.
                struct stat st;
                if (lstat(native, &st) == 0) {
                    if (!S_ISREG(st.st_mode) || ReadOnly(st) || OpenFiles().Has(st))
                        return false;
                    return ReplaceWhole(r.native, parent, st, bytes);
                }
                if (errno != ENOENT)
                    return false;
            }
            if (!FolderWritable(parent))
                return false;
            // O_EXCL: a name that anything holds, a dangling link included, is never touched.
            int fd = open(native, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
            if (fd < 0) {
                if (errno == EEXIST && !createNew)
                    continue;
                return false;
            }
            bool ok = WriteAll(fd, bytes);
            ok = close(fd) == 0 && ok;
            if (!ok)
                unlink(native);
            return ok;
        }
        return false;
    }

    bool RemoveFile(std::string_view path) override {
        Resolved r;
        if (!table_.Resolve(path, r) || r.trailingSeparator || r.IsRoot())
            return false;
        struct stat st;
        if (lstat(r.native.c_str(), &st) != 0)
            return false;
        if (S_ISDIR(st.st_mode) || ReadOnly(st) || OpenFiles().Has(st))
            return false;
        if (!FolderWritable(r.Parent(table_.Roots())))
            return false;
        return unlink(r.native.c_str()) == 0;
    }

    bool IsProtectedFolder(std::string_view path) override {
        Resolved r;
        // A bare «C:» is how people write the drive itself, whatever the
        // current folder on it is.
        if (path.size() == 2 && path[1] == ':')
            return true;
        if (!table_.Resolve(path, r))
            return false;
        return r.IsRoot() || table_.HoldsDriveRoot(r.native);
    }

    std::unique_ptr<prim::FolderHandle> OpenFolderForRemoval(std::string_view path) override {
        Resolved r;
        if (!table_.Resolve(path, r) || r.IsRoot() || r.parts.empty())
            return nullptr;
        const std::string parentNative = r.Parent(table_.Roots());
        // O_PATH: looking the folder up needs no right to read its parent.
        const int parent = open(parentNative.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0)
            return nullptr;
        int fd =
            openat(parent, LastName(r).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // A folder that is itself a mount point is not emptied: it could not go
        // afterwards, and what it holds belongs to another file system.
        const bool same = fd >= 0 && SameMount(parent, fd);
        close(parent);
        if (!same) {
            if (fd >= 0)
                close(fd);
            return nullptr;
        }
        return std::make_unique<PosixFolder>(fd, table_);
    }

    bool RemoveEmptyFolder(std::string_view path) override {
        Resolved r;
        if (!table_.Resolve(path, r) || r.IsRoot() || table_.HoldsDriveRoot(r.native))
            return false;
        struct stat st;
        if (lstat(r.native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ReadOnly(st))
            return false;
        if (!FolderWritable(r.Parent(table_.Roots())))
            return false;
        return rmdir(r.native.c_str()) == 0;
    }

    bool RenameNoReplace(std::string_view from, std::string_view to) override {
        Resolved a, b;
        struct stat st;
        if (!Existing(from, a, st) || a.IsRoot())
            return false;
        if (!table_.Resolve(to, b) || b.IsRoot())
            return false;
        const bool folder = S_ISDIR(st.st_mode);
        if (b.trailingSeparator && !folder)
            return false;
        if (folder && table_.HoldsDriveRoot(a.native))
            return false;
        const std::string toParent = b.Parent(table_.Roots());
        if (!FolderWritable(a.Parent(table_.Roots())) || !FolderWritable(toParent))
            return false;
        if (folder && Inside(toParent, a.native))
            return false;
        if (renameat2(AT_FDCWD, a.native.c_str(), AT_FDCWD, b.native.c_str(), RENAME_NOREPLACE) ==
            0)
            return true;
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return false;
        // No RENAME_NOREPLACE on this file system: a hard link is just as exclusive
        // for files; a folder takes the place of an empty folder made for it.
        if (!folder) {
            if (link(a.native.c_str(), b.native.c_str()) != 0)
                return false;
            unlink(a.native.c_str());
            return true;
        }
        if (mkdir(b.native.c_str(), 0700) != 0)
            return false;
        if (rename(a.native.c_str(), b.native.c_str()) == 0)
            return true;
        rmdir(b.native.c_str());
        return false;
    }

    bool CopyReplacing(std::string_view from, std::string_view to) override {
        Resolved a, b;
        if (!table_.Resolve(from, a) || a.trailingSeparator || a.IsRoot())
            return false;
        if (!table_.Resolve(to, b) || b.trailingSeparator || b.IsRoot())
            return false;
        int in = open(a.native.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (in < 0)
            return false;
        bool ok = CopyFrom(in, b);
        close(in);
        return ok;
    }

  private:
    // Ends a read of ReadFolder or ReadSubfolder: types the listing did not
    // give are asked for now, and the folder is closed unless it is kept open
    // for its subfolders, so that a walk reading far ahead holds few open. A
    // read that failed for want of handles is left to the caller's listing.
    static prim::FolderReadResult FinishRead(std::shared_ptr<FolderSnapshot> snap, int error,
                                             bool root, bool keepOpen,
                                             std::shared_ptr<const prim::FolderRead>& out) {
        if (!snap)
            return error == EMFILE || error == ENFILE ? prim::FolderReadResult::NotHere
                                                      : prim::FolderReadResult::Unreadable;
        bool hasFolders = false;
        for (FolderSnapshot::Entry& e : snap->entries) {
            if (e.type == DT_UNKNOWN) {
                struct stat st;
                if (fstatat(snap->fd, snap->names.data() + e.offset, &st, AT_SYMLINK_NOFOLLOW) == 0)
                    e.type = IFTODT(st.st_mode);
            }
            hasFolders = hasFolders || e.type == DT_DIR;
        }
        if (keepOpen && hasFolders)
            snap->childFd = snap->fd;
        else
            close(snap->fd);
        snap->fd = -1;
        snap->driveRoot = root;
        out = std::move(snap);
        return prim::FolderReadResult::Read;
    }

    std::shared_ptr<const FolderSnapshot> Snapshot(const std::string& folder) {
        if (lastRead_ && lastRead_->Is(folder) && lastRead_->StillCurrent())
            return lastRead_;
        // A subfolder of a folder still being listed is opened relative to it:
        // the kernel then looks up one name instead of the whole path.
        std::shared_ptr<const FolderSnapshot> in;
        std::string_view name;
        const std::size_t slash = folder.rfind('/');
        if (slash != std::string::npos && slash + 1 < folder.size()) {
            const std::string_view parent(folder.data(), slash == 0 ? 1 : slash);
            for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
                auto live = it->lock();
                if (live && live->Is(parent)) {
                    in = std::move(live);
                    name = std::string_view(folder).substr(slash + 1);
                    break;
                }
            }
        }
        auto snap = FolderSnapshot::Read(folder, in, std::string(name));
        lastRead_ = snap;
        if (snap) {
            // Expired entries go once the list has doubled since the last sweep,
            // so that a deep walk's live ones are not swept at every folder.
            if (open_.size() >= pruneAt_) {
                open_.erase(std::remove_if(open_.begin(), open_.end(),
                                           [](const auto& w) { return w.expired(); }),
                            open_.end());
                pruneAt_ = std::max<std::size_t>(64, 2 * open_.size());
            }
            open_.push_back(snap);
        }
        return snap;
    }

    struct ResolvedPattern {
        Text text;           // the absolute pattern, or empty
        std::string folder;  // native folder to list
        std::string name;    // the wildcard pattern
        bool driveRoot = false;
    } lastPattern_;
    std::vector<std::weak_ptr<const FolderSnapshot>> open_;
    std::size_t pruneAt_ = 64;

    static Text WithoutRootSeparator(Text path) {
        if (path.size() == 3 && path[1] == ':')
            path.pop_back();
        return path;
    }

    static bool Inside(const std::string& path, const std::string& folder) {
        char b1[PATH_MAX], b2[PATH_MAX];
        std::string p = realpath(path.c_str(), b1) ? std::string(b1) : path;
        std::string f = realpath(folder.c_str(), b2) ? std::string(b2) : folder;
        if (f == "/")
            return true;
        return p == f ||
               (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/');
    }

    // The entry itself (lstat); a trailing separator only after a real folder.
    bool Existing(std::string_view path, Resolved& r, struct stat& st) {
        if (!table_.Resolve(path, r) || lstat(r.native.c_str(), &st) != 0)
            return false;
        return !r.trailingSeparator || S_ISDIR(st.st_mode);
    }

    // A new file of this program's own in `folder`, for a replacement that is
    // renamed over its target once complete; -1 when none can be made.
    static int CreateTemp(const std::string& folder, std::string& temp) {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100; ++attempt) {
            temp = folder + (folder == "/" ? "" : "/") + ".~copy" + std::to_string(getpid()) + "-" +
                   std::to_string(counter++) + ".tmp";
            const int fd =
                open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
            if (fd >= 0 || errno != EEXIST)
                return fd;
        }
        return -1;
    }

    // Replaces the regular file `native` (as `old` found it) with the bytes: they
    // go to a temporary file beside it, renamed over it only once complete, so
    // a failure (a full disk) leaves the old contents and no temporary file.
    bool ReplaceWhole(const std::string& native, const std::string& folder, const struct stat& old,
                      std::string_view bytes) {
        const auto fill = [&](int out) {
            // The new file keeps the old one's owner where that is allowed, and its mode.
            [[maybe_unused]] const int owned = fchown(out, old.st_uid, old.st_gid);
            return fchmod(out, old.st_mode & 07777) == 0 && WriteAll(out, bytes) && fsync(out) == 0;
        };
        const auto stillTheOld = [&] {
            // Still the entry that was checked, and not taken into use meanwhile.
            struct stat now;
            return lstat(native.c_str(), &now) == 0 && now.st_dev == old.st_dev &&
                   now.st_ino == old.st_ino && !ReadOnly(now) && !OpenFiles().Has(now);
        };
        return PutInPlace(folder, native, fill, stillTheOld);
    }

    // Writes a new temporary file in `folder` with `fill` and renames it over
    // `target` once it is complete and `stillRight` holds; otherwise the
    // temporary file goes and the target stays as it was.
    template <class Fill, class Check>
    static bool PutInPlace(const std::string& folder, const std::string& target, Fill fill,
                           Check stillRight) {
        if (!FolderWritable(folder))
            return false;
        std::string temp;
        const int out = CreateTemp(folder, temp);
        if (out < 0)
            return false;
        bool ok = fill(out);
        ok = close(out) == 0 && ok;
        ok = ok && stillRight() && rename(temp.c_str(), target.c_str()) == 0;
        if (!ok)
            unlink(temp.c_str());
        return ok;
    }

    bool CopyFrom(int in, const Resolved& b) {
        struct stat src;
        if (fstat(in, &src) != 0 || !S_ISREG(src.st_mode))
            return false;
        fcntl(in, F_SETFL, fcntl(in, F_GETFL) & ~O_NONBLOCK);
        struct stat old;
        if (stat(b.native.c_str(), &old) == 0) {
            // The same file under another name, a hard link or a link to it.
            if (old.st_dev == src.st_dev && old.st_ino == src.st_ino)
                return false;
            if (!S_ISREG(old.st_mode) || OpenFiles().Has(old))
                return false;
        }
        if (lstat(b.native.c_str(), &old) == 0 && (S_ISDIR(old.st_mode) || ReadOnly(old)))
            return false;
        const auto fill = [&](int out) {
            char buf[1 << 16];
            for (;;) {
                ssize_t n = read(in, buf, sizeof buf);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    return false;
                if (n == 0)
                    break;
                if (!WriteAll(out, std::string_view(buf, static_cast<std::size_t>(n))))
                    return false;
            }
            struct timespec times[2] = {src.st_atim, src.st_mtim};
            const bool ok = fchmod(out, src.st_mode & 07777) == 0 && fsync(out) == 0;
            futimens(out, times);
            return ok;
        };
        // Only a complete copy takes the target's place.
        return PutInPlace(b.Parent(table_.Roots()), b.native, fill, [] { return true; });
    }

    std::shared_ptr<const FolderSnapshot> lastRead_;
    DriveTable table_;
    std::string runNative_;
    Text runDirectory_;
};

}  // namespace

std::shared_ptr<prim::FileSystem> MakePosixFileSystem(const PosixConfig& config) {
    return std::make_shared<PosixFileSystem>(config);
}

}  // namespace platform::posix
