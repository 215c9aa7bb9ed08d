#include "search/walker.h"

#include "app/window_ops.h"
#include "primitives/codepage.h"
#include "primitives/files.h"
#include "primitives/paths.h"

namespace search {

using namespace app;
using prim::Text;

namespace {

constexpr int kAttributeMask = 0x37;

bool Accepted(int attributes, int filter, bool nonDirectories) {
    if (nonDirectories)
        return (attributes & prim::kAttrDirectory) == 0;
    if ((filter & kAttributeMask) != 0)
        return (attributes & filter & kAttributeMask) != 0;
    return attributes == 0;
}

// The bits the acceptance rule looks at; only a filter of 0 needs every bit.
int NeededBits(int filter, bool nonDirectories) {
    if (nonDirectories)
        return prim::kAttrDirectory;
    if ((filter & kAttributeMask) != 0)
        return filter & kAttributeMask;
    return kAttributeMask;
}

}  // namespace

namespace {

// FindEntry writing into the caller's text, whose buffer then serves every
// entry of the walk instead of a new one per name.
void FindEntryInto(std::string_view pattern, int attributeFilter, bool nonDirectories,
                   FindHandle& handle, Text& name) {
    name.clear();
    const int needed = NeededBits(attributeFilter, nonDirectories);
    if (!pattern.empty()) {
        handle.listing = prim::StartListing(pattern);
        if (!handle.listing)
            return;
    } else if (handle.Empty()) {
        return;
    }
    int attributes = 0;
    while (handle.listing->Step(needed, attributes)) {
        if (Accepted(attributes, attributeFilter, nonDirectories)) {
            handle.listing->CurrentName(name);
            return;
        }
    }
    handle.listing.reset();
}

}  // namespace

Text FindEntry(std::string_view pattern, int attributeFilter, bool nonDirectories,
               FindHandle& handle) {
    Text name;
    FindEntryInto(pattern, attributeFilter, nonDirectories, handle, name);
    return name;
}

void EndFind(FindHandle& handle) {
    handle.listing.reset();
}

namespace {

// One folder of the walk. Every level shares `path` and `name`: `path` holds
// this folder with its separator, and a level writes only past that, so the
// memory a level keeps does not grow with the depth.
void WalkFolder(MainWindow& w, Text& path, Text& name) {
    static const Text kAll = "*.*";
    FindHandle handle;
    const Text filePattern =
        w.state.searchByName ? kAll : prim::ConcatText({"*.", w.组合框1->Content()});
    ProcessEvents(w);
    const size_t folderLength = path.size();
    auto fullPath = [&](const Text& last) -> const Text& {
        path.resize(folderLength);
        path += last;
        return path;
    };

    FindEntryInto(fullPath(filePattern), 0, true, handle, name);
    while (!name.empty()) {
        if (w.state.searchByName) {
            if (prim::FindText(name, w.编辑框1->Content(), true) != -1)
                ListAddItem(*w.列表框1, fullPath(name));
        } else {
            ListAddItem(*w.列表框1, fullPath(name));
        }
        ProcessEvents(w);
        if (w.state.stopRequested)
            break;
        FindEntryInto("", 0, true, handle, name);
    }

    if (w.state.stopRequested) {
        StatusSetText(*w.状态条1, 0, prim::U8("手动停止"));
        StatusSetText(*w.状态条1, 1, prim::U8("任务未完成"));
        w.组合框1->SetDisabled(false);
    } else {
        FindEntryInto(fullPath(kAll), prim::kAttrDirectory, false, handle, name);
        while (!name.empty()) {
            if (w.state.searchByName && prim::FindText(name, w.编辑框1->Content(), true) != -1)
                ListAddItem(*w.列表框1, fullPath(name));
            if (!prim::TextsEqual(prim::TextLeft(name, 1), ".")) {
                // A listed name never ends in a separator: the backend maps one
                // inside a name to a character of its own.
                fullPath(name);
                path += '\\';
                WalkFolder(w, path, name);
            }
            if (w.state.stopRequested)
                break;
            FindEntryInto("", prim::kAttrDirectory, false, handle, name);
            if (!name.empty())
                StatusSetText(*w.状态条1, 0, path.substr(0, folderLength));
        }
    }
    EndFind(handle);
    path.resize(folderLength);
}

}  // namespace

void SearchDirectory(MainWindow& w, const Text& folder) {
    Text path = prim::WithSeparator(folder);
    Text name;
    WalkFolder(w, path, name);
}

}  // namespace search
