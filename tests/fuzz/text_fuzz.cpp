// The text primitives against a plain reading of their rules: a byte of 0x80
// or above starts a two-byte character, or a four-byte one when it reads
// (lead, digit, lead, digit); matches and splits happen only at character
// starts, positions count from 1, and ASCII letters fold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "primitives/codepage.h"
#include "primitives/text.h"

namespace {

// Counts the bytes of the character at `at`: 1 below 0x80, 4 for lead, digit, a byte of 0x81 or
// above, digit, otherwise 2. For example, 0x81 '3' 0x81 '5' gives 4. A lead in the last byte still
// gives 2, so loops that step by this must test `c < size`, not equality.
std::size_t Width(std::string_view s, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    auto digit = [&](std::size_t i) { return byte(i) >= '0' && byte(i) <= '9'; };
    if (byte(at) < 0x80)
        return 1;
    if (at + 3 < s.size() && digit(at + 1) && byte(at + 2) >= 0x81 && digit(at + 3))
        return 4;
    return 2;
}

// Folds every byte in A–Z, including a second byte of a two-byte character that falls in that
// range.
std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

// A match that would run past the end of the text is false before any bytes are compared.
bool SameAt(std::string_view text, std::size_t at, std::string_view sought, bool ignoreCase) {
    if (at + sought.size() > text.size())
        return false;
    const std::string_view piece = text.substr(at, sought.size());
    return ignoreCase ? Fold(piece) == Fold(sought) : piece == sought;
}

// A start below 1 counts as 1. A start past the end gives -1 even for an empty sought text.
// Otherwise an empty sought text gives 1, not the start. The scan begins at byte `first - 1` and
// then steps a whole character at a time, so the result is 1-based.
int RefFind(std::string_view text, std::string_view sought, int start, bool ignoreCase) {
    const int first = std::max(start, 1);
    if (first > static_cast<int>(text.size()))
        return -1;
    if (sought.empty())
        return 1;
    for (std::size_t c = static_cast<std::size_t>(first - 1); c < text.size(); c += Width(text, c))
        if (SameAt(text, c, sought, ignoreCase))
            return static_cast<int>(c) + 1;
    return -1;
}

// An empty sought text gives 1 unless the text is empty. The scan runs forward over character
// starts and keeps the last match.
int RefFindReverse(std::string_view text, std::string_view sought, bool ignoreCase) {
    if (sought.empty())
        return text.empty() ? -1 : 1;
    int last = -1;
    for (std::size_t c = 0; c < text.size(); c += Width(text, c))
        if (SameAt(text, c, sought, ignoreCase))
            last = static_cast<int>(c) + 1;
    return last;
}

// The delimiter only matches at character starts, so its bytes inside a two-byte character do not
// split it. Empty pieces between delimiters are kept, but a trailing one is not. For example,
// "a,,b," split at "," gives {"a", "", "b"}.
prim::TextList RefSplit(std::string_view text, std::string_view delimiter) {
    if (text.empty())
        return {};
    if (delimiter.empty())
        return {std::string(text)};
    prim::TextList out;
    std::string piece;
    for (std::size_t c = 0; c < text.size();) {
        if (SameAt(text, c, delimiter, false)) {
            out.push_back(piece);
            piece.clear();
            c += delimiter.size();
        } else {
            piece.append(text.substr(c, Width(text, c)));
            c += Width(text, c);
        }
    }
    if (!piece.empty())
        out.push_back(piece);
    return out;
}

// Character values in order; a lone lead byte at the end ends the text.
// Multi-byte characters sort after every ASCII one, by their bytes.
std::vector<long long> Values(std::string_view s, bool caseSensitive) {
    std::vector<long long> out;
    for (std::size_t c = 0; c < s.size(); c += Width(s, c)) {
        const int b = static_cast<unsigned char>(s[c]);
        if (b < 0x80) {
            // Without case sensitivity, ASCII capitals compare as their lowercase forms.
            out.push_back(caseSensitive || b < 'A' || b > 'Z' ? b : b + 32);
        } else if (Width(s, c) == 4) {
            long long v = 0;
            for (std::size_t k = 0; k < 4; ++k)
                v = v * 256 + static_cast<unsigned char>(s[c + k]);
            out.push_back(v);
        } else if (c + 1 < s.size()) {
            const int v = b * 256 + static_cast<unsigned char>(s[c + 1]);
            // The ×65536 lifts every two-byte value above every ASCII value (at most 255). For
            // example, 0xB3 0xA1 gives 0xB3A1 × 65536.
            out.push_back((caseSensitive ? v : prim::UpperTwoByteChar(v)) * 65536LL);
        }
    }
    return out;
}

// Equal value sequences give 0. Otherwise the sign follows lexicographic order, so a text that is
// a prefix of the other sorts first.
int RefCompare(std::string_view a, std::string_view b, bool caseSensitive) {
    const std::vector<long long> x = Values(a, caseSensitive), y = Values(b, caseSensitive);
    if (x == y)
        return 0;
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end()) ? -1 : 1;
}

}  // namespace

// Input: one byte of options, one of the sought text's length, then the bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // With fewer than two bytes there is no options byte and length byte to read.
    if (size < 2)
        return 0;
    const bool ignoreCase = data[0] & 1;
    // Bit 0 of the first byte picks case folding. The other seven bits minus 8 give starts from -8
    // to 119, so starts below 1 and past the end both occur.
    const int start = static_cast<int>(data[0] >> 1) - 8;
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    // The sought length is `data[1] % 16`, capped by the bytes left. Everything after it is the
    // text.
    const std::size_t m = std::min<std::size_t>(data[1] % 16, rest.size());
    const std::string_view sought = rest.substr(0, m), text = rest.substr(m);

    // TextLength must count bytes, not characters.
    FUZZ_CHECK(prim::TextLength(text) == static_cast<int>(text.size()), "TextLength");
    // The counts include -1, 0 and values past the end. Clamped to 0..size, they give the byte cut
    // that TextLeft and TextRight must match.
    for (int n : {-1, 0, 1, start, static_cast<int>(m), static_cast<int>(text.size())}) {
        const std::size_t k = static_cast<std::size_t>(std::clamp<int>(n, 0, text.size()));
        FUZZ_CHECK(prim::TextLeft(text, n) == text.substr(0, k), "TextLeft");
        FUZZ_CHECK(prim::TextRight(text, n) == text.substr(text.size() - k), "TextRight");
    }
    FUZZ_CHECK(
        prim::FindText(text, sought, start, ignoreCase) == RefFind(text, sought, start, ignoreCase),
        "FindText");
    // The overload without a start must behave as a start of 1.
    FUZZ_CHECK(prim::FindText(text, sought, ignoreCase) == RefFind(text, sought, 1, ignoreCase),
               "FindText without a start");
    FUZZ_CHECK(
        prim::FindTextReverse(text, sought, ignoreCase) == RefFindReverse(text, sought, ignoreCase),
        "FindTextReverse");
    FUZZ_CHECK(prim::SplitText(text, sought) == RefSplit(text, sought), "SplitText");
    FUZZ_CHECK(prim::ConcatText({sought, text}) == std::string(sought) + std::string(text),
               "ConcatText");
    // Each case mode is checked against the reference, for opposite signs when the operands swap,
    // and for 0 against itself.
    for (bool caseSensitive : {true, false}) {
        const int c = prim::CompareText(sought, text, caseSensitive);
        FUZZ_CHECK(c == RefCompare(sought, text, caseSensitive), "CompareText");
        FUZZ_CHECK(prim::CompareText(text, sought, caseSensitive) == -c, "CompareText symmetry");
        FUZZ_CHECK(prim::CompareText(text, text, caseSensitive) == 0, "CompareText of itself");
    }
    // TextsEqual must be exact byte equality, with no case folding.
    FUZZ_CHECK(prim::TextsEqual(sought, text) == (sought == text), "TextsEqual");
    return 0;
}
