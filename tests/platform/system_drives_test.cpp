// The drive table built from the running system.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/posix_install.h"

namespace {

// SystemConfig takes the program's path; its run directory is that path without the last name, so
// "/prog" gives "/" rather than an empty string.
TEST(SystemDrives, HomeFirstRootLastMountsBetween) {
    const char* home = std::getenv("HOME");
    auto config = platform::SystemConfig("/opt/tool/bin/prog");
    EXPECT_EQ(config.runDirectory, "/opt/tool/bin");
    ASSERT_GE(config.drives.size(), 2u);
    // Drive C is the home folder when HOME holds an absolute path; an unset or relative HOME
    // leaves that root unchecked.
    EXPECT_EQ(config.drives.front().letter, 'C');
    if (home && *home == '/') {
        EXPECT_EQ(config.drives.front().nativeRoot, home);
    }
    // The last drive is Z on the native root, which together with C makes up the two drives
    // asserted above.
    EXPECT_EQ(config.drives.back().letter, 'Z');
    EXPECT_EQ(config.drives.back().nativeRoot, "/");
    // Starting from B makes C the lowest letter allowed, and the strict comparison rules out a
    // letter used twice.
    char previous = 'B';
    for (const auto& d : config.drives) {
        EXPECT_GT(d.letter, previous);
        previous = d.letter;
        // rfind with position 0 matches only at the start, so this fails for a root beginning with
        // any of these prefixes.
        for (const char* pseudo : {"/proc", "/sys", "/dev"})
            EXPECT_NE(d.nativeRoot.rfind(pseudo, 0), 0u) << d.nativeRoot;
    }
    EXPECT_EQ(platform::SystemConfig("/prog").runDirectory, "/");
}

}  // namespace

#include "platform/posix/mount_drives.h"

namespace {

// One mountinfo line for a mount point, a type and a source.
std::string Row(const std::string& point, const std::string& type, const std::string& source) {
    // Fields follow the mountinfo layout: IDs, device numbers, root, mount point, options and an
    // optional tag, then the dash separator, file system type, source and super options.
    return "36 35 98:0 / " + point + " rw,noatime master:1 - " + type + " " + source + " rw\n";
}

TEST(MountDrives, WhichMountsAreDrivesAndOfWhatType) {
    using T = prim::DriveType;
    struct Case {
        std::string line;
        bool drive;
        T type;
        const char* label;
    } cases[] = {
        {Row("/mnt/data", "ext4", "/dev/sdb1"), true, T::Fixed, "DATA"},
        {Row("/mnt/usb", "vfat", "/dev/sdc1"), true, T::Other, "DATA"},  // removable
        {Row("/media/ann/cd", "iso9660", "/dev/sr0"), true, T::CdRom, "DATA"},
        {Row("/run/media/ann/stick", "exfat", "/dev/sdd1"), true, T::Fixed, "DATA"},
        {Row("/media/ram", "tmpfs", "tmpfs"), true, T::RamDisk, ""},
        {Row("/srv/share", "nfs4", "nas:/export"), true, T::Network, "nas:/export"},
        {Row("/mnt/with\\040blank", "ext4", "none1"), true, T::Fixed, ""},
        {Row("/var/lib/share", "cifs", "//nas/x"), false, T::Fixed, ""},   // a system folder
        {Row("/mnt/a/b/deep", "ext4", "/dev/sde1"), false, T::Fixed, ""},  // some program's
        {Row("/media/bob/x", "ext4", "/dev/sdf1"), false, T::Fixed, ""},   // another user's
        {Row("/mnt/proc", "proc", "proc"), false, T::Fixed, ""},
        {Row("/home/ann", "ext4", "/dev/sda2"), false, T::Fixed, ""},  // the home folder is C:
        {Row("/", "ext4", "/dev/sda1"), false, T::Fixed, ""},
        {"garbage without a dash\n", false, T::Fixed, ""},
    };
    // The first function marks only /dev/sdc1 as removable; the second gives every device the
    // label DATA, yet the table expects DATA only where the source is a /dev path.
    const platform::posix::DeviceFacts facts{[](const std::string& d) { return d == "/dev/sdc1"; },
                                             [](const std::string&) { return prim::Text("DATA"); }};
    for (const Case& c : cases) {
        auto drives = platform::posix::DrivesFromMountInfo(c.line, "/home/ann", "ann", facts);
        // Each line yields at most one drive; system, foreign, pseudo, home and root mounts yield
        // none, as does a line with no dash.
        ASSERT_EQ(drives.size(), c.drive ? 1u : 0u) << c.line;
        if (!c.drive)
            continue;
        EXPECT_EQ(drives[0].type, c.type) << c.line;
        EXPECT_EQ(drives[0].label, c.label) << c.line;
    }
    // The octal escape \040 in the mount point is decoded to a space in the drive's native root.
    EXPECT_EQ(platform::posix::DrivesFromMountInfo(Row("/mnt/with\\040blank", "ext4", "x"),
                                                   "/home/ann", "ann", facts)[0]
                  .nativeRoot,
              "/mnt/with blank");

    // In mount order; a later mount on the same point takes the earlier one's place.
    auto drives = platform::posix::DrivesFromMountInfo(
        Row("/mnt/b", "ext4", "x") + Row("/mnt/a", "ext4", "y") + Row("/mnt/b", "tmpfs", "tmpfs"),
        "/home/ann", "ann", facts);
    // Three rows, two points: the tmpfs remount of /mnt/b keeps the first position but brings its
    // own type.
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].nativeRoot, "/mnt/b");
    EXPECT_EQ(drives[0].type, T::RamDisk);
    EXPECT_EQ(drives[1].nativeRoot, "/mnt/a");
}

}  // namespace
