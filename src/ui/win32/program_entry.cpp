/*
 * Brackets the main window's life with the global setup it needs: OLE and the common controls
 * first, then the services, whose owner is the window while it exists.
 */
#include "ui/win32/program_entry.h"

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include "app/startup.h"
#include "ui/win32/main_window.h"
#include "ui/win32/routing.h"
#include "ui/win32/services.h"

namespace ui::win32 {

int ProgramEntry() {
    // OLE for the drop target; it also initialises COM for the folder picker.
    const bool ole = SUCCEEDED(OleInitialize(nullptr));
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES |
                                                        ICC_TREEVIEW_CLASSES | ICC_USEREX_CLASSES |
                                                        ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    Win32Services services;
    prim::InstallServices(&services);
    int result = 0;
    {
        Win32MainWindow window;
        services.SetOwner(window.Handle());
        BindRoutes(window);
        window.RaiseCreated();
        window.Show();
        MSG msg;
        // GetMessageW gives 0 on WM_QUIT and -1 on error; both end the loop.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Only a WM_QUIT carries an exit code; an error ends with 0.
        result = msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
        app::ReleaseGlobalTexts(window.Window().state);
        // Ownership is cleared before the window is destroyed at the closing brace, and the
        // services are uninstalled only after that.
        services.SetOwner(nullptr);
    }
    prim::InstallServices(nullptr);
    if (ole)
        OleUninitialize();
    return result;
}

}  // namespace ui::win32
