#include "search/walker.h"

#include "app/window_ops.h"
#include "primitives/codepage.h"
#include "primitives/file_system.h"
#include "primitives/files.h"
#include "primitives/paths.h"
#include "search/read_ahead.h"

namespace search {

using namespace app;
using prim::Text;

namespace {

// Every attribute bit a listing reports.
constexpr int kAttributeMask = prim::kAttrReadOnly | prim::kAttrHidden | prim::kAttrSystem |
                               prim::kAttrDirectory | prim::kAttrArchive;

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
// memory a level keeps does not grow with the depth. With `ahead` the folder's
// entries come from the read-ahead; without, it is listed here.
void WalkFolder(WalkSink& sink, ReadAhead* ahead, Text& path, Text& name) {
    static const Text kAll = "*.*";
    FindHandle handle;
    const Text filePattern =
        sink.SearchByName() ? kAll : prim::ConcatText({"*.", sink.Extension()});
    sink.Pump();
    const size_t folderLength = path.size();
    auto fullPath = [&](const Text& last) -> const Text& {
        path.resize(folderLength);
        path += last;
        return path;
    };

    std::shared_ptr<const prim::FolderRead> read;
    const ReadAhead::Got got = ahead ? ahead->Take(path, sink, read) : ReadAhead::Got::NotHere;
    // Both passes list the one read; a folder that is not read ahead (and all
    // below it) is listed here, as a folder that cannot be read lists nothing.
    auto startListing = [&](const Text& namePattern) {
        if (got == ReadAhead::Got::Read)
            handle.listing = ahead->List(read, namePattern);
        else if (got == ReadAhead::Got::NotHere)
            handle.listing = prim::StartListing(fullPath(namePattern));
        else
            handle.listing.reset();
    };
    ReadAhead* below = got == ReadAhead::Got::NotHere ? nullptr : ahead;

    startListing(filePattern);
    FindEntryInto("", 0, true, handle, name);
    while (!name.empty()) {
        if (sink.SearchByName()) {
            if (prim::FindText(name, sink.Keyword(), true) != -1)
                sink.AddPath(fullPath(name));
        } else {
            sink.AddPath(fullPath(name));
        }
        sink.Pump();
        if (sink.StopRequested())
            break;
        FindEntryInto("", 0, true, handle, name);
    }

    if (sink.StopRequested()) {
        sink.SetStatus(0, prim::U8("手动停止"));
        sink.SetStatus(1, prim::U8("任务未完成"));
        sink.EnableTypeBox();
    } else {
        startListing(kAll);
        FindEntryInto("", prim::kAttrDirectory, false, handle, name);
        while (!name.empty()) {
            if (sink.SearchByName() && prim::FindText(name, sink.Keyword(), true) != -1)
                sink.AddPath(fullPath(name));
            if (!prim::TextsEqual(prim::TextLeft(name, 1), ".")) {
                // A listed name never ends in a separator: the backend maps one
                // inside a name to a character of its own.
                fullPath(name);
                path += '\\';
                WalkFolder(sink, below, path, name);
            }
            if (sink.StopRequested())
                break;
            FindEntryInto("", prim::kAttrDirectory, false, handle, name);
            if (!name.empty())
                sink.SetStatus(0, path.substr(0, folderLength));
        }
    }
    EndFind(handle);
    if (read)
        ahead->Release(std::move(read));
    path.resize(folderLength);
}

}  // namespace

void SearchDirectory(WalkSink& sink, const Text& folder, bool readAhead) {
    Text path = prim::WithSeparator(folder);
    Text name;
    std::unique_ptr<ReadAhead> ahead;
    if (auto fileSystem = prim::InstalledFileSystem(); fileSystem && readAhead)
        ahead = std::make_unique<ReadAhead>(std::move(fileSystem), path);
    WalkFolder(sink, ahead.get(), path, name);
}

void SearchDirectory(MainWindow& w, const Text& folder) {
    WindowSink sink(w);
    SearchDirectory(sink, folder);
}

}  // namespace search
