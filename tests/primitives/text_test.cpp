/*
 * Checks the byte-string text primitives and the path helpers built on them. Lengths and
 * left/right cuts count bytes, while searches, splits, comparisons and path-separator checks step
 * over whole multibyte characters. Searches return 1-based byte positions, or -1. Fixed tables
 * cover edge cases. Seeded random texts check two properties: search hits land on character
 * starts, and split-then-join restores the text.
 */
#include "primitives/text.h"

#include <gtest/gtest.h>

#include <random>

#include "primitives/codepage.h"
#include "primitives/paths.h"

using namespace prim;

namespace {

// Two-byte character whose second byte is 0x5C ("\").
const Text kLeadWithBackslash = "\x95\x5C";

// A count of zero or less gives an empty text, and a count past the end gives the whole text.
// Counts are in bytes, so a left cut of 1 from a two-byte character gives its first byte alone,
// and two two-byte characters have a length of 4.
TEST(TextCounting, LeftAndRight) {
    struct Case {
        Text text;
        int n;
        Text left, right;
    } cases[] = {
        {"abc", 0, "", ""},       {"abc", -1, "", ""}, {"abc", 5, "abc", "abc"},
        {"abc", 1, "a", "c"},     {"", 1, "", ""},     {U8("中a"), 1, "\xD6", "a"},
        {"abc", 3, "abc", "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextLeft(c.text, c.n), c.left) << c.text << " " << c.n;
        EXPECT_EQ(TextRight(c.text, c.n), c.right) << c.text << " " << c.n;
    }
    EXPECT_EQ(TextLength(U8("中文")), 4);
}

// A start below 1 (0 or -5) acts as 1, and a start past the end gives -1. An empty sought text is
// found at 1 in a non-empty text but not in an empty one. In the backslash row, 'a' is byte 1, the
// two-byte character is bytes 2 to 3, and the real backslash is byte 4.
TEST(TextSearch, FindTextTable) {
    struct Case {
        Text text, sought;
        int start;  // 1000 means "left out"
        bool ignoreCase;
        int expected;
    } cases[] = {
        {"abc", "", 1000, true, 1},
        {"", "", 1000, true, -1},
        {"abc", "", 9, true, -1},
        {"ABC", "b", 1000, true, 2},
        {"ABC", "b", 1000, false, -1},
        {"aXa", "a", 2, true, 3},
        {"aXa", "a", 0, true, 1},
        {"aXa", "a", -5, true, 1},
        {"aXa", "a", 1000, true, 1},
        {"aXa", "a", 4, true, -1},
        {kLeadWithBackslash, "\\", 1000, true, -1},
        {"a" + kLeadWithBackslash + "\\", "\\", 1000, false, 4},
        {U8("ａ"), U8("Ａ"), 1000, true, -1},  // two-byte letters do not fold
        {"readme.txt", "READ", 1000, true, 1},
        {"ab", "abc", 1000, true, -1},
        {"x\x81", "\x81", 1000, false, 2},  // a lone lead byte at the end is still compared
    };
    for (const auto& c : cases) {
        // The sentinel 1000 chooses the overload without a start position.
        int got = c.start == 1000 ? FindText(c.text, c.sought, c.ignoreCase)
                                  : FindText(c.text, c.sought, c.start, c.ignoreCase);
        EXPECT_EQ(got, c.expected) << c.text << " / " << c.sought << " start " << c.start;
    }
}

TEST(TextSearch, FindTextReverseTable) {
    // The last backslash in c:\a\b.txt is byte 5. For "aaa" the last start of "aa" is 2.
    EXPECT_EQ(FindTextReverse("c:\\a\\b.txt", "\\", true), 5);
    EXPECT_EQ(FindTextReverse("abc", ".", false), -1);
    EXPECT_EQ(FindTextReverse("aaa", "aa", false), 2);
    EXPECT_EQ(FindTextReverse("abc", "", false), 1);
    EXPECT_EQ(FindTextReverse("", "", false), -1);
    // The 1-based byte layout is 'a' at 1, the backslash at 2, and the two-byte character at 3 to
    // 4, whose trailing byte does not count as a match.
    EXPECT_EQ(FindTextReverse("a\\" + kLeadWithBackslash, "\\", false), 2);
    EXPECT_EQ(FindTextReverse("AbA", "a", true), 3);
}

// A delimiter at the very end adds no empty last piece, but one at the start gives an empty first
// piece. An empty text gives no pieces, and an empty delimiter gives the whole text.
TEST(TextSplit, Table) {
    struct Case {
        Text text, delim;
        TextList expected;
    } cases[] = {
        {"a\r\nb\r\n", "\r\n", {"a", "b"}},
        {"a\r\n\r\nb", "\r\n", {"a", "", "b"}},
        {"\r\n", "\r\n", {""}},
        {"", "\r\n", {}},
        {"abc", "\r\n", {"abc"}},
        {".txt", ".", {"", "txt"}},
        {"x.tar.gz", ".", {"x", "tar", "gz"}},
        {"abc", "", {"abc"}},
        {"a" + kLeadWithBackslash + "b\\c", "\\", {"a" + kLeadWithBackslash + "b", "c"}},
        {"\\a\\\\", "\\", {"", "a", ""}},
        {"a;b\x81", ";", {"a", "b\x81"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitText(c.text, c.delim), c.expected) << c.text;
}

TEST(TextMisc, ConcatEqualCompare) {
    EXPECT_EQ(ConcatText({}), "");
    EXPECT_EQ(ConcatText({"", "", ""}), "");
    EXPECT_EQ(ConcatText({"a", "", "bc"}), "abc");
    EXPECT_TRUE(TextsEqual("", Text()));
    EXPECT_FALSE(TextsEqual("a", "A"));
    // Here the third argument true keeps case apart and false folds it, unlike FindText's
    // ignoreCase flag.
    EXPECT_EQ(CompareText("TXT", "txt", false), 0);
    EXPECT_NE(CompareText("TXT", "txt", true), 0);
    // Comparison folds these two-byte letters, although FindText does not fold them.
    EXPECT_EQ(CompareText(U8("ＡΣЖⅠ"), U8("ａσжⅰ"), false), 0);
    EXPECT_NE(CompareText(U8("ａ"), U8("Ａ"), true), 0);
    EXPECT_EQ(CompareText("ab\x81", "ab", true), 0);  // a lone lead byte is the end
    EXPECT_LT(CompareText("a", "b", true), 0);
    EXPECT_GT(CompareText("b", "a", true), 0);
    EXPECT_LT(CompareText("a", "ab", true), 0);
    EXPECT_EQ(CompareText(U8("中"), U8("中"), false), 0);
}

TEST(TextNumbers, IntRealAndBytes) {
    EXPECT_EQ(IntToText(-5), "-5");
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(2147483647), "2147483647");
    // RealToInt truncates toward zero, so -2.5 gives -2 and not -3.
    EXPECT_EQ(RealToInt(1023.99), 1023);
    EXPECT_EQ(RealToInt(-2.5), -2);
    EXPECT_EQ(TextToBytes("a\x81"), ByteBlock("a\x81"));
    EXPECT_TRUE(TextToBytes("").empty());
}

// Format 1 gives the date and time, 2 the date and 3 the time with seconds. Format 0 behaves as 1,
// and 7 behaves as 3.
TEST(TextTime, Parts) {
    DateTime t{2010, 5, 3, 14, 5, 0};
    EXPECT_EQ(TimeToText(t, 1), U8("2010年5月3日14时5分"));
    EXPECT_EQ(TimeToText(t, 2), U8("2010年5月3日"));
    EXPECT_EQ(TimeToText(t, 3), U8("14时5分0秒"));
    EXPECT_EQ(TimeToText(t, 0), TimeToText(t, 1));
    EXPECT_EQ(TimeToText(t, 7), TimeToText(t, 3));
    // Format 1 drops zero parts at the end: midnight gives the date alone and 14:00:00 drops the
    // minutes. A zero minute is kept when nonzero seconds follow it.
    EXPECT_EQ(TimeToText({2010, 5, 3, 0, 0, 0}, 1), U8("2010年5月3日"));
    EXPECT_EQ(TimeToText({2010, 5, 3, 14, 0, 0}, 1), U8("2010年5月3日14时"));
    EXPECT_EQ(TimeToText({2010, 5, 3, 14, 0, 9}, 1), U8("2010年5月3日14时0分9秒"));
}

// Random texts of ASCII, two-byte GBK and four-byte GB18030 characters.
Text RandomText(std::mt19937& rng, std::vector<size_t>* starts) {
    // Each text has 0 to 12 characters drawn from the pool and encoded by AppendCodePoint. When
    // `starts` is given, it records each character's byte offset.
    std::uniform_int_distribution<int> kind(0, 3), len(0, 12);
    Text t;
    int n = len(rng);
    // The pool includes the backslash, semicolon and dot that the split test uses as delimiters,
    // alongside non-ASCII code points.
    const char32_t pool[] = {'a',    'B',    '\\',    '.',    ';',    0x4E2D, 0x6587, 0x00E9,
                             0xFF21, 0x20AC, 0x1F600, 0x3042, 0x0436, 0x9555, 0x4E8C};
    std::uniform_int_distribution<size_t> pick(0, std::size(pool) - 1);
    for (int i = 0; i < n; ++i) {
        if (starts)
            starts->push_back(t.size());
        AppendCodePoint(t, pool[pick(rng)]);
    }
    (void)kind;
    return t;
}

// Two-byte stepping: a four-byte character reads as two two-byte characters.
std::vector<size_t> StepStarts(const Text& t) {
    std::vector<size_t> s;
    for (size_t i = 0; i < t.size();) {
        s.push_back(i);
        i += static_cast<unsigned char>(t[i]) >= 0x80 ? 2 : 1;
    }
    return s;
}

TEST(TextProperties, SearchesStayOnCharacterBoundaries) {
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        Text t = RandomText(rng, nullptr);
        // Cutting to three bytes can split a multibyte character, so the sought text may end in a
        // partial character.
        Text s = RandomText(rng, nullptr).substr(0, 3);
        auto starts = StepStarts(t);
        auto onStart = [&](int pos) {
            // pos - 1 turns the 1-based search result into a byte offset.
            return std::find(starts.begin(), starts.end(), static_cast<size_t>(pos - 1)) !=
                   starts.end();
        };
        for (const Text& sought : {s, Text("\\"), Text("\x55"), Text("\x30")}) {
            int f = FindText(t, sought, true);
            int r = FindTextReverse(t, sought, false);
            if (f != -1) {
                EXPECT_TRUE(onStart(f)) << t;
            }
            if (r != -1) {
                EXPECT_TRUE(onStart(r)) << t;
            }
        }
    }
}

// Joining the pieces with the delimiter restores the text, except for one trailing delimiter,
// which SplitText drops.
TEST(TextProperties, SplitJoinRoundTrip) {
    std::mt19937 rng(11);
    for (int round = 0; round < 3000; ++round) {
        Text t = RandomText(rng, nullptr);
        for (const Text d : {"\\", ";", "."}) {
            TextList parts = SplitText(t, d);
            Text joined;
            for (size_t i = 0; i < parts.size(); ++i)
                joined += (i ? d : "") + parts[i];
            Text expected = t;
            // The last byte must equal the delimiter, and FindTextReverse must also find it at the
            // last byte as a character of its own. A multibyte character whose trailing byte
            // equals the delimiter leaves the expectation unchanged.
            if (!expected.empty() && TextRight(expected, 1) == d &&
                FindTextReverse(expected, d, false) == TextLength(expected))
                expected.pop_back();
            EXPECT_EQ(joined, expected) << t;
        }
    }
}

}  // namespace

namespace prim_paths {

// «귭가» is 82 38 82 38 | 82 37 CF 35: read in pairs its middle looks like 귬
// (82 38 82 37), which is no character of it.
TEST(TextSearch, FourByteCharactersStepWhole) {
    const Text both = U8("귭가"), inner = U8("귬");
    ASSERT_EQ(both, "\x82\x38\x82\x38\x82\x37\xCF\x35");
    ASSERT_EQ(inner, "\x82\x38\x82\x37");
    EXPECT_EQ(FindText(both, inner, false), -1);
    EXPECT_EQ(FindText(both, inner, true), -1);
    EXPECT_EQ(FindTextReverse(both, inner, false), -1);
    // The second four-byte character starts at byte 5. With "a" in front it starts at byte 6.
    EXPECT_EQ(FindText(both, U8("가"), false), 5);
    EXPECT_EQ(FindText("a" + both, U8("가"), false), 6);
    // The delimiter is never found, so the whole text comes back as one piece.
    EXPECT_EQ(SplitText(both, inner), TextList{both});
    // CharacterLength gives the byte length of the character at the given offset: 4 for a
    // four-byte character and 2 for a two-byte one.
    EXPECT_EQ(CharacterLength(both, 0), 4u);
    EXPECT_EQ(CharacterLength(U8("中"), 0), 2u);
    EXPECT_EQ(CharacterLength("\x82\x38", 0), 2u);  // a cut sequence steps as a pair
    // A four-byte character is one character to the comparison as well.
    EXPECT_EQ(CompareText(both, both, false), 0);
    EXPECT_NE(CompareText(U8("귭"), U8("귬"), false), 0);
    EXPECT_LT(CompareText("a", U8("귭"), true), 0);
}

// The separator check looks at the last character. A path whose last two-byte character ends in
// the byte 0x5C does not end in a separator, so JoinPath still inserts one. An empty path joins to
// "\n".
TEST(Paths, SeparatorIsTheLastCharacterNotTheLastByte) {
    struct Case {
        Text path;
        bool endsInSeparator;
        Text joined;  // JoinPath(path, "n")
    } cases[] = {
        {"C:\\", true, "C:\\n"},
        {"C:", false, "C:\\n"},
        {"", false, "\\n"},
        {U8("C:\\淺"), false, U8("C:\\淺\\n")},  // 淺 ends in the byte 5C
        {U8("C:\\籠"), false, U8("C:\\籠\\n")},
        {U8("C:\\淺\\"), true, U8("C:\\淺\\n")},
        {U8("C:\\a\\귭"), false, U8("C:\\a\\귭\\n")},
        {"C:\\x\x81", false, "C:\\x\x81\\n"},  // a lone lead byte at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndsWithSeparator(c.path), c.endsInSeparator) << c.path;
        EXPECT_EQ(JoinPath(c.path, "n"), c.joined) << c.path;
        EXPECT_EQ(WithSeparator(c.path) + "n", c.joined) << c.path;
    }
}

}  // namespace prim_paths
