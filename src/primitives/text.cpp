/*
 * Implements the Text operations on GB18030 bytes, where a character is 1, 2 or 4 bytes long and
 * can only be found by walking from a known boundary. Searching and splitting move through the
 * text with CharacterLength, so no match starts inside a character. Comparison decodes whole
 * characters into numbers and folds two-byte case through UpperTwoByteChar. Positions handed out
 * are 1-based, turned from 0-based byte offsets.
 */
#include "text.h"

#include "codepage.h"

namespace prim {
namespace {

inline unsigned char B(std::string_view s, size_t i) {
    return static_cast<unsigned char>(s[i]);
}

inline bool IsDigit(unsigned char c) {
    return c >= 0x30 && c <= 0x39;
}

inline char FoldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : static_cast<char>(c);
}

// Scan only calls this where sought fits in the text. With ignoreCase only ASCII letters fold, so
// bytes of two-byte letters must match exactly.
bool SameBytes(std::string_view text, size_t at, std::string_view sought, bool ignoreCase) {
    for (size_t k = 0; k < sought.size(); ++k) {
        unsigned char a = B(text, at + k), b = B(sought, k);
        if (a == b)
            continue;
        if (!ignoreCase || FoldAscii(a) != FoldAscii(b))
            return false;
    }
    return true;
}

// Walks candidates from `from` on character boundaries; calls hit(pos0) for each
// match, stopping when it returns false.
template <class Hit>
void Scan(std::string_view text, size_t from, std::string_view sought, bool ignoreCase, Hit hit) {
    const size_t len = text.size(), m = sought.size();
    size_t c = from;
    while (c + m <= len) {
        if (SameBytes(text, c, sought, ignoreCase) && !hit(c))
            return;
        const size_t step = CharacterLength(text, c);
        // A lone lead byte at the end claims two bytes, and stepping past it would leave the text,
        // so the scan stops there.
        if (c + step > len)
            return;
        c += step;
    }
}

}  // namespace

size_t CharacterLength(std::string_view text, size_t at) {
    if (at >= text.size() || B(text, at) < 0x80)
        return 1;
    // A four-byte sequence is (lead, digit)(lead, digit); it is one character,
    // so no search may match its second half.
    if (at + 3 < text.size() && IsDigit(B(text, at + 1)) && B(text, at + 2) >= 0x81 &&
        IsDigit(B(text, at + 3)))
        return 4;
    // Example: 81 30 81 30 is four bytes, but 81 30 with nothing after it is two. Callers check a
    // length against the size.
    return 2;
}

int TextLength(std::string_view text) {
    return static_cast<int>(text.size());
}

Text TextLeft(std::string_view text, int n) {
    if (n <= 0)
        return Text();
    return Text(text.substr(0, static_cast<size_t>(n)));
}

Text TextRight(std::string_view text, int n) {
    if (n <= 0)
        return Text();
    if (static_cast<size_t>(n) >= text.size())
        return Text(text);
    return Text(text.substr(text.size() - static_cast<size_t>(n)));
}

int FindText(std::string_view text, std::string_view sought, int start, bool ignoreCase) {
    const int len = TextLength(text);
    // A start below 1 means the whole text. A start past the end leaves no window, so an empty
    // text gives -1 even for an empty sought.
    const int first = start <= 1 ? 1 : start;
    if (first > len)
        return -1;  // empty window
    if (sought.empty())
        return 1;
    int found = -1;
    // The hit returns false, so the scan stops at the first match, and its 0-based offset becomes
    // a 1-based position.
    Scan(text, static_cast<size_t>(first - 1), sought, ignoreCase, [&](size_t c) {
        found = static_cast<int>(c) + 1;
        return false;
    });
    return found;
}

int FindText(std::string_view text, std::string_view sought, bool ignoreCase) {
    return FindText(text, sought, 1, ignoreCase);
}

int FindTextReverse(std::string_view text, std::string_view sought, bool ignoreCase) {
    if (sought.empty())
        return text.empty() ? -1 : 1;
    int found = -1;
    // Returning true keeps the scan going, so found ends on the last match: in "aaa" the sought
    // "aa" matches at 1 and 2, giving 2.
    Scan(text, 0, sought, ignoreCase, [&](size_t c) {
        found = static_cast<int>(c) + 1;
        return true;
    });
    return found;
}

TextList SplitText(std::string_view text, std::string_view delimiter) {
    TextList out;
    if (text.empty())
        return out;
    if (delimiter.empty()) {
        out.emplace_back(text);
        return out;
    }
    const size_t len = text.size(), m = delimiter.size();
    size_t seg = 0, c = 0;
    while (c + m <= len) {
        // Delimiters are compared as raw bytes, but only at character boundaries, so a trail byte
        // never starts one.
        if (text.compare(c, m, delimiter) == 0) {
            out.emplace_back(text.substr(seg, c - seg));
            c += m;
            seg = c;
        } else {
            const size_t step = CharacterLength(text, c);
            if (c + step > len)
                break;
            c += step;
        }
    }
    // A text ending in a delimiter leaves seg at len, so no empty piece follows: "a,b," gives two
    // pieces, while ",a" still gives an empty first one.
    if (seg < len)
        out.emplace_back(text.substr(seg));
    return out;
}

Text ConcatText(std::initializer_list<std::string_view> pieces) {
    size_t n = 0;
    for (auto p : pieces)
        n += p.size();
    Text out;
    out.reserve(n);
    for (auto p : pieces)
        out.append(p);
    return out;
}

bool TextsEqual(std::string_view a, std::string_view b) {
    return a == b;
}

int CompareText(std::string_view a, std::string_view b, bool caseSensitive) {
    size_t i = 0, j = 0;
    // Reads one character's value; -1 at the end (a lone lead byte counts as the end).
    // Two- and four-byte characters sort by their bytes, after every ASCII one.
    auto next = [caseSensitive](std::string_view s, size_t& p) -> long long {
        if (p >= s.size())
            return -1;
        unsigned char c = B(s, p);
        if (c < 0x80) {
            ++p;
            return caseSensitive ? c : static_cast<unsigned char>(FoldAscii(c));
        }
        const size_t n = CharacterLength(s, p);
        if (p + n > s.size()) {
            p = s.size();
            return -1;
        }
        // Example: B0 A1 gives 0xB0A1. A two-byte value is then scaled by 65536 to line up with
        // four-byte values, so every multi-byte value is above every ASCII one.
        long long v = c * 256 + B(s, p + 1);
        if (n == 4) {
            v = v * 65536 + B(s, p + 2) * 256 + B(s, p + 3);
        } else {
            v = (caseSensitive ? v : UpperTwoByteChar(static_cast<int>(v))) * 65536LL;
        }
        p += n;
        return v;
    };
    for (;;) {
        long long x = next(a, i), y = next(b, j);
        // A text that has ended reads -1, below any character, so a prefix sorts first: "ab" comes
        // before "abc".
        if (x != y)
            return x < y ? -1 : 1;
        if (x < 0)
            return 0;
    }
}

Text IntToText(std::int32_t n) {
    return std::to_string(n);
}

std::int32_t RealToInt(double x) {
    return static_cast<std::int32_t>(x);
}

Text TimeToText(const DateTime& t, int part) {
    static const Text kYear = U8("年"), kMonth = U8("月"), kDay = U8("日"), kHour = U8("时"),
                      kMinute = U8("分"), kSecond = U8("秒");
    if (part < 1)
        part = 1;
    if (part > 3)
        part = 3;
    auto n = [](int v) { return std::to_string(v); };
    Text out;
    if (part <= 2)
        out = n(t.year) + kYear + n(t.month) + kMonth + n(t.day) + kDay;
    // Part 1 drops trailing zero fields: 9:00:00 adds only the hour, 0:00:00 adds nothing to the
    // date, and a nonzero second shows all three.
    if (part == 3 || (part == 1 && t.second != 0)) {
        out += n(t.hour) + kHour + n(t.minute) + kMinute + n(t.second) + kSecond;
    } else if (part == 1 && t.minute != 0) {
        out += n(t.hour) + kHour + n(t.minute) + kMinute;
    } else if (part == 1 && t.hour != 0) {
        out += n(t.hour) + kHour;
    }
    return out;
}

ByteBlock TextToBytes(std::string_view text) {
    return ByteBlock(text);
}

}  // namespace prim
