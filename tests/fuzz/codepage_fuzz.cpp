// The code page at its two borders, over arbitrary bytes and code units: every
// name on disk maps to a Text and back unchanged, and a mapped name never holds
// a path separator or a NUL that would split it or cut it short.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "primitives/codepage.h"

namespace {

// True when no character of the Text (two-byte stepping) is "\", "/" or NUL.
bool HoldsNoSeparator(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            i += 2;
            continue;
        }
        if (c == '\\' || c == '/' || c == 0)
            return false;
        ++i;
    }
    return true;
}

bool IsHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// What UTF-16 -> Text -> UTF-16 must give: the same, except that a lone
// surrogate outside U+DC00..U+DCFF (which stands for no byte) reads as "?".
std::u16string ExpectedRoundTrip(const std::u16string& in) {
    std::u16string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char16_t u = in[i];
        if (IsHigh(u) && i + 1 < in.size() && IsLow(in[i + 1])) {
            out += u;
            out += in[++i];
        } else if ((IsHigh(u) || IsLow(u)) && !(u >= 0xDC00 && u <= 0xDCFF)) {
            out += u'?';
        } else {
            out += u;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    for (bool escapeBackslash : {false, true}) {
        const prim::Text t = prim::Utf8ToText(bytes, escapeBackslash);
        FUZZ_CHECK(prim::TextToUtf8(t) == bytes, "bytes -> Text -> bytes");
        FUZZ_CHECK(prim::Utf16ToText(prim::TextToUtf16(t), escapeBackslash) == t,
                   "Text -> UTF-16 -> Text");
    }

    // A POSIX name: anything but "/" and NUL.
    if (bytes.find('/') == bytes.npos && bytes.find('\0') == bytes.npos) {
        const prim::Text name = prim::Utf8ToText(bytes, true);
        FUZZ_CHECK(HoldsNoSeparator(name), "separator or NUL inside a name from UTF-8");
        for (char16_t u : prim::TextToUtf16(name))
            FUZZ_CHECK(u != u'\\' && u != u'/' && u != 0, "separator in the name's UTF-16");
    }

    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    const prim::Text fromUnits = prim::Utf16ToText(units);
    FUZZ_CHECK(prim::TextToUtf16(fromUnits) == ExpectedRoundTrip(units),
               "UTF-16 -> Text -> UTF-16");
    // A Windows name: anything but the separators and NUL.
    if (units.find_first_of(std::u16string_view(u"\\/\0", 3)) == units.npos)
        FUZZ_CHECK(HoldsNoSeparator(prim::Utf16ToText(units, true)),
                   "separator or NUL inside a name from UTF-16");
    return 0;
}
