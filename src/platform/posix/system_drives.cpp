// The real drive table, read from the mount table of the running system.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drive_table.h"
#include "mount_drives.h"
#include "platform/posix_install.h"
#include "primitives/codepage.h"

namespace platform {
namespace {

// One mount-table line reduced to its mount point, file system type and mount source; the point
// and the source are already unescaped.
struct Mount {
    std::string point;
    std::string type;
    std::string source;
};

// Mount points escape blanks and backslashes as three octal digits.
std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The escape is taken only when all three digits exist. For example, «\040» gives 0*64 +
        // 4*8 + 0 = 32, a blank; a backslash with fewer digits is copied as it stands.
        if (s[i] == '\\' && i + 3 < s.size() &&
            std::isdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(s[i + 2])) &&
            std::isdigit(static_cast<unsigned char>(s[i + 3]))) {
            out +=
                static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            // Skips the three digits; the loop's own ++i then passes the last of them.
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Labels under /dev/disk/by-label escape bytes as \xHH.
std::string UnescapeHex(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
            // «\x20» becomes 0x20 = 32. A backslash that is not followed by 'x' and two hex digits
            // stays literal.
            out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits each line on whitespace. The fifth field is the mount point; the two fields after the
// lone "-" separator are the type and the source.
std::vector<Mount> ParseMounts(std::string_view text) {
    std::vector<Mount> out;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        std::string w;
        while (fields >> w)
            f.push_back(w);
        auto dash = std::find(f.begin(), f.end(), "-");
        // Lines with fewer than five fields, with no "-", or with fewer than two fields after it
        // are skipped rather than guessed at.
        if (f.size() < 5 || dash == f.end() || f.end() - dash < 3)
            continue;
        out.push_back({Unescape(f[4]), *(dash + 1), Unescape(*(dash + 2))});
    }
    return out;
}

// An exact match on the type, so a type not named here counts as a real mount.
bool IsPseudo(const std::string& type) {
    static const std::set<std::string> kinds = {
        "proc",       "sysfs",      "cgroup",        "cgroup2",    "devpts",          "devtmpfs",
        "mqueue",     "debugfs",    "tracefs",       "securityfs", "pstore",          "bpf",
        "configfs",   "fusectl",    "hugetlbfs",     "autofs",     "binfmt_misc",     "efivarfs",
        "nsfs",       "rpc_pipefs", "selinuxfs",     "nfsd",       "fuse.gvfsd-fuse", "fuse.portal",
        "fuse.lxcfs", "binder",     "devfs",         "usbfs",      "sockfs",          "pipefs",
        "cpuset",     "none",       "fuse.snapfuse", "squashfs"};
    return kinds.count(type) != 0;
}

bool IsNetwork(const std::string& type) {
    static const std::set<std::string> kinds = {
        "nfs",        "nfs4",          "cifs",  "smb3",        "smbfs",
        "ncpfs",      "afs",           "ceph",  "glusterfs",   "9p",
        "fuse.sshfs", "fuse.rclone",   "davfs", "fuse.davfs2", "fuse.glusterfs",
        "fuse.s3fs",  "lustre",        "gpfs",  "beegfs",      "orangefs",
        "coda",       "fuse.curlftpfs"};
    return kinds.count(type) != 0;
}

// A prefix match at a component boundary: "/var" and "/var/lib" match, "/variety" does not.
bool UnderSystemFolder(const std::string& point) {
    static const char* const kSystem[] = {"/proc", "/sys",  "/dev",  "/run",   "/boot",  "/usr",
                                          "/var",  "/etc",  "/lib",  "/lib32", "/lib64", "/libx32",
                                          "/bin",  "/sbin", "/snap", "/tmp"};
    for (const char* s : kSystem) {
        std::string_view p(s);
        if (point.compare(0, p.size(), p) == 0 &&
            (point.size() == p.size() || point[p.size()] == '/'))
            return true;
    }
    return false;
}

// "/mnt/usb" gives "/mnt"; "/data" and a path with no slash both give "/".
std::string Parent(const std::string& point) {
    std::size_t slash = point.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : point.substr(0, slash);
}

// A path that cannot be resolved is returned unchanged, so callers still compare the raw name.
std::string Canonical(const std::string& path) {
    char buf[PATH_MAX];
    return realpath(path.c_str(), buf) ? std::string(buf) : path;
}

// Resolves the device to its kernel name, for example /dev/sdb1 to "sdb1". A partition may lack
// its own removable file, so the parent disk's file is tried through the resolved sysfs path. The
// first file that yields a character decides; if neither can be read, the answer is false.
bool Removable(const std::string& device) {
    std::string name = std::filesystem::path(Canonical(device)).filename().string();
    std::string base = "/sys/class/block/" + name;
    for (const std::string& f : {base + "/removable", Canonical(base) + "/../removable"}) {
        std::ifstream in(f);
        char c;
        if (in >> c)
            return c == '1';
    }
    return false;
}

prim::Text BlockLabel(const std::string& device) {
    std::error_code ec;
    const std::string dev = Canonical(device);
    // When the by-label folder is missing, ec is set, the loop runs zero times, and an empty Text
    // is returned.
    for (const auto& e : std::filesystem::directory_iterator("/dev/disk/by-label", ec)) {
        if (Canonical(e.path().string()) == dev)
            return prim::Utf8ToText(UnescapeHex(e.path().filename().string()));
    }
    return prim::Text();
}

}  // namespace

namespace posix {

std::vector<DriveRoot> DrivesFromMountInfo(std::string_view mountinfo, const std::string& home,
                                           const std::string& user, const DeviceFacts& facts) {
    // Mounts count as drives only when they sit directly in one of these folders, with the user's
    // own media folders added when a user name is known.
    std::set<std::string> parents = {"/mnt", "/media"};
    if (!user.empty()) {
        parents.insert("/media/" + user);
        parents.insert("/run/media/" + user);
    }
    std::vector<DriveRoot> found;
    for (const Mount& m : ParseMounts(mountinfo)) {
        // The root and the home folder are skipped here because Z: and C: already cover them.
        if (IsPseudo(m.type) || m.point == "/" || m.point == home)
            continue;
        const bool network = IsNetwork(m.type);
        // A mount is kept when its parent is listed, or when it is a network mount outside the
        // system folders. With user "alice", "/media/alice/usb" is kept, a network mount at
        // "/srv/share" is kept, and "/mnt/a/b" is dropped because its parent is "/mnt/a".
        if (parents.count(Parent(m.point)) == 0 && !(network && !UnderSystemFolder(m.point)))
            continue;
        DriveRoot d{0, m.point, prim::DriveType::Fixed, {}};
        if (network) {
            d.type = prim::DriveType::Network;
            d.label = prim::Utf8ToText(m.source);
        } else if (m.type == "iso9660" || m.type == "udf") {
            d.type = prim::DriveType::CdRom;
        } else if (m.type == "tmpfs" || m.type == "ramfs") {
            d.type = prim::DriveType::RamDisk;
        }
        // Only device-backed sources consult the facts. Being removable changes only a Fixed drive
        // to Other, so CdRom and RamDisk stay as they are.
        if (m.source.rfind("/dev/", 0) == 0) {
            if (d.type == prim::DriveType::Fixed && facts.removable(m.source))
                d.type = prim::DriveType::Other;
            d.label = facts.label(m.source);
        }
        // A later mount on the same point hides the earlier one but keeps its place.
        auto same = std::find_if(found.begin(), found.end(),
                                 [&](const DriveRoot& x) { return x.nativeRoot == m.point; });
        if (same != found.end())
            *same = d;
        else
            found.push_back(d);
    }
    return found;
}

}  // namespace posix

PosixConfig SystemConfig(const std::string& programFileNative) {
    PosixConfig config;
    std::string program = posix::NormalizeNative(programFileNative);
    config.runDirectory = Parent(program);

    std::string home;
    std::string user;
    // HOME is used only when it is an absolute path; otherwise the password entry supplies the
    // home folder.
    if (const char* h = std::getenv("HOME"); h && *h == '/')
        home = h;
    if (struct passwd* pw = getpwuid(getuid())) {
        if (home.empty() && pw->pw_dir)
            home = pw->pw_dir;
        if (pw->pw_name)
            user = pw->pw_name;
    }
    if (user.empty())
        if (const char* u = std::getenv("USER"))
            user = u;
    // With no home found at all, C: falls back to the root folder.
    home = home.empty() ? "/" : posix::NormalizeNative(home);
    config.drives.push_back({'C', home, prim::DriveType::Fixed, {}});

    // If mountinfo cannot be read, the text is empty and no drives from D: to Y: are added.
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    const posix::DeviceFacts facts{Removable, BlockLabel};
    std::vector<DriveRoot> found = posix::DrivesFromMountInfo(text.str(), home, user, facts);
    // At most 22 mounts get letters, D through Y, in mount order; any further mounts are dropped.
    char letter = 'D';
    for (auto& d : found) {
        if (letter > 'Y')
            break;
        d.letter = letter++;
        config.drives.push_back(d);
    }
    // The root is always last, as Z:.
    config.drives.push_back({'Z', "/", prim::DriveType::Fixed, {}});
    return config;
}

}  // namespace platform
