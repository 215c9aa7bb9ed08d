#pragma once
// Texts at the Win32 border: a Text (GB18030) to the UTF-16 the wide calls take
// and back, through the project's own tables, never the system's ANSI code page.
#include <windows.h>

#include <string>
#include <string_view>

#include "primitives/text.h"

namespace ui::win32 {

std::wstring Wide(std::string_view text);
// An interface text written as a UTF-8 literal.
std::wstring WideU8(std::string_view utf8);
prim::Text FromWide(std::wstring_view wide);
// The whole text of a window (an edit box, a button caption).
prim::Text WindowText(HWND hwnd);

}  // namespace ui::win32
