// Drive paths over arbitrary Texts: a path that resolves stays inside the root
// of the drive it names, whatever its "..", separators and escapes, and every
// name on disk spelled as a drive path resolves back to exactly that name.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/posix/drive_table.h"
#include "primitives/codepage.h"

namespace {

using platform::posix::DriveTable;
using platform::posix::Resolved;

bool Inside(const std::string& native, const std::string& root) {
    if (native == root)
        return true;
    const std::string prefix = root == "/" ? root : root + "/";
    return native.compare(0, prefix.size(), prefix) == 0;
}

// C: and D: side by side, E: inside C:, the current folder on E:.
const DriveTable& Table() {
    static const DriveTable table = [] {
        char base[] = "/tmp/drive-paths-fuzz-XXXXXX";
        if (!mkdtemp(base))
            std::abort();
        const std::string root = base;
        for (const char* sub : {"/c", "/d", "/c/e", "/c/e/here"})
            if (mkdir((root + sub).c_str(), 0700) != 0)
                std::abort();
        if (chdir((root + "/c/e/here").c_str()) != 0)
            std::abort();
        return DriveTable({{'C', root + "/c", prim::DriveType::Fixed, {}},
                           {'D', root + "/d", prim::DriveType::Fixed, {}},
                           {'e', root + "/c/e", prim::DriveType::Fixed, {}}});
    }();
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DriveTable& table = Table();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    Resolved r;
    if (table.Resolve(bytes, r)) {
        FUZZ_CHECK(r.drive >= 0 && r.drive < static_cast<int>(table.Roots().size()), "drive");
        FUZZ_CHECK(Inside(r.native, table.Roots()[r.drive].native), "left the drive's root");
        for (const std::string& part : r.parts)
            FUZZ_CHECK(!part.empty() && part != "." && part != ".." &&
                           part.find('/') == part.npos && part.find('\0') == part.npos,
                       "a part that is not one name");
    }

    // The bytes as a name on disk in D:, spelled as the program would see it.
    if (bytes.empty() || bytes == "." || bytes == ".." || bytes.find('/') != bytes.npos ||
        bytes.find('\0') != bytes.npos)
        return 0;
    const std::string& d = table.Roots()[table.IndexOf('D')].native;
    const std::string native = d + "/" + std::string(bytes);
    const prim::Text drivePath = table.ToDrivePath(native);
    FUZZ_CHECK(drivePath == prim::Text("D:\\").append(prim::Utf8ToText(bytes, true)),
               "drive path of a name");
    FUZZ_CHECK(table.Resolve(drivePath, r), "a name on disk does not resolve");
    FUZZ_CHECK(r.parts == std::vector<std::string>{std::string(bytes)} && r.native == native,
               "a name on disk resolves to another");
    return 0;
}
