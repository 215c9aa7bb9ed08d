/*
 * Maps each DataFile to its UTF-8 file name, its stored default bytes and its read bound, and
 * forms the two path tails from the name. Both lookup tables are indexed by the enum's value, so
 * their rows must stay in the enum's declared order.
 */
#include "data/data_files.h"

#include <cstddef>
#include <string_view>

#include "data/stored_defaults.h"
#include "primitives/codepage.h"

namespace data {
namespace {

struct FileInfo {
    std::string_view utf8Name;
    const unsigned char* bytes;
    const std::size_t& size;
};

const FileInfo& Info(DataFile f) {
    static const FileInfo kInfo[] = {
        {"WINDOWS系统文件详解.txt", stored::kSystemFileNotes, stored::kSystemFileNotesSize},
        {"后缀名列表.txt", stored::kExtensionList, stored::kExtensionListSize},
        {"后缀解说.txt", stored::kExtensionNotes, stored::kExtensionNotesSize},
    };
    // Precondition: f is one of the three enumerators, whose values 0 to 2 are the row indexes.
    return kInfo[static_cast<int>(f)];
}

prim::ByteBlock Stored(DataFile f) {
    return prim::ByteBlock(reinterpret_cast<const char*>(Info(f).bytes), Info(f).size);
}

}  // namespace

prim::Text FileName(DataFile f) {
    return prim::U8(Info(f).utf8Name);
}

// Appended rather than `"\\" + name`: GCC 12 at -O2 warns falsely (-Wrestrict) on
// operator+ of a literal and a temporary string.
prim::Text BackslashLiteral(DataFile f) {
    return prim::Text("\\").append(FileName(f));
}

prim::Text SlashLiteral(DataFile f) {
    return prim::Text("/").append(FileName(f));
}

std::uint64_t MaxReadBytes(DataFile f) {
    switch (f) {
        case DataFile::SystemFileNotes:
            return kSystemFileNotesMaxBytes;
        case DataFile::ExtensionList:
            return kExtensionListMaxBytes;
        case DataFile::ExtensionNotes:
            return kExtensionNotesMaxBytes;
    }
    // Reached only for a value outside the enum, which is then allowed no bytes at all.
    return 0;
}

const prim::ByteBlock& DefaultBytes(DataFile f) {
    // Built once on first use, so callers may keep the reference.
    static const prim::ByteBlock kBlocks[] = {Stored(DataFile::SystemFileNotes),
                                              Stored(DataFile::ExtensionList),
                                              Stored(DataFile::ExtensionNotes)};
    // Same order as Info's table, so each DataFile gets the block built from its own stored bytes.
    return kBlocks[static_cast<int>(f)];
}

}  // namespace data
