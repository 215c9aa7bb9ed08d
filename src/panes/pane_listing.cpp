/*
 * Lists a folder's entries for the browsing panes and words each drive's item. One listing pass
 * keeps either the folders or everything else, then the names are sorted and duplicates dropped.
 */
#include "panes/pane_listing.h"

#include <algorithm>

#include "primitives/codepage.h"
#include "primitives/files.h"
#include "primitives/listing.h"
#include "primitives/paths.h"

namespace panes {

namespace {

void SortByName(std::vector<prim::Text>& names) {
    std::sort(names.begin(), names.end(), [](const prim::Text& a, const prim::Text& b) {
        int c = prim::CompareText(a, b, false);
        // Names equal but for case fall back to byte order, so the order is strict and the same on
        // every run: "Readme" sorts before "readme".
        return c != 0 ? c < 0 : a < b;
    });
}

// Lists the folder and keeps the names whose directory bit is `folders`.
std::vector<prim::Text> Names(const prim::Text& folder, bool folders) {
    std::vector<prim::Text> names;
    if (auto listing = prim::StartListing(prim::JoinPath(folder, "*.*"))) {
        prim::ListedEntry e;
        // The directory bit is asked for because it is the one the filter below tests.
        while (listing->Next(e, prim::kAttrDirectory)) {
            const bool isFolder = (e.attributes & prim::kAttrDirectory) != 0;
            if (isFolder == folders && e.name != "." && e.name != "..")
                names.push_back(e.name);
        }
    }
    SortByName(names);
    // Exact duplicates are adjacent after the sort, since equal names compare equal both ways.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

const char* TypeNote(prim::DriveType type) {
    switch (type) {
        case prim::DriveType::Fixed:
            return " （硬盘）";
        case prim::DriveType::Network:
            return " （网络驱动器）";
        case prim::DriveType::CdRom:
            return " （光驱）";
        case prim::DriveType::RamDisk:
            return " （内存虚拟驱动器）";
        case prim::DriveType::Other:
            // Other drives get no note, so their item is the letter and colon alone.
            return "";
    }
    return "";
}

}  // namespace

std::vector<prim::Text> SubfolderNames(const prim::Text& folder) {
    return Names(folder, true);
}

std::vector<prim::Text> FileNames(const prim::Text& folder) {
    return Names(folder, false);
}

prim::Text DriveItemText(const prim::DriveInfo& d) {
    prim::Text item = prim::ConcatText({prim::Text(1, d.letter), ":", prim::U8(TypeNote(d.type))});
    if (d.type == prim::DriveType::Fixed && !d.label.empty())
        item = prim::ConcatText({item, " ", d.label});
    return item;
}

}  // namespace panes
