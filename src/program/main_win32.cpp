#include <windows.h>

#include "platform/install.h"
#include "ui/win32/program_entry.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Installs the backend and makes the program's folder the current directory.
    platform::InstallSystemFileSystem(nullptr);
    return ui::win32::ProgramEntry();
}
