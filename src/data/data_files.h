#pragma once
// The three data files in the program's folder: their names, the two ways a path
// to them is formed, and the built-in defaults written when one is missing.
// Names and defaults are Texts (code-page bytes); nothing here touches the disk.
#include <cstdint>

#include "primitives/text.h"

namespace data {

enum class DataFile { SystemFileNotes, ExtensionList, ExtensionNotes };

// The most of each file that is read. A user's file may grow far past its
// default, but a huge one (a sparse one of 64 GiB too) must cost a moment, not
// the window: the notes are split into lines and searched on every use, and
// the list goes into the type box item by item at every drop-down, which
// costs far more per byte (some 6,000 extensions in 64 KiB).
inline constexpr std::uint64_t kSystemFileNotesMaxBytes = 1u << 20;
inline constexpr std::uint64_t kExtensionListMaxBytes = 64u << 10;
inline constexpr std::uint64_t kExtensionNotesMaxBytes = 1u << 20;
std::uint64_t MaxReadBytes(DataFile f);

// Startup tests, and where missing writes, the files in this order.
inline constexpr DataFile kStartupOrder[] = {DataFile::SystemFileNotes, DataFile::ExtensionList,
                                             DataFile::ExtensionNotes};

// "WINDOWS系统文件详解.txt", "后缀名列表.txt" or "后缀解说.txt".
prim::Text FileName(DataFile f);
// "\" + name: joined to RunDirectory() for the existence test and the default write.
prim::Text BackslashLiteral(DataFile f);
// "/" + name: joined to RunDirectory() for every read.
prim::Text SlashLiteral(DataFile f);

// The default exactly as stored: GBK, CR LF after every line, no byte-order mark.
// The block lives for the whole run.
const prim::ByteBlock& DefaultBytes(DataFile f);

}  // namespace data
