#pragma once
// The dialog and shell services on Windows: MessageBoxW owned by the window,
// the shell's folder picker, MessageBeep and ShellExecuteW.
#include <windows.h>
// The services' own name, not the ANSI/wide switch: ::MessageBoxW is called by name.
#undef MessageBox

#include "primitives/services.h"

namespace ui::win32 {

class Win32Services : public prim::Services {
  public:
    // owner: the main window, or nullptr before it exists.
    explicit Win32Services(HWND owner = nullptr) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }

    int MessageBox(const prim::Text& message, int buttonSet, const prim::Text& title) override;
    void Beep() override;
    prim::Text BrowseForFolder(const prim::Text& title) override;
    void ShellExecuteFile(int operation, const prim::Text& file) override;
    void OpenInShell(const prim::Text& target) override;

  private:
    HWND owner_;
};

// A drive path («C:\a», «C:\») as the picker gives it; empty for any other path.
prim::Text DrivePathOrEmpty(const prim::Text& path);

}  // namespace ui::win32
