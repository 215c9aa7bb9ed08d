#pragma once
// The dialog and shell services on Qt: message boxes, the folder picker, the
// beep and the desktop's opener.
#include <QUrl>

#include "primitives/services.h"

namespace ui {

// A drive path or an address as the URL the desktop's opener gets; invalid
// when it names nothing that can be opened.
QUrl ShellUrl(const prim::Text& target);

class QtServices : public prim::Services {
  public:
    int MessageBox(const prim::Text& message, int buttonSet, const prim::Text& title) override;
    void Beep() override;
    prim::Text BrowseForFolder(const prim::Text& title) override;
    void ShellExecuteFile(int operation, const prim::Text& file) override;
    void OpenInShell(const prim::Text& target) override;
};

}  // namespace ui
