/*
 * Lists a folder's subfolders for the browsing panes and formats a drive's name with a note of its
 * type; neither function keeps state between calls.
 */
#include "ui/folder_listing.h"

#include <algorithm>

#include "primitives/codepage.h"
#include "primitives/files.h"
#include "primitives/listing.h"

namespace ui {

namespace {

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
            return "";
    }
    return "";
}

}  // namespace

std::vector<prim::Text> Subfolders(const prim::Text& folder) {
    prim::Text pattern = folder;
    // A folder given as "C:\" already ends in the separator, so adding another would give
    // "C:\\*.*".
    if (prim::TextRight(pattern, 1) != "\\")
        pattern += '\\';
    pattern += "*.*";
    std::vector<prim::Text> names;
    if (auto listing = prim::StartListing(pattern)) {
        prim::ListedEntry e;
        while (listing->Next(e, prim::kAttrDirectory))
            if ((e.attributes & prim::kAttrDirectory) && e.name != "." && e.name != "..")
                names.push_back(e.name);
    }
    // Names are compared ignoring case first. When two names are equal that way, their bytes
    // decide, so "ABC" always sorts before "abc" and the order stays strict.
    std::sort(names.begin(), names.end(), [](const prim::Text& a, const prim::Text& b) {
        int c = prim::CompareText(a, b, false);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

prim::Text DriveItemText(const prim::DriveInfo& d) {
    prim::Text item = prim::ConcatText({prim::Text(1, d.letter), ":", prim::U8(TypeNote(d.type))});
    // Only a fixed drive with a non-empty label gets that label appended after a space; any other
    // drive shows just its letter and type note.
    if (d.type == prim::DriveType::Fixed && !d.label.empty())
        item = prim::ConcatText({item, " ", d.label});
    return item;
}

}  // namespace ui
