// The Win32 result list with a million rows: adding them, bringing the control
// up to date, selecting all of them as the menu's 全部选择 does, and reading the
// selection back. Run by hand (under wine here): result_list_win32_bench.exe [rows]
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/result_list_commands.h"
#include "app/window_ops.h"
#include "platform/install.h"
#include "ui/win32/main_window.h"

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int rows = argc > 1 ? _wtoi(argv[1]) : 1000000;
    platform::InstallSystemFileSystem(nullptr);
    ui::win32::Win32MainWindow window;
    window.Show();
    app::MainWindow& w = window.Window();

    auto start = std::chrono::steady_clock::now();
    std::string path = "D:\\文件夹\\子文件夹\\结果0000000.txt";
    const size_t digits = path.size() - 11;
    for (int i = 0; i < rows; ++i) {
        std::snprintf(path.data() + digits, 8, "%07d", i);
        path[digits + 7] = '.';
        app::ListAddItem(*w.列表框1, path);
    }
    const double added = MillisecondsSince(start);
    start = std::chrono::steady_clock::now();
    window.ProcessEvents();  // the control learns the count, as during a search
    const double synced = MillisecondsSince(start);

    start = std::chrono::steady_clock::now();
    actions::OnMenuSelectAll(w);
    const size_t selected = app::ListSelectedIndexes(*w.列表框1).size();
    const double selectedAll = MillisecondsSince(start);
    start = std::chrono::steady_clock::now();
    UpdateWindow(window.Handle());
    RedrawWindow(window.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double painted = MillisecondsSince(start);

    std::printf(
        "rows %d: add %.1f ms, control count %.1f ms, select all + read back %.1f ms "
        "(%zu selected), repaint %.1f ms, total %.1f ms\n",
        rows, added, synced, selectedAll, selected, painted,
        added + synced + selectedAll + painted);
    return selected == static_cast<size_t>(rows) ? 0 : 1;
}
