#pragma once
// How the Win32 window names its parts for other programs and for tests: the
// window class, and each control's ID from its place in the control table.
#include <string_view>

#include "app/window_description.h"

namespace ui::win32 {

inline constexpr const wchar_t* kMainWindowClass = L"FileFinderMainWindow";
inline constexpr int kFirstControlId = 100;

// The control's ID, or -1 for a name that is not in the table.
inline int ControlId(std::string_view name) {
    const auto& table = app::ControlTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name)
            return kFirstControlId + static_cast<int>(i);
    return -1;
}

}  // namespace ui::win32
