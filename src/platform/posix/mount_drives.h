#pragma once
// Which mounts a person would call drives, read from mountinfo text: mount
// points directly under /mnt, /media, /media/USER or /run/media/USER, and
// network file systems mounted outside the system folders; never pseudo file
// systems, the root or the home folder. Pure: what it needs to know about a
// block device comes through `DeviceFacts`.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix_install.h"

namespace platform::posix {

struct DeviceFacts {
    std::function<bool(const std::string& device)> removable;
    std::function<prim::Text(const std::string& device)> label;
};

// The drives in mount order, without letters (0); a later mount on the same
// point replaces the earlier one in its place.
std::vector<DriveRoot> DrivesFromMountInfo(std::string_view mountinfo, const std::string& home,
                                           const std::string& user, const DeviceFacts& facts);

}  // namespace platform::posix
