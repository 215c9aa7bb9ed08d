#pragma once
// Binds the Win32 window's events to the handlers.
#include "ui/win32/main_window.h"

namespace ui::win32 {

void BindRoutes(Win32MainWindow& win);

}  // namespace ui::win32
