/*
 * Converts between Text and std::wstring through prim's UTF-16 functions, copying code units one
 * for one, which relies on wchar_t being 16 bits as it is on Windows.
 */
#include "ui/win32/wide_text.h"

#include "primitives/codepage.h"

namespace ui::win32 {

std::wstring Wide(std::string_view text) {
    const std::u16string u = prim::TextToUtf16(text);
    return std::wstring(u.begin(), u.end());
}

std::wstring WideU8(std::string_view utf8) {
    return Wide(prim::U8(utf8));
}

prim::Text FromWide(std::wstring_view wide) {
    return prim::Utf16ToText(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

prim::Text WindowText(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    if (n <= 0)
        return prim::Text();
    // One extra slot holds the terminating null that GetWindowTextW writes, and the result is cut
    // to the count it returns.
    std::wstring buffer(static_cast<size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, buffer.data(), n + 1);
    buffer.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return FromWide(buffer);
}

}  // namespace ui::win32
