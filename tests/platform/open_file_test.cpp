// OpenFile, ReadAllText, WriteTextLine, CloseFile and the table of file numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "primitives/files.h"
#include "support/temp_drives.h"

using prim::Text;
using testsupport::On;
using testsupport::TempDrives;

namespace {

TEST(OpenFile, RefusesWhatCannotBeOpenedForWriting) {
    TempDrives drives;
    TempDrives::Write(drives.Native('C', "ok.txt"), "ok");
    TempDrives::Write(drives.Native('C', "ro.txt"), "ro");
    TempDrives::SetReadOnly(drives.Native('C', "ro.txt"));
    TempDrives::MakeFolder(drives.Native('C', "folder"));
    // Links are never followed, whatever they point to; POSIX can always make them.
    TempDrives::Write(drives.Native('D', "outside.txt"), "outside");
    const bool links =
        TempDrives::Link(drives.Native('D', "outside.txt"), drives.Native('C', "to-file")) &&
        TempDrives::Link(drives.Native('C', "folder"), drives.Native('C', "to-folder")) &&
        TempDrives::Link(drives.Native('C', "nowhere"), drives.Native('C', "dangling"));
    EXPECT_TRUE(links || testsupport::kWindows);
    const bool pipe = TempDrives::MakePipe(drives.Native('C', "pipe"));
    struct Case {
        Text path;
        bool opens;
        On on = On::Both;
        bool needs = true;  // what the row needs could be made
    } cases[] = {
        {"C:\\ok.txt", true},
        {"c:/OK.TXT", false, On::Posix},  // names are case-blind on Windows
        {"c:/OK.TXT", true, On::Windows},
        {"", false},
        {"C:\\missing.txt", false},
        {"C:\\folder", false},
        {"C:\\ro.txt", false},
        {"C:\\ok.txt\\x", false},
        {"C:\\ok.txt\\", false},
        {"Q:\\ok.txt", false},
        {"C:\\o*.txt", false},
        {"C:\\to-file", false, On::Both, links},
        {"C:\\to-folder", false, On::Both, links},
        {"C:\\dangling", false, On::Both, links},
        {"C:\\pipe", false, On::Both, pipe},
    };
    for (const auto& c : cases) {
        if (!testsupport::Here(c.on) || !c.needs)
            continue;
        int f = prim::OpenFile(drives.P(c.path));
        EXPECT_EQ(f != 0, c.opens) << c.path;
        prim::CloseFile(f);
    }
    EXPECT_EQ(TempDrives::Read(drives.Native('C', "ok.txt")), "ok");
    EXPECT_EQ(TempDrives::Read(drives.Native('C', "ro.txt")), "ro");
    EXPECT_EQ(TempDrives::Read(drives.Native('D', "outside.txt")), "outside");
}

TEST(OpenFile, NumbersAreDistinctNonZeroAndReleased) {
    TempDrives drives;
    TempDrives::Write(drives.Native('C', "a.txt"), "alpha");
    int a = prim::OpenFile(drives.P("C:\\a.txt"));
    int b = prim::OpenFile(drives.P("C:\\a.txt"));
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(prim::ReadAllText(a), "alpha");
    EXPECT_EQ(prim::ReadAllText(b), "alpha");  // each number has its own position
    prim::CloseFile(a);
    EXPECT_EQ(prim::ReadAllText(a), "");
    EXPECT_FALSE(prim::WriteTextLine(a, "x"));
    prim::CloseAllFiles();
    EXPECT_FALSE(prim::WriteTextLine(b, "x"));
    EXPECT_EQ(TempDrives::Read(drives.Native('C', "a.txt")), "alpha");
}

TEST(OpenFile, ZeroAndUnknownNumbersAreNoFile) {
    TempDrives drives;
    TempDrives::Write(drives.Native('C', "a.txt"), "alpha");
    int f = prim::OpenFile(drives.P("C:\\a.txt"));
    for (int n : {0, f + 1000, -1}) {
        EXPECT_EQ(prim::ReadAllText(n), "");
        EXPECT_FALSE(prim::WriteTextLine(n, "x"));
        prim::CloseFile(n);
    }
    EXPECT_EQ(prim::ReadAllText(f), "alpha");  // untouched by the calls above
    prim::CloseFile(f);
    EXPECT_EQ(TempDrives::Read(drives.Native('C', "a.txt")), "alpha");
}

TEST(ReadAllText, StopsAtNulOr1AWithTwoByteStepping) {
    struct Case {
        std::string content;
        Text first;
        // After the first read a line "X" is written at the position.
        std::string afterWrite;
    } cases[] = {
        {"hello", "hello", "helloX\r\n"},
        {std::string("0123456789\0rest", 15), "0123456789", "0123456789X\r\nst"},
        {"ab\x1A"
         "cd",
         "ab", "abX\r\n"},
        {"\xB0\x1Axy", "\xB0\x1Axy", "\xB0\x1AxyX\r\n"},      // 0x1A as a trail byte is taken
        {std::string("ab\xB0\0cd", 6), "ab", "ab\xB0X\r\n"},  // lead + NUL: position on the NUL
        {"ab\xB0", "ab\xB0", "ab\xB0X\r\n"},
        {"", "", "X\r\n"},
        {"line1\r\n", "line1\r\n", "line1\r\nX\r\n"},
    };
    for (const auto& c : cases) {
        TempDrives drives;
        TempDrives::Write(drives.Native('C', "f.txt"), c.content);
        int f = prim::OpenFile(drives.P("C:\\f.txt"));
        ASSERT_NE(f, 0);
        EXPECT_EQ(prim::ReadAllText(f), c.first) << c.content;
        EXPECT_EQ(prim::ReadAllText(f), "") << "second read of " << c.content;
        EXPECT_TRUE(prim::WriteTextLine(f, "X"));
        prim::CloseFile(f);
        EXPECT_EQ(TempDrives::Read(drives.Native('C', "f.txt")), c.afterWrite) << c.content;
    }
}

// The file is read in chunks of 64 KiB: a terminator or a two-byte character
// on either side of a chunk's end reads as anywhere else.
TEST(ReadAllText, StopsTheSameAcrossChunkBoundaries) {
    const std::string a(65535, 'a');
    struct Case {
        std::string content;
        std::string first;
        std::string rest;  // what a second read from the position gives
    } cases[] = {
        {a + "\xB0\x1A" + "b\x1Atail", a + "\xB0\x1A" + "b", ""},  // trail 0x1A first in a chunk
        {a + std::string("\xB0\0tail", 6), a, ""},                 // lead, then NUL in the next
        {a + "b" + std::string("\0tail", 5), a + "b", ""},         // NUL first in a chunk
        {a + "bc\x1Atail", a + "bc", ""},
        {a + a + a, a + a + a, ""},
    };
    for (const auto& c : cases) {
        TempDrives drives;
        TempDrives::Write(drives.Native('C', "f.txt"), c.content);
        int f = prim::OpenFile(drives.P("C:\\f.txt"));
        ASSERT_NE(f, 0);
        EXPECT_EQ(prim::ReadAllText(f), c.first) << c.first.size();
        EXPECT_EQ(prim::ReadAllText(f), c.rest) << c.first.size();
        prim::CloseFile(f);
    }
}

// A bounded read takes whole lines only; the next read goes on after them.
TEST(ReadAllText, BoundedReadTakesWholeLinesWithinTheBound) {
    struct Case {
        std::string content;
        std::uint64_t max;
        std::string first;
        bool cut;
        std::string rest;
    } cases[] = {
        {"one\r\ntwo\r\nthree", 100, "one\r\ntwo\r\nthree", false, ""},
        {"one\r\ntwo\r\nthree", 13, "one\r\ntwo\r\n", true, "three"},
        {"one\r\ntwo\r\n", 10, "one\r\ntwo\r\n", false, ""},  // ends right at the bound
        {"one\r\ntwo\r\n", 9, "one\r\n", true, "two\r\n"},    // its CR LF cut in two
        {"one\r\ntwo\x1Amore", 8, "one\r\ntwo", false, ""},   // the text ends at the bound
        {"abcdef", 3, "", true, "abcdef"},                    // no whole line at all
        {"a\xB0\r\nbc\r\n", 5, "", true, "a\xB0\r\nbc\r\n"},  // a trail CR LF ends no line
        {"ab\r\n\xB0\xA1\xB0\xA1", 6, "ab\r\n", true, "\xB0\xA1\xB0\xA1"},
    };
    for (const auto& c : cases) {
        TempDrives drives;
        TempDrives::Write(drives.Native('C', "f.txt"), c.content);
        int f = prim::OpenFile(drives.P("C:\\f.txt"));
        ASSERT_NE(f, 0);
        bool cut = !c.cut;
        EXPECT_EQ(prim::ReadAllText(f, c.max, &cut), c.first) << c.content << " / " << c.max;
        EXPECT_EQ(cut, c.cut) << c.content << " / " << c.max;
        EXPECT_EQ(prim::ReadAllText(f), c.rest) << c.content << " / " << c.max;
        prim::CloseFile(f);
        EXPECT_EQ(TempDrives::Read(drives.Native('C', "f.txt")), c.content);
    }
}

// Memory follows what is returned, not the file's size: a 64 GiB sparse file
// behind a few lines costs no more than the bound.
TEST(ReadAllText, HugeFileCostsOnlyWhatIsTaken) {
    TempDrives drives;
    const std::string native = drives.Native('C', "huge.txt");
    std::string lines;
    while (lines.size() < (2u << 20))
        lines += "line of text\r\n";
    TempDrives::Write(native, lines);
    std::error_code error;
    std::filesystem::resize_file(std::filesystem::u8path(native), 64ull << 30, error);
    if (error)
        GTEST_SKIP() << "no sparse files here";
    int f = prim::OpenFile(drives.P("C:\\huge.txt"));
    ASSERT_NE(f, 0);
    bool cut = false;
    const Text first = prim::ReadAllText(f, 1 << 20, &cut);
    EXPECT_TRUE(cut);
    EXPECT_LE(first.size(), 1u << 20);
    EXPECT_GT(first.size(), (1u << 20) - 14);
    EXPECT_EQ(first, lines.substr(0, first.size()));
    // Unbounded, the rest stops at the first NUL of the hole.
    EXPECT_EQ(prim::ReadAllText(f), lines.substr(first.size()));
    prim::CloseFile(f);
    TempDrives::Remove(native);
}

TEST(WriteTextLine, WritesAtThePositionAndMovesPastTheLine) {
    TempDrives drives;
    TempDrives::Write(drives.Native('C', "f.txt"), "0123456789");
    int f = prim::OpenFile(drives.P("C:\\f.txt"));
    EXPECT_TRUE(prim::WriteTextLine(f, "ab"));  // overwrites at 0
    EXPECT_TRUE(prim::WriteTextLine(f, ""));    // a bare CR LF after it
    EXPECT_EQ(prim::ReadAllText(f), "6789");
    EXPECT_TRUE(prim::WriteTextLine(f, "end"));
    prim::CloseFile(f);
    EXPECT_EQ(TempDrives::Read(drives.Native('C', "f.txt")), "ab\r\n\r\n6789end\r\n");
}

TEST(WriteTextLine, FailedWriteLeavesFileAndPositionAsTheyWere) {
    struct Case {
        std::string content;
        bool readFirst;  // position at the end, or at 0
        std::string line;
    } cases[] = {
        {std::string(20, 'a'), true, "0123456789"},
        {std::string(20, 'a'), false, std::string(40, 'z')},
    };
    if (!testsupport::FileSizeLimit::Active())
        GTEST_SKIP() << "no file size limit here";
    for (const auto& c : cases) {
        TempDrives drives;
        const std::string native = drives.Native('C', "f.txt");
        TempDrives::Write(native, c.content);
        int f = prim::OpenFile(drives.P("C:\\f.txt"));
        ASSERT_NE(f, 0);
        if (c.readFirst)
            prim::ReadAllText(f);
        {
            testsupport::FileSizeLimit limit(25);
            EXPECT_FALSE(prim::WriteTextLine(f, c.line));
        }
        EXPECT_EQ(TempDrives::Read(native), c.content);
        // The position is where it was: a read from it gives what followed it.
        EXPECT_EQ(prim::ReadAllText(f), c.readFirst ? "" : c.content);
        prim::CloseFile(f);
    }
}

}  // namespace
