/*
 * Builds the text each drive shows in the drive lists: the letter, a colon and a note for its
 * type.
 */
#include "ui/qt/folder_listing.h"

#include "primitives/codepage.h"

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

prim::Text DriveItemText(const prim::DriveInfo& d) {
    prim::Text item = prim::ConcatText({prim::Text(1, d.letter), ":", prim::U8(TypeNote(d.type))});
    // Only a fixed drive with a non-empty label gets the label, after a space; other types show
    // just the letter, colon and any note.
    if (d.type == prim::DriveType::Fixed && !d.label.empty())
        item = prim::ConcatText({item, " ", d.label});
    return item;
}

}  // namespace ui
