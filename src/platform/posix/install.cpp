/*
 * Installs the POSIX file system for the running program: it raises the open-file limit, finds the
 * program's own path and makes the current directory the program's folder.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/install.h"
#include "platform/posix_install.h"
#include "posix_file_system.h"

namespace platform {

void InstallPosixFileSystem(const PosixConfig& config) {
    prim::InstallFileSystem(posix::MakePosixFileSystem(config));
    // The program's folder is the current directory, as the primitives promise.
    [[maybe_unused]] int rc = chdir(config.runDirectory.c_str());
}

void RaiseOpenFileLimit() {
    constexpr rlim_t kMost = rlim_t{1} << 20;
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    // With no hard limit the cap of 2^20 is used, otherwise the smaller of the hard limit and the
    // cap: a soft limit of 1024 under a hard one of 524288 wants 524288.
    const rlim_t want = limit.rlim_max == RLIM_INFINITY ? kMost : std::min(limit.rlim_max, kMost);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur >= want)
        return;
    // Only the soft limit changes; a failing setrlimit leaves the old one.
    limit.rlim_cur = want;
    setrlimit(RLIMIT_NOFILE, &limit);
}

void InstallSystemFileSystem(const char* argv0) {
    RaiseOpenFileLimit();
    char buf[PATH_MAX];
    std::string program;
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        // readlink adds no NUL, so exactly n bytes are taken.
        program.assign(buf, static_cast<std::size_t>(n));
    } else if (argv0 && realpath(argv0, buf)) {
        program = buf;
    } else if (argv0) {
        program = argv0;
    }
    InstallPosixFileSystem(SystemConfig(program));
}

}  // namespace platform
